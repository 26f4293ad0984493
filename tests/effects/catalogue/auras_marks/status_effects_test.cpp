// Poison clouds, the whirlwind, the failed item, blindness and the downers:
// what each emits per update and when it ends, and what their spawner ids
// build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "backends/d3d_fixture.h"
#include "effects/catalogue/auras_marks/poison_effects.h"
#include "effects/catalogue/common/rising_balls.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/auras_marks/status_fall_effects.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_table.h"
#include "effects/vertex_mgr.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

using tobiro::effects::CBillboard;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::alive;
using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::entries_of;
using effect_kit::live_of;
using tobiro::effects::EffectSpawnParam;

// The count includes pieces that have already ended, so a later reading minus an earlier one gives
// what was made in between.
int made(effect_harness& harness, const std::string& texture)
{
  harness.probe().settle();
  return count_of(harness.probe(), texture);
}

// Counts repeats of one name in the order list of the probe, so it can tell a sound played once
// from one played again on a later update.
int sounds_named(effect_harness& harness, const std::string& name)
{
  const std::vector<std::string> names = harness.probe().sound_names();
  return int(std::count(names.begin(), names.end(), name));
}

// Thirty boundaries in 1.2 s lie 0.04 s apart. The step to 0.13 passes three (0.04, 0.08, 0.12)
// and makes three trios of smoke. The step to 0.63 passes twelve more, and the last one passes the
// remaining fifteen, so 27 bubbles rise.
TEST(PoisonCloudTest, SmokeFallsUntilSixTenthsThenBubblesRiseUntilItEndsAtOnePointTwo)
{
  effect_harness harness;
  auto* cloud = new efEffect::CBatPoison({0, 0, 0}, 1.0f, 0.6f, 0xA0C86496u, 0x78C86496u, 5);
  harness.step(0.0);
  EXPECT_EQ(made(harness, "smoke_00"), 0) << "the first update emits nothing";
  harness.step(0.13);
  EXPECT_EQ(made(harness, "smoke_00"), 3 * 3) << "a trio for each of three boundaries";
  // This step starts in the smoke phase and ends past 0.6 s. All twelve of its boundaries make
  // bubbles, so the smoke count stays at 9.
  harness.step(0.5);
  EXPECT_EQ(made(harness, "smoke_00"), 3 * 3);
  EXPECT_EQ(made(harness, "bubble_00"), 12) << "a long step makes items of the phase it ends in";
  EXPECT_TRUE(alive(cloud));
  harness.step(0.6);
  EXPECT_FALSE(alive(cloud));
  EXPECT_EQ(made(harness, "bubble_00"), 30 - 3);
}

TEST(PoisonCloudTest, RisingBallsAreAlwaysThirtyStartingOneHundredthApart)
{
  // A radius of 0 puts the balls on one spot; the number of balls and their timing must not depend
  // on it.
  for (const float radius : {0.0f, 2.0f}) {
    effect_harness harness;
    efEffect::spawn_rising_balls({0, 0, 0}, 0xC8C83232u, radius, 5, 0.5);
    harness.probe().settle();
    std::vector<double> starts;
    for (const auto& e : harness.probe().record().elements)
      if (e.texture == "ball_02") starts.push_back(-e.start_time);
    ASSERT_EQ(starts.size(), 30u) << radius;
    // The last of 30 balls waits the delay of 0.5 s plus 29 * 0.01 s, which is 0.79 s.
    EXPECT_NEAR(*std::max_element(starts.begin(), starts.end()), 0.79, 1e-9);
  }
}

