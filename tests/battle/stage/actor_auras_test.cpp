// Auras and fades: which aura a set of conditions makes, when a pulse aura
// emits, and how hiding and showing fade the figure.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/kit/stage_kit.h"
#include "battle/stage/auras.h"
#include "battle/stage/keep_alive.h"
#include "runtime/effect_system.h"
#include "puppet/puppet.h"

namespace {

using namespace tobiro;
using namespace tobiro::Interface;

// Takes the place of the emission interface and keeps what each emit call was given, in call
// order, so that a test can count the emissions and compare their values. The position, the sixth
// argument and the flag are dropped, so no test here can check them.
struct emission_recorder_t : aura_emission_t {
  struct emitted_t {
    aura_class kind_class;
    std::int32_t detail;
    float a, b;
  };
  void emit(aura_class kind_class, std::int32_t detail, const D3DXVECTOR3&, float a, float b, float, bool) override
  {
    emitted.push_back({kind_class, detail, a, b});
  }
  std::shared_ptr<aura_i> make_twinkle(core::core_t&, const std::shared_ptr<actor_t>&, float, float) override
  {
    return nullptr;
  }
  std::vector<emitted_t> emitted;
};

class ActorAuras : public battle_kit::StageFixture {
 protected:
  emission_recorder_t recorder;
  // Must come after recorder: members are built in order and destroyed in reverse, so the recorder
  // exists before it is handed over and outlives the installation.
  scoped_install<aura_emission_t> installed{aura_emission(), recorder};
};

TEST_F(ActorAuras, EachParameterTakesItsLargestRequest)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  // The two requests for kind 5 are merged parameter by parameter: a is max(0.5, 1.5) = 1.5 and b
  // is max(2.0, 1.0) = 2.0, each from a different request. Kind 3 asks for negative values and
  // gets 0 for both, so the maximum starts from 0.
  actor->set_conditions({}, {{5, 0.5f, 2.0f}, {5, 1.5f, 1.0f}, {3, -1.0f, -2.0f}, {22, 1.0f, 1.0f}, {-1, 1.0f, 1.0f}});
  auto* red = dynamic_cast<pulse_aura_t*>(actor->auras[5].get());
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->a, 1.5f);
  EXPECT_EQ(red->b, 2.0f);
  auto* smoke = dynamic_cast<pulse_aura_t*>(actor->auras[3].get());
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(smoke->a, 0.0f);
  EXPECT_EQ(smoke->b, 0.0f);
  // Kinds without a slot are refused, not kept.
  EXPECT_EQ(actor->aura_set.size(), 2u);
  // A new set replaces the old one. Kind 3 is no longer asked for and loses its aura, and kind 5
  // gets a new object because its values change from 1.5 and 2.0 to 1.0 and 1.0. The old pointer
  // serves only as an address afterwards.
  actor->set_conditions({}, {{5, 1.0f, 1.0f}});
  EXPECT_EQ(actor->auras[3], nullptr);
  EXPECT_NE(actor->auras[5].get(), red);
}

TEST_F(ActorAuras, KindsPassTheirVariantOrElement)
{
  // The detail follows no single formula, which is why the rows are spelled out: kinds 14 and 20
  // give kind minus 14, but 21 gives 12 instead of 7, and 6 and 12 give 4 and 7.
  struct row {
    std::int32_t kind;
    aura_class kind_class;
    std::int32_t detail;
    double period;
  } rows[] = {{1, aura_class::smoke, 0, 0.1},     {6, aura_class::pulse2, 4, 0.3},   {12, aura_class::pulse2, 7, 0.3},
              {13, aura_class::evasion, 0, 0.15}, {14, aura_class::element, 0, 0.1}, {20, aura_class::element, 6, 0.1},
              {21, aura_class::element, 12, 0.1}};
  for (const row& r : rows) {
    const aura_kind_t* kind = aura_kind(r.kind);
    ASSERT_NE(kind, nullptr) << r.kind;
    EXPECT_EQ(kind->kind_class, r.kind_class) << r.kind;
    EXPECT_EQ(kind->detail, r.detail) << r.kind;
    EXPECT_EQ(kind->period, r.period) << r.kind;
  }
  // 0 and 22 lie directly outside the kinds 1 to 21, and -1 covers a negative index. The lookup
  // has to answer null for them, and callers have to check for it.
  for (const std::int32_t outside : {0, 22, -1}) EXPECT_EQ(aura_kind(outside), nullptr) << outside;
}

