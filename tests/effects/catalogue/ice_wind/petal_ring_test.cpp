// The petal ring by its id: a spinning blow and eight petal emitters
// stacked and started one after another.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/catalogue/common/falling_petals.h"
#include "effects/catalogue/blade/rotate_blow.h"
#include "effects/effect_table.h"
#include "effects/stand_in_effect.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

using tobiro::effects::CEffect;
using tobiro::effects::effect_table;
using tobiro::effects::stand_in_effect_t;

namespace {

using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::live_of;

TEST(PetalRingTest, RingsABlowAndEightStackedEmittersStartedOneAfterAnother)
{
  effect_harness harness;
  tobiro::effects::EffectSpawnParam block;
  block.position = {0.0f, 10.0f, 0.0f};
  harness.spawn(588, block);
  EXPECT_EQ(live_of<stand_in_effect_t>(), 0);
  EXPECT_EQ(live_of<efEffect::CRotateBlow>(), 1);
  // Pairs compare by time first and by ground height second. A delayed emitter holds a negative
  // time, so after the sort the front is the one that starts last and the back the one that starts
  // at once.
  std::vector<std::pair<double, float>> emitters;  // (time, ground)
  for (CEffect* e : effect_table().entries)
    if (auto* s = dynamic_cast<efEffect::CSakura*>(e)) emitters.emplace_back(s->time, s->ground_height);
  // Stops the test before front() and back(), which must not be called on an empty vector.
  ASSERT_EQ(emitters.size(), 8u);
  std::sort(emitters.begin(), emitters.end());
  // Eight emitters leave seven gaps, so even spacing would be 0.07 s in time and 0.9 in height: 7
  // * 0.07 = 0.49 and 7 * 0.9 = 6.3.
  EXPECT_NEAR(emitters.front().first, -0.49, 1e-9);
  EXPECT_NEAR(emitters.front().second, 10.0f + 6.3f - 6.0f, 1e-4f) << "the last emitter is the highest";
  EXPECT_EQ(emitters.back().first, 0.0);
  EXPECT_FLOAT_EQ(emitters.back().second, 4.0f);
  const std::vector<std::string> sounds = harness.probe().sound_names();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ef810"), 2);
  harness.run_until_idle(0.05);
  // Counted only once everything has run out, because delayed emitters are still waiting right
  // after the spawn.
  EXPECT_EQ(count_of(harness.probe(), "sakura"), 8 * 40);
}

}  // namespace
