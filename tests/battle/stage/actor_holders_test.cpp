// Hugs, take-along holders and timed opacity: where a carried figure is
// held, the hop that lifts it, what a taken-along object freezes and
// inverts, and the opacity that fades out and back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backends/render_view_state.h"
#include "battle/stage/actor_holders.h"
#include "battle/kit/stage_kit.h"
#include "puppet/puppet.h"

namespace {

using namespace tobiro;
using namespace tobiro::Interface;

class ActorHolders : public battle_kit::StageFixture {
 protected:
  // A frame with the render pass's prepare, where a hug places its figure.
  void shown_frame(double dt)
  {
    // Time has to move first, so that the prepare places the figure for the new time.
    frame(dt);
    layer.renders->prepare_pass(render::view_state);
  }

  static D3DXVECTOR3 figure_at(const actor_t& actor) { return actor.puppet->raw->position; }

  // The product of the puppet's live opacity factors.
  static double opacity_of(const actor_t& actor)
  {
    // Starting from 1 makes a puppet without factors count as opaque.
    double product = 1.0;
    if (actor.puppet->raw->opacity_factors)
      for (const auto& entry : actor.puppet->raw->opacity_factors->live()) product *= *entry;
    return product;
  }
};

void expect_point(const D3DXVECTOR3& at, float x, float y, float z)
{
  EXPECT_NEAR(at.x, x, 1e-4f);
  EXPECT_NEAR(at.y, y, 1e-4f);
  EXPECT_NEAR(at.z, z, 1e-4f);
}

TEST_F(ActorHolders, TheLiftHopsThreeUpAtHalfTimeAndHoldsBesideTheCarrier)
{
  auto carrier = add_actor(1, 0.0f, 0.0f, 0.0f);
  auto carried = add_actor(2, 0.0f, 0.0f, 10.0f);
  carried->hug_by(*carrier, false);
  ASSERT_TRUE(carried->is_hugged());
  // Three frames make 0.15 s, half of the 0.3 s lift. The straight line is then at height 0.025
  // and depth 6.375, and the hop adds its full 3.
  for (int i = 0; i < 3; ++i) shown_frame(0.05);
  // Half-way from (0, 0, 10) to the held point, 3 above the straight line.
  expect_point(figure_at(*carried), 0.0f, 0.025f + 3.0f, (10.0f + 2.75f) / 2.0f);
  // 0.35 s in all is past the end of the lift, so the figure has to rest on the held point and not
  // overshoot it.
  shown_frame(0.2);
  expect_point(figure_at(*carried), 0.0f, 0.05f, 2.75f);
  EXPECT_EQ(carried->hug.lock()->state, actor_t::hug_t::held);
  // While held, the shown point is where the figure is, not the actor's own place at depth 10.
  expect_point(*carried->shown_point().point, 0.0f, 0.05f, 2.75f);
}

TEST_F(ActorHolders, AHugStartedAtOnceHoldsBehindACarrierFacingAway)
{
  auto carrier = add_actor(1, 0.0f, 0.0f, 0.0f);
  auto carried = add_actor(2, 0.0f, 0.0f, -10.0f);
  // With true there is no lift: one frame is enough to reach the held point. The carried actor
  // comes from the negative side, so the point lies at -2.75, and its height is 2.0 instead of
  // 0.05.
  carried->hug_by(*carrier, true);
  shown_frame(1.0 / 30.0);
  expect_point(figure_at(*carried), 0.0f, 2.0f, -2.75f);
  // The same carrier again changes nothing; another ends this hug at once.
  const std::weak_ptr<actor_t::hug_t> first = carried->hug;
  carried->hug_by(*carrier, true);
  EXPECT_EQ(carried->hug.lock(), first.lock());
  auto other = add_actor(3, 5.0f, 0.0f, 0.0f);
  carried->hug_by(*other, false);
  // No frame has run since the call, so the old hug was dropped on the spot, without setting the
  // figure down.
  EXPECT_TRUE(first.expired());
}

TEST_F(ActorHolders, AHugWhoseCarriedActorWentEnds)
{
  auto carrier = add_actor(1, 0.0f, 0.0f, 0.0f);
  std::weak_ptr<actor_t::hug_t> hug;
  {
    auto carried = add_actor(2, 0.0f, 0.0f, 10.0f);
    carried->hug_by(*carrier, false);
    hug = carried->hug;
    // The local pointer still owns the actor, so the hug keeps lifting. It ends only when the
    // closing brace destroys the actor.
    impl.erase_actor(2);
    EXPECT_EQ(hug.lock()->state, actor_t::hug_t::lifting);
  }
  ASSERT_FALSE(hug.expired());
  EXPECT_EQ(hug.lock()->state, actor_t::hug_t::setting_down) << "ended as the actor went";
  EXPECT_EQ(hug.lock()->hug_token, nullptr);
  // The hug outlives its actor until this frame, which has to do without a figure to place.
  shown_frame(1.0 / 30.0);
  EXPECT_TRUE(hug.expired());
}

TEST_F(ActorHolders, SettingDownEndsAtTheCarriedActorsOwnPlace)
{
  auto carrier = add_actor(1, 0.0f, 0.0f, 0.0f);
  auto carried = add_actor(2, 0.0f, 0.0f, 10.0f);
  carried->hug_by(*carrier, true);
  shown_frame(1.0 / 30.0);
  const std::weak_ptr<actor_t::hug_t> hug = carried->hug;
  // With false the figure is set down over time. The next two frames add up to 0.35 s, enough to
  // bring it back to (0, 0, 10), the place the actor kept during the hug. One more frame removes
  // the hug.
  hug.lock()->end(false);
  shown_frame(0.15);
  shown_frame(0.2);
  expect_point(figure_at(*carried), 0.0f, 0.0f, 10.0f);
  shown_frame(1.0 / 30.0);
  EXPECT_TRUE(hug.expired());
  EXPECT_FALSE(carried->is_hugged());
}

TEST_F(ActorHolders, TakenAlongObjectsFreezeAndInvertWhileTheyLive)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  auto plain = std::make_shared<int>(1);
  // With false the object does not freeze the actor, and no stop holder is created for it.
  actor->take_along(plain, false);
  EXPECT_FALSE(actor->is_frozen());
  EXPECT_TRUE(actor->stop_holder.expired());
  auto freezing = std::make_shared<int>(2);
  actor->take_along(freezing, true);
  EXPECT_TRUE(actor->is_frozen());
  ASSERT_FALSE(actor->stop_holder.expired());
  // A dropped object ends its effect at the next frame's prune.
  freezing.reset();
  // The dead entry is still counted here, because entries are pruned in the frame and not when the
  // object dies. The holder goes together with its last entry.
  EXPECT_EQ(actor->stop_holder.lock()->entries.size(), 1u);
  frame();
  EXPECT_TRUE(actor->stop_holder.expired());
  EXPECT_FALSE(actor->is_frozen());
  plain.reset();
  frame();
  EXPECT_TRUE(actor->invert_holder.expired());
}

