// The web, the circle sigils' curves, the talisman seals' timing and the
// capture ring, as the spawner reaches them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/catalogue/traps/trap_aura.h"
#include "effects/catalogue/traps/trap_web_sigils.h"
#include "effects/effect_table.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

using tobiro::effects::effect_group2_flag;

namespace {

using effect_kit::effect_harness;
using tobiro::effects::EffectSpawnParam;

TEST(TrapSigilsTest, TheSigilCurvesJoinUpAndEndAtOne)
{
  struct point {
    EaseFn curve;
    double t;
    float expected;
  };
  // Each curve is sampled at its corners. The hold curve, for example, stays at 1 up to 0.2, is
  // halfway down at 0.4 and reaches 0 at 0.6.
  const point points[] = {
      {efEffect::ease_hold_then_fall, 0.0, 1.0f},  {efEffect::ease_hold_then_fall, 0.2, 1.0f},
      {efEffect::ease_hold_then_fall, 0.4, 0.5f},  {efEffect::ease_hold_then_fall, 0.6, 0.0f},
      {efEffect::ease_late_rise, 0.65, 0.0f},      {efEffect::ease_late_rise, 1.0, 1.0f},
      {efEffect::ease_delayed_rise, 0.3, 0.0f},    {efEffect::ease_delayed_rise, 1.0, 1.0f},
      {efEffect::ease_hump_then_rise, 0.2, 0.0f},  {efEffect::ease_hump_then_rise, 0.4, 1.0f},
      {efEffect::ease_hump_then_rise, 0.6, 0.0f},  {efEffect::ease_hump_then_rise, 0.8, 1.0f},
      {efEffect::ease_hump_then_rise, 0.95, 1.0f},
  };
  for (const point& p : points) EXPECT_NEAR(p.curve(p.t), p.expected, 1e-5) << p.t;
  // Continuity across every joint: no jump between just before and at it.
  for (EaseFn curve : {efEffect::ease_hold_then_fall, efEffect::ease_late_rise, efEffect::ease_delayed_rise,
                       efEffect::ease_hump_then_rise})
    for (double joint : {0.2, 0.3, 0.6, 0.65, 0.8}) EXPECT_NEAR(curve(joint - 1e-7), curve(joint), 1e-4) << joint;
}

TEST(TrapSigilsTest, TheSpiralArmsStartTwoScalesOutAndWindIntoTheCentre)
{
  const float start[3] = {1.0f, 2.0f, 3.0f};
  // The arm holds radius 4, starting angle 0 and one full turn. At time 0 the curve is 1, so the
  // point lies 4 out after the whole turn, along z: 3 + 4 = 7. The turn is a rounded 2 pi, hence
  // the tolerance.
  const float arm[3] = {4.0f, 0.0f, 6.2831855f};
  float at[3];
  efEffect::tween_spiral(at, start, 0.0, 2.0, efEffect::ease_hold_then_fall, arm, nullptr);
  EXPECT_NEAR(at[0], 1.0f, 1e-4);
  EXPECT_NEAR(at[2], 7.0f, 1e-4) << "a full turn from angle 0, 4 out";
  // 1.5 of 2.0 is 0.75 of the way, past the 0.6 where the curve reaches 0. Radius and turn both
  // vanish, which leaves exactly the start point.
  efEffect::tween_spiral(at, start, 1.5, 2.0, efEffect::ease_hold_then_fall, arm, nullptr);
  EXPECT_FLOAT_EQ(at[0], 1.0f);
  EXPECT_FLOAT_EQ(at[1], 2.0f);
  EXPECT_FLOAT_EQ(at[2], 3.0f);
}

std::vector<std::string> sound_names(effect_harness& harness) { return harness.probe().sound_names(); }

TEST(TrapSigilsTest, TheWebSnapsFiveTimesWithThreeSnapsAndOneRustle)
{
  effect_harness harness;
  harness.spawn(93);
  // Nothing has been stepped yet, so webs and sounds are counted as the spawn itself handed them
  // over.
  harness.probe().settle();
  EXPECT_EQ(effect_kit::count_of(harness.probe(), "s_spiderweb"), 5);
  const std::vector<std::string> names = sound_names(harness);
  EXPECT_EQ(std::count(names.begin(), names.end(), "ef044"), 3);
  EXPECT_EQ(std::count(names.begin(), names.end(), "ef048"), 1);
}

TEST(TrapSigilsTest, EachSigilStacksThreeLevels)
{
  struct sigil_case {
    int id;
    int quads;
  };
  // With three levels, 3 quads mean one per level and 6 mean two.
  for (const sigil_case& c : {sigil_case{388, 3}, sigil_case{653, 6}, sigil_case{663, 6}}) {
    effect_harness harness;
    harness.spawn(c.id);
    harness.probe().settle();
    EXPECT_EQ(int(harness.probe().record().elements.size()), c.quads) << c.id;
    // 5.0 is the limit given to the run, so a smaller result means the sigil ended by itself
    // before the limit.
    EXPECT_LT(harness.run_until_idle(0.1, 5.0), 5.0) << c.id;
  }
}

// A seal that sticks closes with "ef906" and "ef014", one that does not with
// "se023"; either waits for the last card.
TEST(TrapSigilsTest, TheClosingSoundsOfASealWaitForTheLastCard)
{
  struct seal_case {
    int id;
    float value;  // sealed
    std::vector<std::string> closing;
    double delay;
  };
  const std::vector<std::string> stuck{"ef906", "ef014"}, failed{"se023"};
  // Ids 660, 661 and 662 have one, two and three cards, and each further card delays the closing
  // by 0.08: 0.7 + 2 x 0.08 = 0.86 for three. Sealing changes the sounds but not the delay.
  const seal_case cases[] = {{660, 1.0f, stuck, 0.7},
                             {661, 1.0f, stuck, 0.78},
                             {662, 1.0f, stuck, 0.86},
                             {660, 0.0f, failed, 0.7},
                             {662, 0.0f, failed, 0.86}};
  for (const seal_case& c : cases) {
    effect_harness harness;
    EffectSpawnParam block;
    block.set_value(c.value);
    block.variant = 8;  // outside the palette: white cards
    harness.spawn(c.id, block);
    harness.probe().settle();
    std::vector<std::string> closing;
    for (const auto& sound : harness.probe().record().sounds) {
      // This sound does not belong to the closing, so neither its delay nor its number is checked.
      if (sound.name == "ef037") continue;
      closing.push_back(sound.name);
      EXPECT_NEAR(sound.delay, c.delay, 1e-6) << c.id << " " << sound.name;
    }
    // The loop above would pass with no closing sound at all; comparing the lists also demands
    // that each is there, once and in order.
    EXPECT_EQ(closing, c.closing) << c.id << " sealed " << c.value;
    // c.id - 659 is the number of cards. Each takes three elements when it sticks and two when it
    // does not, so 662 gives 9 or 6.
    EXPECT_EQ(effect_kit::count_of(harness.probe(), "fuda"), (c.id - 659) * (c.value != 0.0f ? 3 : 2))
        << c.id << ": falling, then stuck and glow or dropping";
  }
}

TEST(TrapSigilsTest, TheCaptureRingSpinsTwoRingsForASecondOverTwoBurstsOfSparks)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.variant = 3;
  harness.spawn(606, block);
  harness.probe().settle();
  EXPECT_EQ(effect_kit::entries_of(harness.probe(), "efEffect::CHokaku"), 2);
  EXPECT_EQ(effect_kit::count_of(harness.probe(), "ball_02"), 120);
  EXPECT_EQ(effect_kit::count_of(harness.probe(), "ball_03"), 120);
  harness.step(0.0);
  // Eleven steps reach 1.1. Ten additions of 0.1 fall just short of 1.0 in doubles, which could
  // leave the rings alive.
  for (int i = 0; i < 11; ++i) harness.step(0.1);
  EXPECT_EQ(effect_kit::live_of<efEffect::CHokaku>(), 0);
  EXPECT_GE(effect_kit::count_of(harness.probe(), "s_ring0"), 18);
}

}  // namespace