TEST_F(ActorAuras, AFaintFigureSkipsItsEmissionButKeepsTheRhythm)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  actor->set_aura(*core, {1, 2.0f, 3.0f}, true);
  aura_i& smoke = *actor->auras[1];
  actor->puppet->raw->opacity = 0.2f;
  // The first emission is due at once, so a tick of no length is enough to reach it. At opacity
  // 0.2 it is skipped.
  smoke.tick(0.0);
  EXPECT_TRUE(recorder.emitted.empty());
  actor->puppet->raw->opacity = 1.0f;
  // The skipped emission still used up its turn. The next one is due a full period of 0.1 s later,
  // so 0.05 s at full opacity brings nothing and the second 0.05 s brings exactly one.
  smoke.tick(0.05);
  EXPECT_TRUE(recorder.emitted.empty());
  smoke.tick(0.05);
  ASSERT_EQ(recorder.emitted.size(), 1u);
  EXPECT_EQ(recorder.emitted[0].kind_class, aura_class::smoke);
  EXPECT_EQ(recorder.emitted[0].a, 2.0f);
  EXPECT_EQ(recorder.emitted[0].b, 3.0f);
}

TEST_F(ActorAuras, AnAuraWhoseActorWentNeverEmitsAgain)
{
  std::shared_ptr<aura_i> kept;
  {
    auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
    actor->set_aura(*core, {2, 1.0f, 1.0f}, true);
    kept = actor->auras[2];
    // Takes away the stage's reference, and the closing brace drops the local one. Only the aura
    // stays alive, through kept, so its tick has to cope with an actor that no longer exists.
    impl.erase_actor(1);
  }
  kept->tick(1.0);
  kept->tick(1e9);
  EXPECT_TRUE(recorder.emitted.empty());
}

TEST_F(ActorAuras, ShowingDuringAFadeOutFadesInFromWhereItStood)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  actor->show(false, false);
  // Held weakly so that the test does not keep the factor alive itself; otherwise the expiry check
  // at the end could not succeed.
  const std::weak_ptr<double> factor = actor->hide_factor;
  // The fade runs at 2 per second, so three frames of 0.1 s take the factor from 1.0 to 0.4.
  for (int i = 0; i < 3; ++i) frame(0.1);
  EXPECT_NEAR(*factor.lock(), 0.4, 1e-9);
  EXPECT_TRUE(actor->marker.held());
  actor->show(true, false);
  // The actor lets go of the factor as soon as showing starts, yet the factor lives on and climbs
  // from 0.4. A null hide_factor therefore means "not hiding", not "fully opaque".
  EXPECT_EQ(actor->hide_factor, nullptr);
  frame(0.1);
  EXPECT_NEAR(*factor.lock(), 0.6, 1e-9);
  // Two more frames go from 0.6 to 1.0. There the factor is released, and with it the hold on the
  // marker.
  frame(0.1);
  frame(0.1);
  EXPECT_TRUE(factor.expired());
  EXPECT_FALSE(actor->marker.held());
}

TEST_F(ActorAuras, AHiddenActorStaysHiddenAndOnlyHidesWhenItMay)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  actor->show(false, false);
  // Six frames would take off 1.2, so the factor has to stop at exactly 0. It is kept after that,
  // since dropping it would make the figure visible again.
  for (int i = 0; i < 6; ++i) frame(0.1);
  ASSERT_NE(actor->hide_factor, nullptr);
  EXPECT_EQ(*actor->hide_factor, 0.0);
  // With the second argument true there is no fade, and the factor is gone when the call returns.
  actor->show(true, true);
  EXPECT_EQ(actor->hide_factor, nullptr);

  auto steady = impl.add_actor([] {
    auto init = init_of(2);
    // Has to be set before the actor is added. With 0, both the immediate and the fading hide
    // below are ignored.
    init->may_hide = 0;
    return init;
  }());
  steady->show(false, true);
  steady->show(false, false);
  EXPECT_EQ(steady->hide_factor, nullptr);
}

