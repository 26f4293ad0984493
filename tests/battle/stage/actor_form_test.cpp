// Unit puppet preload and the actor's form change: the cache builds each
// kind once; a change of kind or scale keeps the figure where and as it
// was, the same kind and scale change only the opacity, and the marker
// kind falls back to the initial one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "battle/kit/stage_kit.h"
#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/auras.h"
#include "puppet/holder.h"
#include "puppet/puppet.h"

namespace {

using namespace tobiro;
using namespace tobiro::Interface;

class ActorForm : public battle_kit::StageFixture {};

TEST_F(ActorForm, PreloadingAKindTwiceBuildsOnce)
{
  impl.preload_unit_puppets({1, 999});
  ASSERT_TRUE(impl.preload_cache);
  const std::shared_ptr<unit_puppet_t> first = impl.preload_cache->at(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->puppet->raw->position.y, -1000.0f);
  EXPECT_FALSE(impl.preload_cache->at(999));
  impl.preload_unit_puppet(1);
  EXPECT_EQ(impl.preload_cache->at(1), first);
}

TEST_F(ActorForm, AnotherKindKeepsTheFigureItsFactorsAndAuras)
{
  auto actor = add_actor(1, 10.0f, 0.0f, 5.0f);
  const std::shared_ptr<puppet::puppet_t> old = actor->puppet;
  old->raw->holder->facing = 1.25f;
  const std::shared_ptr<puppet::color_factor_t> tint = old->add_color(puppet::color_factor_t{});
  const std::shared_ptr<double> dim = old->add_alpha(0.5);
  actor->set_aura(*core, aura_spec_t{2, 0.5f, 0.25f}, true);
  ASSERT_TRUE(actor->auras[2]);
  const std::weak_ptr<aura_i> old_aura = actor->auras[2];

  actor->change_form(14, 1.5f, 1.0f, 0);
  ASSERT_NE(actor->puppet, old);
  EXPECT_EQ(actor->kind, 14);
  EXPECT_EQ(actor->record->id, 14);
  EXPECT_EQ(actor->current_scale, 1.5f);
  EXPECT_EQ(actor->scale_ratio, 1.5f / actor->base_scale);
  EXPECT_EQ(actor->puppet->raw->position.x, old->raw->position.x);
  EXPECT_EQ(actor->puppet->raw->position.z, old->raw->position.z);
  EXPECT_EQ(actor->puppet->raw->holder->facing, 1.25f);
  const auto tints = puppet::puppet_t::share_factors(actor->puppet->raw->color_factors);
  EXPECT_NE(std::find(tints.begin(), tints.end(), tint), tints.end());
  const auto alphas = puppet::puppet_t::share_factors(actor->puppet->raw->opacity_factors);
  EXPECT_NE(std::find(alphas.begin(), alphas.end(), dim), alphas.end());
  EXPECT_TRUE(actor->auras[2]);
  EXPECT_TRUE(old_aura.expired());
  EXPECT_FALSE(actor->auras[3]);
  EXPECT_TRUE(actor->floating);
}

TEST_F(ActorForm, TheSameKindAndScaleChangeOnlyTheOpacity)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  const std::shared_ptr<puppet::puppet_t> old = actor->puppet;
  actor->change_form(1, actor->current_scale, 0.5f, 0);
  EXPECT_EQ(actor->puppet, old);
  ASSERT_TRUE(actor->alpha_factor);
  EXPECT_EQ(*actor->alpha_factor, 0.5);
  actor->change_form(1, actor->current_scale, 1.0f, 0);
  EXPECT_FALSE(actor->alpha_factor);

  // A kind without a record changes nothing at all.
  actor->marker.kind = 9;
  actor->change_form(999, 2.0f, 0.5f, 3);
  EXPECT_EQ(actor->puppet, old);
  EXPECT_EQ(actor->kind, 1);
  EXPECT_EQ(actor->marker.kind, 9);
}

TEST_F(ActorForm, TheMarkerKindFallsBackToTheInitialOneAndHighKindsForgetTheRecord)
{
  const struct {
    std::int32_t given, kind;
    bool recorded;
  } cases[] = {{0, 4, true}, {6, 6, true}, {7, 7, false}, {-1, -1, false}, {13, 13, true}};
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  actor->marker.initial_kind = 4;
  for (const auto& c : cases) {
    actor->marker.recorded = true;
    impl.recorded_markers.for_change().insert(1);
    actor->change_form(1, actor->current_scale, 1.0f, c.given);
    EXPECT_EQ(actor->marker.kind, c.kind) << c.given;
    EXPECT_EQ(actor->marker.recorded, c.recorded) << c.given;
    EXPECT_EQ(impl.recorded_markers.get().count(1), c.recorded ? 1u : 0u) << c.given;
  }
}

// The rules report a unit's shown form as a mark; its step rebuilds the
// figure in the mark's kind at the product of the two scale factors,
// keeping the figure's opacity, and sets the marker kind.
TEST_F(ActorForm, AShownFormMarkGivesTheFigureItsKindScaleAndMarker)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  actor->change_form(1, actor->current_scale, 0.5f, 0);
  run(make_manpu_aura_callback(stage, 1, emotion_mark_t{14, 1.5f, 0.5f, true, 3}));
  frame();
  EXPECT_EQ(actor->kind, 14);
  EXPECT_EQ(actor->current_scale, 0.75f);
  ASSERT_TRUE(actor->alpha_factor);
  EXPECT_EQ(*actor->alpha_factor, 0.5) << "as transparent as before";
  EXPECT_EQ(actor->marker.kind, 3);

  run(make_manpu_aura_callback(stage, 1, emotion_mark_t{999, 1.0f, 1.0f, false, 0}));
  frame();
  EXPECT_EQ(actor->kind, 14) << "a kind without a record leaves the figure";
}

}  // namespace
