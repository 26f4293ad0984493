/*
 * Checks that a stopper holds up the chain it sits in until the node it was made for no longer
 * exists, and that it leaves nothing behind in the driver.
 */
#include "runtime/stopper_maker.h"

#include <gtest/gtest.h>

#include "runtime/advancer.h"

namespace {

using namespace tobiro;

// A command that runs until the test finishes it.
struct held_t : driver::node_t {};

TEST(StopperMaker, TheStopperWaitsForItsNodeToBeGoneAndLeavesTheDriverEmpty)
{
  // The driver is built on the advancers, so they are declared first and destroyed last.
  advancer::container_t advancers;
  driver::container_t driver{advancers, 0};
  auto awaited = std::make_shared<held_t>();
  driver.push(awaited);
  const std::shared_ptr<driver::stopper_t> stopper = driver::make_stopper(awaited);
  auto before = std::make_shared<held_t>();
  driver.push(before);
  before->push(stopper);
  before->finish();
  EXPECT_TRUE(stopper->started());
  EXPECT_FALSE(stopper->finished()) << "the awaited node still runs";
  awaited->finish();
  driver.drive_once(0.0);
  EXPECT_FALSE(stopper->finished()) << "the awaited node is still held";
  // Finishing the node is not enough: this local pointer still keeps it alive, so it must be
  // dropped before the next drive can finish the stopper.
  awaited.reset();
  before.reset();
  EXPECT_FALSE(driver.drive_once(0.0));
  EXPECT_TRUE(stopper->finished());
  EXPECT_TRUE(driver.idle());
}

TEST(StopperMaker, AStopperAfterNothingFinishesAsItStarts)
{
  advancer::container_t advancers;
  driver::container_t driver{advancers, 0};
  const std::shared_ptr<driver::stopper_t> stopper = driver::make_stopper(nullptr);
  driver.push(stopper);
  EXPECT_TRUE(stopper->finished());
  EXPECT_TRUE(driver.idle());
}

}  // namespace
