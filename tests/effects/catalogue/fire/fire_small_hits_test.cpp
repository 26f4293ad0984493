// The fireball and the shots that throw it: when it ends, the puffs it
// drops per step, the colour sets of the shot variants and when the flames
// at the target catch; and the stacked blue chime hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "effects/catalogue/common/fire_burning.h"
#include "effects/catalogue/fire/fire_small_hits.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_table.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

using tobiro::effects::CEffect;
using tobiro::effects::effect_table;

namespace {

using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::entries_of;
using effect_kit::live_of;
using tobiro::effects::EffectSpawnParam;

// Builds a request for a shot at a target 10 units along x. The travel time goes in the request's
// general value, the slot these ids read it from.
EffectSpawnParam shot(float travel_time, float scale, int variant)
{
  EffectSpawnParam block;
  block.target = {10, 0, 0};
  block.scale = scale;
  block.variant = variant;
  block.set_value(travel_time);
  return block;
}

// The longest start delay among the live flames, and how many there are.
std::pair<double, int> fire_delays()
{
  double longest = 0.0;
  int n = 0;
  for (CEffect* e : effect_table().entries)
    if (dynamic_cast<efEffect::CFire*>(e) != nullptr) {
      // An effect that is still waiting holds its delay as a negative time, so the sign is turned.
      // Flames already burning have a time of 0 or more and cannot raise the maximum above its
      // initial 0.
      longest = std::max(longest, -e->time);
      ++n;
    }
  return {longest, n};
}

TEST(FireSmallHitsTest, AFireballWithNoTravelTimeEndsAtOnceAndItsFlamesCatchAtOnce)
{
  for (const int id : {78, 79, 674})
    for (const float travel : {0.0f, 0.5f}) {
      effect_harness harness;
      harness.spawn(id, shot(travel, 1.0f, 1));
      // The delays are read before any step, since every step would shorten them. For a travel
      // time of 0.5 s the last flames must be waiting 0.8 s.
      const auto [longest, flames] = fire_delays();
      EXPECT_EQ(flames, 5) << id;
      EXPECT_NEAR(longest, travel + 0.3, 1e-9) << id << " " << travel << ": the last flames catch at T + 0.3";
      harness.step(0.0);
      // With no travel time the fireball is gone after its first update, while one of 0.5 s is
      // still in flight.
      EXPECT_EQ(live_of<efEffect::CFireball>(), travel > 0.0f ? 1 : 0) << id << " " << travel;
    }
}

TEST(FireSmallHitsTest, AFireballDropsOnePuffPerFortiethCrossedAndNoneInItsFirstUpdate)
{
  effect_harness harness;
  new efEffect::CFireball({0, 0, 0}, {10, 0, 0}, 0xC8C85032u, 1.0, 2.0f);
  harness.step(0.0);
  // The ball and its puffs share one texture, so the count after the first update is the baseline
  // that the later counts are measured from.
  const int ball = count_of(harness.probe(), "smoke");
  EXPECT_EQ(ball, 1) << "only the ball itself";
  harness.step(0.025);
  EXPECT_EQ(count_of(harness.probe(), "smoke"), ball + 1);
  // A frame of 0.1 s crosses four marks of 0.025 s. Added to the one puff already dropped, that
  // makes five, so a long frame loses none.
  harness.step(0.1);
  EXPECT_EQ(count_of(harness.probe(), "smoke"), ball + 5);
}

TEST(FireSmallHitsTest, TheShotVariantsChooseTheirColourSetAndAScaleOfZeroIsThree)
{
  struct row {
    int variant;
    float scale;
    uint32_t ball;
    float size;
  };
  // Variants 1, 4, 5 and 7 each have a colour of their own, while 3 and -1 share the same white
  // one. The row with scale 0 checks the replacement size of 3.
  for (const row r :
       {row{1, 2.0f, 0xC8C85032u, 2.0f}, row{4, 2.0f, 0x96969632u, 2.0f}, row{5, 2.0f, 0x96C86496u, 2.0f},
        row{7, 2.0f, 0x966464C8u, 2.0f}, row{3, 0.0f, 0x96FFFFFFu, 3.0f}, row{-1, 1.0f, 0x96FFFFFFu, 1.0f}}) {
    effect_harness harness;
    harness.spawn(674, shot(1.0f, r.scale, r.variant));
    efEffect::CFireball* ball = nullptr;
    for (CEffect* e : effect_table().entries)
      if (auto* b = dynamic_cast<efEffect::CFireball*>(e)) ball = b;
    ASSERT_NE(ball, nullptr) << r.variant;
    EXPECT_EQ(ball->color, r.ball) << r.variant;
    EXPECT_EQ(ball->size, r.size) << r.variant;
  }
}

TEST(FireSmallHitsTest, TheChimeIdStacksFiveBlueHitsThenOneSpinningHit)
{
  effect_harness harness;
  harness.spawn(430, {});
  int chimes = 0;
  // The sounds are recorded during the spawn itself, before any step, so the stacked hits show up
  // as five equal entries.
  for (const auto& s : harness.probe().record().sounds) chimes += s.name == "ef014" ? 1 : 0;
  EXPECT_EQ(chimes, 5);
  harness.step(0.0);
  EXPECT_EQ(entries_of(harness.probe(), "efEffect::CRotateHit"), 1);
  harness.spawn(80, {});
  // The probe still holds everything from id 430, so a total of 1 means the heart came from id 80
  // alone.
  EXPECT_EQ(count_of(harness.probe(), "heart_01"), 1);
}

}  // namespace
