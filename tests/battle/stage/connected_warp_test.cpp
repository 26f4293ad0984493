// Connected actors and the warp: the bogey's glide by the short arc, what
// it shares of its master, and the warp's shrinking ghost and growing
// figure.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "battle/kit/stage_kit.h"
#include "battle/stage/actor_fader.h"
#include "battle/stage/bogey.h"
#include "battle/stage/warp.h"
#include "puppet/holder.h"
#include "puppet/puppet.h"

namespace {

using namespace tobiro;
using namespace tobiro::Interface;

// These tests drive a fixture stage through actor calls and timed frames, then read positions,
// headings and puppet lists. The first group connects a bogey to a master: connecting places it,
// and later frames move it and pass on the master's factors. The second group starts a warp with
// executor_for and ends it by dropping the returned pointer, so the lifetime of that pointer is
// the control under test. Several cases also let go of an owner or a whole stage to see what stops
// with it.
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

class ConnectedActors : public battle_kit::StageFixture {};

TEST_F(ConnectedActors, TheSpotMovesByTheShortArc)
{
  // The two yaws lie 20 degrees apart through the half turn and 340 the other way. One step of
  // 0.05 s covers half the gap, so a move of +10 degrees shows the short arc, where the long one
  // would give -170.
  const float from = bogey_offset(false, 170.0f * kDegree).yaw;
  const float to = bogey_offset(false, -170.0f * kDegree).yaw;
  const float moved = approach_angle(from, to, 0.05);
  EXPECT_NEAR(moved - from, 10.0f * kDegree, 1e-4f);
  // A gap this small is closed in one step, and exactly: without the snap the glide would keep
  // halving and never rest on its target. The plain value does the same over a gap of 0.0005.
  EXPECT_EQ(approach_angle(from, from + 0.001f * kDegree, 0.05), from + 0.001f * kDegree);
  EXPECT_EQ(approach_value(3.75f, 3.7505f, 0.05), 3.7505f);
}

TEST_F(ConnectedActors, ASpotOfNoCellOrNoDirectionIsNoPlace)
{
  stratum::set_current_floor_size(10, 8);
  // The first spot has a valid direction but no cell, the second a valid cell but direction 8, one
  // past the last of 0 to 7. Either fault alone must make both coordinates NaN.
  for (const float_pair spot : {bogey_spot({INT_MIN, INT_MIN}, 2), bogey_spot({3, 3}, 8)}) {
    EXPECT_TRUE(std::isnan(spot.x));
    EXPECT_TRUE(std::isnan(spot.y));
  }
  // Nothing has been connected in this test, and unit 0 stands for no link.
  const bogey_link_t none = newest_bogey_link();
  EXPECT_EQ(none.bogey_unit, 0);
}

TEST_F(ConnectedActors, TheBogeyKeepsBehindItsMasterAndFollowsItsTurns)
{
  auto master = add_actor(1, 0.0f, 0.0f, 0.0f);
  auto bogey = add_actor(2, 20.0f, 0.0f, 0.0f);
  // Connecting moves the bogey at once: it was added at x = 20, and the checks below find it 3.75
  // from the master with no frame run in between.
  master->connect_bogey(*bogey);
  const bogey_link_t link = newest_bogey_link();
  EXPECT_EQ(link.bogey_unit, 2);
  EXPECT_EQ(link.master_unit, 1);
  // The master stands at the origin, so the polar offset can be compared with a world position
  // directly.
  const D3DXVECTOR3 spot = polar_point(bogey_offset(false, master->puppet->raw->holder->facing).yaw, 0.0f, 3.75f);
  EXPECT_NEAR(bogey->position.x, spot.x, 1e-4f);
  EXPECT_NEAR(bogey->position.z, spot.z, 1e-4f);

  master->heading = 1.0f;
  master->puppet->raw->holder->facing = 1.0f;
  frame(0.05);
  // The heading is taken over whole in a single frame, while the place behind the master is only
  // reached by gliding; hence the further 60 frames, three seconds in all, before the position is
  // compared.
  EXPECT_EQ(bogey->heading, 1.0f);
  for (int i = 0; i < 60; ++i) frame(0.05);
  const D3DXVECTOR3 turned = polar_point(bogey_offset(false, 1.0f).yaw, 0.0f, 3.75f);
  EXPECT_NEAR(bogey->position.x, turned.x, 1e-3f);
  EXPECT_NEAR(bogey->position.z, turned.z, 1e-3f);

  // While a follow hold lives the master walks away alone.
  auto hold = std::make_shared<int>(0);
  // The stage must not keep the hold alive itself: the test's pointer is the last owner, and its
  // reset further down is what sets the bogey following again.
  master->hold_bogeys(hold, 1u);
  const D3DXVECTOR3 stood = bogey->position;
  master->set_position(D3DXVECTOR3(10.0f, 0.0f, 0.0f));
  frame(0.05);
  EXPECT_EQ(bogey->position.x, stood.x);
  hold.reset();
  for (int i = 0; i < 60; ++i) frame(0.05);
  EXPECT_NEAR(bogey->position.x, 10.0f + turned.x, 1e-3f);
}

TEST_F(ConnectedActors, TheBogeyTakesTheMastersFactorsAlsoWhenOnlyTheirIdentityChanged)
{
  auto master = add_actor(1, 0.0f, 0.0f, 0.0f);
  auto bogey = add_actor(2, 0.0f, 0.0f, 0.0f);
  master->connect_bogey(*bogey);
  auto faded = master->puppet->add_alpha(0.5);
  frame();
  // Factors are matched by pointer and not by value, since two different factors may hold the same
  // number.
  auto bogey_has = [&](const std::shared_ptr<double>& factor) {
    for (const auto& entry : puppet::puppet_t::share_factors(bogey->puppet->raw->opacity_factors))
      if (entry == factor) return true;
    return false;
  };
  EXPECT_TRUE(bogey_has(faded));
  // A new list of the master that happens to carry the same version.
  const std::uint32_t version = master->puppet->raw->opacity_factors->version;
  auto other = std::make_shared<double>(0.25);
  master->puppet->raw->opacity_factors = std::make_unique<puppet::factor_list_t<double>>();
  master->puppet->raw->opacity_factors->entries.push_back(other);
  master->puppet->raw->opacity_factors->version = version;
  frame();
  EXPECT_TRUE(bogey_has(other));
}

TEST_F(ConnectedActors, ASuspensionWithoutConnectionsIsEmpty)
{
  auto master = add_actor(1, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(master->suspend_bogeys(), nullptr);
  {
    auto bogey = add_actor(2, 0.0f, 0.0f, 0.0f);
    master->connect_bogey(*bogey);
    // The bogey leaves the stage but the master's connection to it still counts, so the suspension
    // below is not null. Null is kept for a master that was never connected.
    impl.erase_actor(2);
  }
  EXPECT_NE(master->suspend_bogeys(), nullptr);
}

class Warp : public battle_kit::StageFixture {
 protected:
  Warp() { stratum::set_current_floor_size(10, 8); }

  std::shared_ptr<warp_t> warp_of(std::int32_t unit, std::int32_t end_direction)
  {
    auto route = std::make_shared<relocation_t>();
    route->start_cell = {2, 2};
    route->start_direction = 4;
    route->end_cell = {5, 3};
    route->end_direction = end_direction;
    auto warp = std::make_shared<warp_t>();
    warp->unit = unit;
    warp->route = route;
    return warp;
  }
};

TEST_F(Warp, TheFigureGrowsAtTheEndOfTheRouteAndWarpsBack)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  auto warp = warp_of(1, 4);
  // The warp names unit 1, so an actor of unit 2 gets no executor.
  EXPECT_EQ(executor_for(*warp, *add_actor(2, 0.0f, 0.0f, 0.0f)), nullptr);
  auto executor = executor_for(*warp, *actor);
  ASSERT_NE(executor, nullptr);
  // Asking again while the first executor is held returns the same one, and the single sound line
  // below shows that the warp did not start twice.
  EXPECT_EQ(executor_for(*warp, *actor), executor);
  const D3DXVECTOR3 end = cell_world_point({5, 3});
  EXPECT_EQ(actor->position.x, end.x);
  EXPECT_EQ(actor->position.z, end.z);
  EXPECT_EQ(sounds.lines, (std::vector<std::string>{"sb036 1.000000"}));
  EXPECT_EQ(actor->puppet->raw->vertical_scale, 0.0f);
  // The growth takes 0.2 s: 0.1 s gives a scale of 0.5 and the next 0.1 s completes it.
  frame(0.1);
  EXPECT_NEAR(actor->puppet->raw->vertical_scale, 0.5f, 1e-6f);
  frame(0.1);
  EXPECT_EQ(actor->puppet->raw->vertical_scale, 1.0f);
  EXPECT_TRUE(actor->scale_factors.empty() || actor->scale_factors.front().expired());

  // Dropping the last reference is what sends the actor back to the start cell, with a second
  // sound and without waiting for a frame.
  executor.reset();
  const D3DXVECTOR3 start = cell_world_point({2, 2});
  EXPECT_EQ(actor->position.x, start.x);
  EXPECT_EQ(actor->position.z, start.z);
  EXPECT_EQ(sounds.lines.size(), 2u);
}

TEST_F(Warp, AReturnWithinTheGrowthStartsFromThePartialScale)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  // The warp is a temporary that dies with this statement, so the executor has to keep what it
  // needs for the return by itself.
  auto executor = executor_for(*warp_of(1, 2), *actor);
  frame(0.1);
  EXPECT_NEAR(actor->puppet->raw->vertical_scale, 0.5f, 1e-6f);
  executor.reset();
  // The interrupted growth dropped its factor; the new one starts at 0.
  EXPECT_EQ(actor->puppet->raw->vertical_scale, 0.0f);
  frame(0.2);
  // A leftover factor stuck at 0.5 would hold the product below 1.
  EXPECT_EQ(actor->puppet->raw->vertical_scale, 1.0f);
}