namespace {

TEST(TrapHitsTest, TheColouredHitsAreBuiltAndRunOut)
{
  for (int id : {5, 13, 14, 15, 16, 17, 84, 608, 609}) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = 2.0f;
    harness.spawn(id, block);
    harness.probe().settle();
    // Elements and entries are added together because a hit may show itself through either kind.
    EXPECT_GT(harness.probe().record().elements.size() + harness.probe().record().entries.size(), 0u) << id;
    // A stand_in_effect_t would satisfy the count above too, so it is ruled out by name.
    EXPECT_EQ(effect_kit::entries_of(harness.probe(), "stand_in_effect_t"), 0) << id;
    EXPECT_LT(harness.run_until_idle(0.1, 10.0), 10.0) << id;
  }
}

TEST(TrapHitsTest, TheComboGlowRunsInGroupTwoAndLeavesTheFlagDown)
{
  for (int variant : {0, 3, 8}) {
    effect_harness harness;
    EffectSpawnParam block;
    block.variant = variant;
    harness.spawn(5, block);
    harness.probe().settle();
    const auto& entries = harness.probe().record().entries;
    const auto combo =
        std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.class_name == "efEffect::CCombo"; });
    // This has to be an ASSERT, since the lines below dereference the iterator and end() must not
    // be dereferenced.
    ASSERT_NE(combo, entries.end()) << variant;
    EXPECT_EQ(combo->group, 2) << variant;
    // The flag is shared state that outlives the spawn, so it has to be down again once the combo
    // has its group.
    EXPECT_FALSE(effect_group2_flag()) << variant;
  }
}

}  // namespace