// Unlike the poison cloud, this effect does not catch up after a long step, so how many clouds it
// makes depends on the frame rate.
TEST(BlindTest, OneCloudInTheFirstUpdateAndAtMostOnePerUpdateAfterIt)
{
  effect_harness harness;
  auto* blind = new efEffect::CBatBlind({0, 0, 0}, 3.0f, 0xA0C86432u);
  harness.step(0.0);
  EXPECT_EQ(blind->clouds, 1);
  // With boundaries a tenth of a second apart, 0.35 s passes those at 0.1, 0.2 and 0.3. The
  // following step to 0.36 passes none and adds nothing.
  harness.step(0.35);
  EXPECT_EQ(blind->clouds, 2) << "a step over three boundaries still makes one cloud";
  harness.step(0.01);
  EXPECT_EQ(blind->clouds, 2);
  while (alive(blind)) harness.step(0.1);
  // Steps of a tenth pass one boundary at a time, so the clouds reach ten, and their late smokes
  // come to 40.
  EXPECT_EQ(entries_of(harness.probe(), "efEffect::CSmoke"), 10 * 4) << "four late smokes a cloud";
  EXPECT_EQ(made(harness, "bubble_00"), 0);
}

TEST(DownerTest, StopsAtItsSixtiethStreakInTheMiddleOfAStepAndFollowsItsPoint)
{
  effect_harness harness;
  auto* downer = new efEffect::CDowner({0, 0, 0}, 3.0f, 2.0f, 0xC8969632u);
  harness.step(0.0);
  harness.step(0.1);
  const int before = made(harness, "ball_02");
  EXPECT_EQ(before, 6);
  // The new point is far enough away that x > 40 separates streaks made after the move from those
  // made around the origin.
  downer->SetPosition({50.0f, 0.0f, 0.0f});
  harness.step(0.05);
  const int after = made(harness, "ball_02");
  EXPECT_GT(after, before);
  int moved = 0;
  // The comparison adds 1 or 0 to the sum, and the null check comes first so that an empty slot
  // counts as 0.
  for (const CBillboard* b : vertex_mgr_table[2]->entries) moved += b != nullptr && b->initial.position.x > 40.0f;
  EXPECT_EQ(moved, after - before) << "the streaks already falling keep their paths";
  // Six streaks came from the first 0.1 s, so 5 s would be far more than sixty. The count must
  // stop at kStreaks inside the step and end the effect there.
  harness.step(5.0);
  EXPECT_FALSE(alive(downer));
  EXPECT_EQ(made(harness, "ball_02"), efEffect::CDowner::kStreaks);
  EXPECT_EQ(sounds_named(harness, "ef064"), 1);
}

// The clock goes to 0.005 (silent), 0.05 (sounds and two trios of smoke), 1.05 (still alive) and
// 1.25, which is past the end at 1.2.
TEST(FailedItemTest, PlaysItsSoundsOnceWhenItsTimeReachesOneHundredthAndEndsAtOnePointTwo)
{
  effect_harness harness;
  auto* failed = new efEffect::CBatFailItem({0, 0, 0}, 1.0f, 0.8f, 0xA0B4B4B4u);
  harness.step(0.0);
  harness.step(0.005);
  EXPECT_TRUE(harness.probe().sound_names().empty());
  EXPECT_EQ(made(harness, "smoke_00"), 0);
  harness.step(0.045);
  EXPECT_EQ(harness.probe().sound_names(), (std::vector<std::string>{"ef072", "ef103", "ef098"}));
  EXPECT_EQ(made(harness, "smoke_00"), 2 * 3);
  harness.step(1.0);
  EXPECT_TRUE(alive(failed));
  harness.step(0.2);
  EXPECT_FALSE(alive(failed));
  // Still three names at the end shows that the later updates did not play the sounds again.
  EXPECT_EQ(harness.probe().sound_names().size(), 3u);
}