TEST_F(Warp, AFadingActorShowsAtOnceAndNoChainOutlivesTheStage)
{
  // This test owns a stage of its own so that it can destroy it before the executor.
  auto local = std::make_unique<interface_t>(*core, &layer, &events);
  auto actor = local->impl->add_actor(init_of(1));
  auto hider = std::make_shared<int>(0);
  actor->fade_request({.owner = hider, .fading = true, .time = true, .time_after = false, .target = 0.0});
  auto executor = executor_for(*warp_of(1, 2), *actor);
  // The warp's request goes in front of the hider's, and being no fade it shows the actor at once
  // although the hider still asks for opacity 0.
  ASSERT_EQ(actor->fader->queue.size(), 2u);
  const actor_t::fader_t::request_t& shown = actor->fader->queue.front();
  EXPECT_EQ(shown.key, -2);
  EXPECT_FALSE(shown.fading);
  // Only a weak pointer is taken, or the test itself would keep the owner alive and the last check
  // could not pass.
  const std::weak_ptr<const void> owner = shown.owner;
  EXPECT_FALSE(owner.expired());
  // The stage goes first, so releasing the executor must work without one, and must leave no
  // return chain holding the owner.
  local.reset();
  executor.reset();
  EXPECT_TRUE(owner.expired());
}

}  // namespace
