// Floor markers as their owners use them: handed over outside the table,
// entered by the owner as owned elsewhere, paused by alpha 0 and resumed on
// the next period boundary; the trap aura driven entirely by its holder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "effects/catalogue/traps/trap_aura.h"
#include "effects/catalogue/traps/trap_markers.h"
#include "effects/effect.h"
#include "effects/effect_table.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"
#include "runtime/effect_system.h"

using tobiro::effects::CEffect;
using tobiro::effects::kEffectOwnedElsewhere;
using tobiro::effects::kRegisterReuse;

namespace {

using effect_kit::effect_harness;
using tobiro::effects::EffectSpawnParam;

// Elements of the texture the probe saw still within their lifetime when
// they were handed over.
int fresh_of(const effect_harness& harness, const std::string& texture)
{
  int n = 0;
  // The comparison is strict, so an element handed over at exactly its lifetime, say 0.5 of 0.5,
  // no longer counts. The const_cast only lets a const harness reach probe(); the record is just
  // read.
  for (const auto& e : const_cast<effect_harness&>(harness).probe().record().elements)
    n += e.texture == texture && e.start_time < e.lifetime ? 1 : 0;
  return n;
}

int elements(effect_harness& harness) { return int(harness.probe().record().elements.size()); }

TEST(TrapMarkersTest, MarkersComeBackOutsideTheTableAndJoinItOnlyWhenTheirOwnerEntersThem)
{
  for (int id : {711, 712, 713, 714}) {
    effect_harness harness;
    // The table does not hold the marker at this point, so the unique_ptr owns it. It is declared
    // after the harness and is therefore destroyed before it, even when an assertion ends the test
    // early.
    std::unique_ptr<CEffect> marker(harness.spawn(id));
    ASSERT_NE(marker, nullptr) << id;
    EXPECT_FALSE(marker->registered()) << id;
    EXPECT_EQ(marker->layer, 16) << id;
    harness.step(0.0);
    harness.step(0.5);
    EXPECT_EQ(harness.live_effects(), 0) << id << ": nobody updates a marker outside the table";
    // Register puts the marker into the table while the unique_ptr keeps owning it, and the flag
    // set next records that split.
    marker->Register(kRegisterReuse);
    marker->flags |= kEffectOwnedElsewhere;
    harness.step(0.0);
    // Read after the zero step, so that the comparison covers the 0.5 step alone. The test never
    // writes time itself: the advance comes from the table.
    const double before = marker->time;
    harness.step(0.5);
    EXPECT_DOUBLE_EQ(marker->time, before + 0.5) << id;
  }
}

TEST(TrapMarkersTest, TheSmokeTestIdsAndIdsOutsideTheCatalogueGiveNothing)
{
  for (int id : {106, 108, 109, 0, 732, -5}) {
    effect_harness harness;
    // A null result alone would not rule out an effect that entered the table by itself, so two
    // steps follow before the live counts are read.
    EXPECT_EQ(harness.spawn(id), nullptr) << id;
    harness.step(0.0);
    harness.step(0.5);
    EXPECT_EQ(harness.live_effects(), 0) << id;
    EXPECT_EQ(harness.live_billboards(), 0) << id;
  }
}

TEST(TrapMarkersTest, ACircleTrapStartsWithTheParticlesOfItsFirstSecond)
{
  effect_harness harness;
  // No Update is called: the constructor alone hands over the particles and leaves the clock at
  // 1.0. fresh_of skips those whose lifetime ran out within that second, so the counts are of
  // survivors, not totals.
  efEffect::CCircleTrap trap({0, 0, 0}, 2.0f);
  harness.probe().settle();
  EXPECT_EQ(fresh_of(harness, "circle_02"), 2) << "shadows";
  EXPECT_EQ(fresh_of(harness, "s_ring0"), 4) << "rings";
  EXPECT_EQ(fresh_of(harness, "circle_04"), 1) << "wave";
  EXPECT_EQ(fresh_of(harness, "ball_02"), 5) << "motes";
  EXPECT_DOUBLE_EQ(trap.time, 1.0);
}

struct marker_case {
  const char* name;
  // A plain function pointer, which a lambda converts to only if it captures nothing and returns
  // exactly CEffect*. That is why each entry of kMarkers spells out its return type.
  CEffect* (*make)();
  bool paused_by_alpha_0;
};

const marker_case kMarkers[] = {
    {"circle trap",
     []() -> CEffect* {
       return new efEffect::CCircleTrap({0, 0, 0}, 2.0f);
     },
     true},
    {"twinkle",
     []() -> CEffect* {
       return new efEffect::CTwinkle({0, 0, 0}, 2.0f);
     },
     true},
    {"smoke vent",
     []() -> CEffect* {
       return new efEffect::CSmokeTest({0, 0, 0}, 0.3f);
     },
     true},
    {"magic barrier",
     []() -> CEffect* {
       return new efEffect::CMagicBarrier({0, 0, 0}, 2.0f);
     },
     true},
    {"encounter haze",
     []() -> CEffect* {
       return new efEffect::CEncount({0, 0, 0}, 2.0f);
     },
     false},
};

TEST(TrapMarkersTest, AlphaZeroPausesAMarkerAndEmissionResumesOnlyAtTheNextBoundary)
{
  for (const marker_case& m : kMarkers) {
    effect_harness harness;
    std::unique_ptr<CEffect> marker(m.make());
    marker->Register(kRegisterReuse);
    marker->flags |= kEffectOwnedElsewhere;
    harness.step(0.0);
    harness.step(0.31);  // t = 0.31 (a boundary of every period passed once)
    marker->SetAlpha(0);
    int before = elements(harness);
    for (int i = 0; i < 7; ++i) harness.step(0.1);  // t = 1.01
    // Comparing the equality with the flag checks both kinds in one line: a marker that pauses
    // must add nothing in these 0.7 seconds, and one that does not must add something.
    EXPECT_EQ(elements(harness) == before, m.paused_by_alpha_0) << m.name;
    if (!m.paused_by_alpha_0) continue;
    EXPECT_TRUE(harness.live_effects() > 0) << m.name << ": paused, not ended";
    marker->SetAlpha(255);
    before = elements(harness);
    // For a clock that began at 0, the last boundaries before 1.01 are 0.96, 1.0, 1.0 and 0.9, and
    // the next are 1.02, 1.1, 1.2 and 1.2. The small step therefore meets none, and the 0.3 step
    // after it meets all four.
    harness.step(0.005);  // t = 1.015: no boundary of 0.06 / 0.1 / 0.2 / 0.3
    EXPECT_EQ(elements(harness), before) << m.name << ": the pause's boundaries are not made up";
    harness.step(0.3);  // t = 1.315 passes a boundary of each period
    EXPECT_GT(elements(harness), before) << m.name;
  }
}

TEST(TrapMarkersTest, APausedEffectGroupEmitsNothing)
{
  effect_harness harness;
  std::unique_ptr<CEffect> trap(new efEffect::CTwinkle({0, 0, 0}, 2.0f));
  // Whoever drives an effect by hand sets time to the end of the step first and then passes the
  // step's length: 0.01 here, and 1.0 with 0.99 below.
  trap->time = 0.01;
  trap->Update(0.01);
  harness.probe().settle();
  const int before = elements(harness);
  tobiro::core::effect_switches.update_filter = 2;  // only group 2 advances
  trap->time = 1.0;
  trap->Update(0.99);
  // The switches are global, so the filter goes back to 0 before anything is checked.
  tobiro::core::effect_switches.update_filter = 0;
  harness.probe().settle();
  EXPECT_EQ(elements(harness), before);
}

// The trap aura's holder advances its time and updates it itself.
TEST(TrapAuraTest, TheHolderDrivesTheAuraAndAlphaZeroSilencesIt)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.scale = 2.0f;
  std::unique_ptr<CEffect> aura(harness.spawn(469, block));
  ASSERT_NE(aura, nullptr);
  EXPECT_FALSE(aura->registered());
  // Time moves before Update, as in the step above, and Update must return true, meaning the aura
  // is still alive. Settling after each step keeps the probe's counts current.
  auto advance = [&](double dt) {
    aura->time += dt;
    EXPECT_TRUE(aura->Update(dt));
    harness.probe().settle();
  };
  advance(0.35);  // passes 0.1 three times, 0.2 once
  EXPECT_EQ(effect_kit::count_of(harness.probe(), "s_ring0"), 3);
  EXPECT_EQ(effect_kit::count_of(harness.probe(), "ball_02"), 3);
  EXPECT_EQ(effect_kit::count_of(harness.probe(), "circle_02"), 1);
  EXPECT_EQ(effect_kit::count_of(harness.probe(), "cross_00"), 0) << "id 469 has no crosses";
  const int before = elements(harness);
  advance(0.0);
  EXPECT_EQ(elements(harness), before) << "a step of 0 emits nothing";
  aura->SetAlpha(0);
  for (int i = 0; i < 10; ++i) advance(0.1);
  EXPECT_EQ(elements(harness), before) << "silent, yet still alive";
  aura->SetAlpha(200);
  // The silent steps brought the clock to 1.35, so this one runs to 1.45 and passes the 0.1
  // boundary at 1.4.
  advance(0.1);
  EXPECT_GT(elements(harness), before);
}

TEST(TrapAuraTest, TheCrossedAuraTwinklesAndHasTallSparks)
{
  effect_harness harness;
  std::unique_ptr<CEffect> aura(harness.spawn(480));
  // The cast borrows the pointer while aura keeps ownership. It gives null both for a failed spawn
  // and for another class, so one assertion covers the two.
  auto* trap = dynamic_cast<efEffect::CTrap*>(aura.get());
  ASSERT_NE(trap, nullptr);
  EXPECT_TRUE(trap->crosses);
  EXPECT_TRUE(trap->tall_sparks);
  trap->time = 1.0;
  trap->Update(1.0);
  harness.probe().settle();
  EXPECT_EQ(effect_kit::count_of(harness.probe(), "cross_00"), 4);
}

}  // namespace