TEST(StatusCallsTest, EachIdBuildsItsEffects)
{
  // Ids 29 and 30 raise the same single cloud, but only 30 adds 30 balls. The zero for 29 is thus
  // a real check that tells the two apart.
  const struct {
    int id;
    const char* entry;  // class entering the table, counted
    int entries;
    const char* texture;  // texture made at once, counted
    int elements;
  } cases[] = {
      {29, "efEffect::CBatPoison", 1, "ball_02", 0}, {30, "efEffect::CBatPoison", 1, "ball_02", 30},
      {32, "efEffect::CSmoke", 1, "ball_02", 30},    {395, "efEffect::CBatPoison", 1, "", 0},
      {34, "efEffect::CBatPoison", 1, "", 0},        {583, "efEffect::CBatPoison", 2, "", 0},
      {92, "efEffect::CBatPoison", 1, "", 0},        {363, "efEffect::CSmoke", 4, "bubble_00", 60},
      {31, "efEffect::CSmoke", 4, "bubble_00", 60},  {35, "", 0, "wind_00", 120},
      {37, "efEffect::CBatFailItem", 1, "", 0},      {364, "efEffect::CBatFailItem", 1, "", 0},
      {365, "efEffect::CBatBlind", 1, "", 0},        {38, "efEffect::CDowner", 1, "", 0},
      {357, "efEffect::CDowner", 1, "", 0},          {39, "efEffect::CDowner", 1, "", 0},
      {40, "efEffect::CDowner", 1, "", 0},           {391, "efEffect::CDowner", 1, "cross_01", 40},
  };
  for (const auto& c : cases) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = 3.0f;
    block.target = {4.0f, 0.0f, 0.0f};
    harness.spawn(c.id, block);
    harness.probe().settle();
    // A row with no class or texture name leaves out that half of the check.
    if (c.entry[0] != '\0') EXPECT_EQ(entries_of(harness.probe(), c.entry), c.entries) << c.id;
    if (c.texture[0] != '\0') EXPECT_EQ(count_of(harness.probe(), c.texture), c.elements) << c.id;
  }
}

// The order of the sounds is left open. The delays are compared exactly with 0, so both plays of a
// name start together.
TEST(StatusCallsTest, TheWhirlwindPlaysEachOfItsSoundsTwiceAtOnce)
{
  effect_harness harness;
  harness.spawn(35, EffectSpawnParam{});
  for (const char* name : {"ef073", "ef810", "ef098"}) EXPECT_EQ(sounds_named(harness, name), 2) << name;
  for (const auto& s : harness.probe().record().sounds) EXPECT_EQ(s.delay, 0.0) << s.name;
}

// This test reads rendered pixels, so it runs on the Direct3D fixture, which the other tests in
// the file do without.
class PoisonPixelsTest : public D3DFixture {};

TEST_F(PoisonPixelsTest, ThePoisonCloudFallsGreenOverTheUnit)
{
  effect_harness harness;
  // The frame without the effect is taken before the spawn. Comparing with it later leaves out
  // pixels the cloud did not touch.
  const std::vector<std::uint32_t> empty = harness.frame();
  EffectSpawnParam block;
  block.scale = 3.0f;
  harness.spawn(29, block);
  harness.step(0.0);
  // Twenty frames are a third of a second, enough for smoke to have fallen into view.
  for (int i = 0; i < 20; ++i) harness.step(1.0 / 60.0);
  const std::vector<std::uint32_t> frame = harness.frame();
  ASSERT_EQ(frame.size(), empty.size());
  const effect_harness::pixel_at unit = harness.screen_of(0.0f, 2.0f, 0.0f);
  int green = 0;
  // The search covers a square of 81 by 81 pixels around a point 2 above the origin. The square
  // may reach past the 320 by 180 frame, so the bounds check has to come before the index is used.
  for (int y = unit.y - 40; y <= unit.y + 40; ++y)
    for (int x = unit.x - 40; x <= unit.x + 40; ++x) {
      if (x < 0 || y < 0 || x >= 320 || y >= 180) continue;
      // Rows are stored one after another: x = 10, y = 2 is entry 2 * 320 + 10 = 650.
      const std::size_t at = std::size_t(y) * 320 + std::size_t(x);
      if (frame[at] == empty[at]) continue;
      // The colour is packed with red in bits 16 to 23, green in 8 to 15 and blue in the lowest
      // eight. A pixel counts as green only if green is above both others, so grey does not count.
      const int r = int((frame[at] >> 16) & 0xFFu), g = int((frame[at] >> 8) & 0xFFu), b = int(frame[at] & 0xFFu);
      green += g > r && g > b;
    }
  EXPECT_GT(green, 20);
}

}  // namespace