TEST_F(ActorHolders, TimedOpacityFadesOutHoldsAndComesBack)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  // The 2.0 s include both fades: out until 0.5 s, held at 0 until 1.5 s, back to 1 at 2.0 s.
  // Steps of 0.25 s are exact in binary, which allows the exact comparison below.
  actor->time_alpha(0.0, 2.0, 0.5, 0.5);
  std::vector<double> seen{opacity_of(*actor)};
  for (int i = 0; i < 4; ++i) {
    frame(0.25);
    frame(0.25);
    seen.push_back(opacity_of(*actor));
  }
  EXPECT_EQ(seen, (std::vector<double>{1.0, 0.0, 0.0, 0.0, 1.0}));
  // The factor is still there at 1.0 and leaves one frame later.
  frame(0.25);
  EXPECT_FALSE(actor->puppet->raw->opacity_factors && !actor->puppet->raw->opacity_factors->live().empty());
}

TEST_F(ActorHolders, ScaleFactorsMultiplyTheAnimatedScale)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  // The factor counts as long as this pointer is held, and it acts on the puppet without waiting
  // for a frame.
  auto half = actor->add_scale_factor(0.5f);
  EXPECT_FLOAT_EQ(actor->puppet->raw->vertical_scale, 0.5f);
  actor->scale(2.0f, 0.5);
  frame(0.25);
  // Half the time covers only a quarter of the way from 1 to 2, so the change starts slowly. The
  // puppet gets 1.25 * 0.5 = 0.625.
  EXPECT_FLOAT_EQ(actor->animated_scale, 1.25f);
  EXPECT_FLOAT_EQ(actor->puppet->raw->horizontal_scale, 0.625f);
  // The next frame completes the animation and no longer finds the factor, so the puppet gets the
  // full 2.0.
  half.reset();
  frame(0.25);
  EXPECT_FLOAT_EQ(actor->puppet->raw->vertical_scale, 2.0f);
}

}  // namespace