TEST_F(ActorAuras, AFloatingActorBobsBetweenPointOneAndTwoPointOne)
{
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  actor->set_floating(true);
  // One frame of half a cycle takes the offset to its peak, in line with 1.1 - cos(t), which gives
  // 0.1 at 0 and 2.1 at pi. The actor stands at height 0, so its world point has the same height.
  frame(3.14159265358979);
  EXPECT_NEAR(actor->display_offset.y, 2.1f, 1e-5f);
  EXPECT_NEAR(actor->world_point.y, 2.1f, 1e-5f);
  actor->set_floating(false);
  frame(1.0);
  // Ending the float freezes the offset where it is; the figure does not sink back.
  EXPECT_NEAR(actor->display_offset.y, 2.1f, 1e-5f);
}

struct effect_recorder_t : core::effect_system_t {
  void begin_view() override {}
  void end_view() override {}
  void update(double dt) override
  {
    steps.push_back(dt);
    // The filter is noted during the update because the pre-roll puts the old value back before it
    // returns.
    filters.push_back(core::effect_switches.update_filter);
  }
  void draw_layer(std::int32_t, std::uint32_t) override {}
  std::vector<double> steps;
  std::vector<std::uint32_t> filters;
};

TEST_F(ActorAuras, ThePreRollRunsAurasAndEffectsOneSecondAhead)
{
  effect_recorder_t effects;
  scoped_install<core::effect_system_t> installed_effects(core::effect_system(), effects);
  core::effect_switches.update_filter = 0x10;
  auto actor = add_actor(1, 0.0f, 0.0f, 0.0f);
  actor->set_aura(*core, {1, 1.0f, 1.0f}, true);
  // An expired entry at the front checks that the pre-roll passes over dead auras, still reaches
  // the live one behind, and removes the dead one.
  aura_prerun_list().insert(aura_prerun_list().begin(), std::weak_ptr<aura_i>());
  preroll_stage();
  EXPECT_EQ(effects.steps, std::vector<double>(30, 1.0 / 30.0));
  // Each bit except 0x2 is set while the pre-roll runs; the earlier 0x10 is back afterwards.
  EXPECT_EQ(effects.filters, std::vector<std::uint32_t>(30, 0xFFFFFFFDu));
  EXPECT_EQ(core::effect_switches.update_filter, 0x10u);
  // The switches are global, so the value is cleared for the tests that follow.
  core::effect_switches.update_filter = 0;
  // The expired entry went. The smoke aura's period of 0.1 s outlasts three
  // steps of 1/30 s by a rounding residue, and a late tick does not catch
  // up: it emits on every fourth step.
  EXPECT_EQ(aura_prerun_list().size(), 1u);
  // The aura is due on the first step and then on every fourth: steps 1, 5, 9 and so on up to 29
  // make 8.
  EXPECT_EQ(recorder.emitted.size(), 8u);
}

TEST_F(ActorAuras, KeepAliveHoldersReleaseAfterTheirTimeOrTheWatchedObject)
{
  auto timed = std::make_shared<int>(1);
  auto watched = std::make_shared<int>(2);
  auto kept = std::make_shared<int>(3);
  const std::weak_ptr<int> timed_seen = timed, kept_seen = kept;
  // The pointer is moved in, which leaves the holder with the only strong reference. Two frames of
  // 0.05 s use up its 0.1 s.
  make_unsell(*core, 0.1, std::move(timed));
  make_watcher(*core, watched, std::move(kept));
  frame(0.05);
  EXPECT_FALSE(timed_seen.expired());
  frame(0.05);
  EXPECT_TRUE(timed_seen.expired());
  EXPECT_FALSE(kept_seen.expired());
  // This drops the last strong reference, so the watcher must not own what it watches. The kept
  // object goes during the next frame, not at the reset itself.
  watched.reset();
  frame();
  EXPECT_TRUE(kept_seen.expired());
}

}  // namespace
