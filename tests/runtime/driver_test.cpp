/*
 * Exercises the driver's node graph. Test commands append their start and finish to one log
 * string, so the order of transitions is checked as plain text. Nodes enter through the driver or
 * through a push onto another node, and they move on when a test calls finish or when drive_once
 * runs. Some cases also depend on who still holds a shared pointer, since a stopper waits until
 * its predecessors are destroyed and not merely finished.
 */
#include "runtime/driver.h"

#include <gtest/gtest.h>
#include <string>

using namespace tobiro;

namespace {

// A command that finishes when told and logs its start and finish.
struct command : driver::node_t {
  command(std::string name_, std::string& log_) : name(std::move(name_)), log(log_) {}
  void on_start() override { log += "+" + name; }
  void on_finish() override { log += "-" + name; }
  std::string name;
  std::string& log;
};

struct fixture {
  advancer::container_t advancers;
  // Built from advancers, so that member has to stay declared above it.
  driver::container_t driver{advancers, 0};
  std::string log;
  std::shared_ptr<command> make(const char* name) { return std::make_shared<command>(name, log); }
};

}  // namespace

TEST(Driver, PushAfterAllOnAnIdleDriverGivesADummyFinishingAtTheNextDrive)
{
  fixture f;
  auto dummy = f.driver.push_after_all();
  EXPECT_TRUE(dummy->started());
  EXPECT_FALSE(dummy->finished());
  EXPECT_FALSE(f.driver.drive_once(0.0));
  EXPECT_TRUE(dummy->finished());
}

TEST(Driver, SuccessorsStartWhenTheirPredecessorFinishes)
{
  fixture f;
  auto a = f.make("a");
  f.driver.push(a);
  auto b = a->push(f.make("b"));
  EXPECT_EQ(f.log, "+a");
  a->finish();
  // The finish of a is logged before the start of b, and both happen inside the finish call,
  // without a drive.
  EXPECT_EQ(f.log, "+a-a+b");
  auto late = a->push(f.make("c"));
  EXPECT_TRUE(late->started()) << "a push onto a finished node starts at once";
}

TEST(Driver, StopperWaitsForItsPredecessorsToBeGone)
{
  fixture f;
  auto a = f.make("a");
  f.driver.push(a);
  auto b = a->push(f.make("b"));
  auto stopper = f.driver.push_after_all_joined();
  EXPECT_FALSE(stopper->finished());
  a->finish();
  EXPECT_FALSE(stopper->started());
  // Watches a without owning it, so the last check can show that nothing kept it.
  std::weak_ptr<driver::node_t> weak_a = a;
  a.reset();
  b->finish();
  EXPECT_TRUE(stopper->started());
  EXPECT_FALSE(stopper->finished()) << "b is still held by the test";
  b.reset();
  f.driver.drive_once(0.0);
  EXPECT_TRUE(stopper->finished());
  EXPECT_TRUE(weak_a.expired());
}

TEST(Driver, DummyChainsCollapseWithinOneDrive)
{
  fixture f;
  auto first = f.driver.push(std::shared_ptr<driver::node_t>());
  auto second = first->push(std::shared_ptr<driver::node_t>());
  auto third = second->push(std::shared_ptr<driver::node_t>());
  int idle_calls = 0;
  // Three chained dummies finish in one drive, and the handler runs once for that drive, not once
  // per link.
  f.driver.on_idle = [&] { ++idle_calls; };
  EXPECT_FALSE(f.driver.drive_once(0.0));
  EXPECT_TRUE(third->finished());
  EXPECT_EQ(idle_calls, 1);
}

TEST(Driver, SelectorsPickTails)
{
  fixture f;
  auto a = f.make("a");
  f.driver.push(a);
  auto none = a->push_after_some([](const driver::node_t&) { return false; });
  EXPECT_FALSE(none->started()) << "a dummy queued after the node";
  auto joined = f.driver.push_after_some_joined([&](const driver::node_t& n) { return &n == a.get(); });
  EXPECT_FALSE(joined->finished());
  EXPECT_THROW(f.driver.push_after_some(driver::selector_t()), std::bad_function_call);
}

TEST(Driver, DestroyingAnUnstartedNodeDoesNotStartItsSuccessor)
{
  fixture f;
  // Held outside the block, so it survives the orphan and can be asked afterwards.
  auto successor = f.make("s");
  {
    auto orphan = f.make("o");
    orphan->push(successor);
  }
  EXPECT_FALSE(successor->started());
}
