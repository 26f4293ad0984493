// The actor's fader: which request is in force, how fast the figure moves
// toward its target or back to opaque, and when the fader leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "battle/kit/stage_kit.h"
#include "battle/stage/actor_fader.h"

namespace {

using namespace tobiro::Interface;

class ActorFader : public battle_kit::StageFixture {
 protected:
  // The fixture base is complete before this member is initialised, so add_actor can already be
  // used here.
  ActorFader() : actor(add_actor(1, 0.0f, 0.0f, 0.0f)) {}

  // An actor without a fader is opaque, so a missing fader reads as 1.0.
  double opacity() const { return actor->fader ? *actor->fader->factor : 1.0; }

  std::shared_ptr<actor_t> actor;
};

TEST_F(ActorFader, AFadeReachesItsTargetOverItsTimeOrAtOnce)
{
  auto owner = std::make_shared<int>(0);
  // A request counts only while its owner lives. The time is either a number of seconds or a bool,
  // and true means a jump to the target at once.
  actor->fade_request({.owner = owner, .fading = true, .time = 0.5, .time_after = false, .target = 0.0});
  EXPECT_EQ(opacity(), 1.0);
  // Six frames make 0.3 s of the 0.5 s, so the opacity has dropped by 0.6 to 0.4. Five more make
  // 0.55 s, past the end, and it has to stop at exactly 0.
  for (int i = 0; i < 6; ++i) frame(0.05);
  EXPECT_NEAR(opacity(), 0.4, 1e-9);
  for (int i = 0; i < 5; ++i) frame(0.05);
  EXPECT_EQ(opacity(), 0.0);
  // Tells that a fading request is in force, not that the opacity is still moving.
  EXPECT_TRUE(actor->is_fading());

  auto second = add_actor(2, 0.0f, 0.0f, 0.0f);
  second->fade_request({.owner = owner, .fading = true, .time = true, .time_after = false, .target = 0.0});
  EXPECT_EQ(*second->fader->factor, 0.0);
}

TEST_F(ActorFader, TheLowestKeyAndThenTheNewestRequestIsInForce)
{
  auto five = std::make_shared<int>(0);
  auto two = std::make_shared<int>(0);
  auto newer_two = std::make_shared<int>(0);
  actor->fade_request({.owner = five, .key = 5, .fading = true, .time = true, .time_after = false, .target = 0.2});
  actor->fade_request({.owner = two, .key = 2, .fading = true, .time = true, .time_after = false, .target = 0.6});
  EXPECT_DOUBLE_EQ(opacity(), 0.6);
  // The opacity goes from 0.2 to 0.6 because key 2 beats key 5, then to 0.4 because the newer of
  // two equal keys wins. Beaten requests stay queued, and the steps below come back to them in
  // reverse.
  actor->fade_request({.owner = newer_two, .key = 2, .fading = true, .time = true, .time_after = false, .target = 0.4});
  EXPECT_DOUBLE_EQ(opacity(), 0.4);

  newer_two.reset();
  // A dead owner's request loses its effect at an update. The step can be tiny, since the request
  // taking over has time set to true and jumps.
  actor->fader->update(0.01);
  EXPECT_DOUBLE_EQ(opacity(), 0.6);
  two.reset();
  actor->fader->update(0.01);
  EXPECT_DOUBLE_EQ(opacity(), 0.2);
}

TEST_F(ActorFader, TargetsAreClampedAndNotANumberHides)
{
  const struct {
    double target, queued;
  } cases[] = {{1.5, 1.0}, {-0.5, 0.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0}, {0.3, 0.3}};
  auto owner = std::make_shared<int>(0);
  for (const auto& c : cases) {
    actor->fade_request({.owner = owner, .fading = true, .time = false, .time_after = false, .target = c.target});
    // NaN compares false with any number, so a clamp made of plain comparisons could let it
    // through; it has to be queued as 0.
    EXPECT_EQ(actor->fader->queue.front().target, c.queued) << c.target;
  }
}

// From hidden, the figure returns to opaque at the default rate: 0.15 s
// behind a show request of a key of 0 or more, 0.25 s behind a negative
// key or with no request left.
TEST_F(ActorFader, ShowingReturnsToOpaqueAtTheDefaultRate)
{
  const struct {
    std::int32_t key;
    bool owner_lives;
    double duration;
  } cases[] = {{0, true, 0.15}, {7, true, 0.15}, {-1, true, 0.25}, {3, false, 0.25}};
  for (const auto& c : cases) {
    auto hider = std::make_shared<int>(0);
    auto shower = std::make_shared<int>(0);
    actor->fade_request({.owner = hider, .key = 100, .fading = true, .time = true, .time_after = false, .target = 0.0});
    // Leaving out fading makes this a show request, and its target of 0.0 plays no part. Its key
    // is below 100, so it is in force while the hider still lives.
    actor->fade_request({.owner = shower, .key = c.key, .time = false, .time_after = false, .target = 0.0});
    EXPECT_FALSE(actor->is_fading());
    hider.reset();
    if (!c.owner_lives) shower.reset();
    // After 0.03 s the opacity is 0.03 / 0.15 = 0.2 at the faster rate and 0.03 / 0.25 = 0.12 at
    // the slower one.
    actor->fader->update(0.03);
    EXPECT_NEAR(opacity(), 0.03 / c.duration, 1e-9) << c.key;
    actor->fader->update(1.0);
    EXPECT_EQ(opacity(), 1.0);
    shower.reset();
    // Lets the fader drop the dead show request before the next row starts.
    actor->fader->update(0.01);
  }
}

TEST_F(ActorFader, TheFaderLeavesOnceOpaqueAndIdle)
{
  auto owner = std::make_shared<int>(0);
  actor->fade_request({.owner = owner, .fading = true, .time = 0.1, .time_after = false, .target = 0.0});
  frame(0.2);
  const std::weak_ptr<actor_t::fader_t> fader = actor->fader;
  owner.reset();
  EXPECT_FALSE(actor->is_fading());
  // With no request left the return takes 0.25 s, so 0.1 s gives 0.4 and the next 0.15 s gives
  // 1.0. The frame that reaches 1.0 keeps the fader; the one after removes it.
  frame(0.1);
  EXPECT_NEAR(*actor->fader->factor, 0.4, 1e-9);
  frame(0.15);
  EXPECT_EQ(*actor->fader->factor, 1.0);
  frame();
  EXPECT_EQ(actor->fader, nullptr);
  EXPECT_TRUE(fader.expired());
  EXPECT_FALSE(actor->is_fading());

  // An expired owner makes no fader at all.
  std::weak_ptr<int> expired = std::make_shared<int>(0);
  actor->fade_request({.owner = expired, .fading = true, .time = true, .time_after = false, .target = 0.0});
  EXPECT_EQ(actor->fader, nullptr);
}

}  // namespace
