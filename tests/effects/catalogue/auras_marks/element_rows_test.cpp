// Every element's strike of the rows, reached by its ids, and the
// resonance's impact: what each puts up and sounds, the row's later strikes
// starting late, and no stand-in left for any of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/catalogue/auras_marks/element_rows.h"
#include "effects/catalogue/common/fire_burning.h"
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
using effect_kit::entries_of;
using effect_kit::live_of;

// The const_cast is there only to reach the probe through a const harness; the sound list is read,
// not changed. Delays are ignored, so a sound queued for later counts as played.
bool played(const effect_harness& h, const std::string& name)
{
  const auto& sounds = const_cast<effect_harness&>(h).probe().record().sounds;
  return std::any_of(sounds.begin(), sounds.end(), [&](const auto& s) { return s.name == name; });
}

TEST(ElementStrikeTest, EachElementsFirstLevelPutsUpItsStrikeAndSoundsInsteadOfTheStandIn)
{
  const struct {
    int id;
    const char* made;  // a class that enters the table or a texture shown
    std::vector<std::string> sounds;
  } cases[] = {
      {638, "efEffect::CFire", {"ef063", "ef064"}},
      {612, "ball_03", {"ef105"}},
      {650, "efEffect::CWindSonic", {"ef933", "ef810"}},
      {644, "circle_11", {"ef153", "ef931"}},
      {641, "ball_02", {"ef376", "ef051"}},
      {647, "efEffect::CCrush", {"ef060", "ef061"}},
  };
  for (const auto& c : cases) {
    effect_harness harness;
    tobiro::effects::EffectSpawnParam block;
    block.scale = 6.0f;
    harness.spawn(c.id, block);
    harness.probe().settle();
    EXPECT_EQ(live_of<stand_in_effect_t>(), 0) << c.id;
    // The name may be a class or a texture, so it is looked up as both and the counts are added;
    // the lookup that does not apply adds nothing.
    EXPECT_GT(entries_of(harness.probe(), c.made) + count_of(harness.probe(), c.made), 0) << c.id << " " << c.made;
    for (const std::string& s : c.sounds) EXPECT_TRUE(played(harness, s)) << c.id << " " << s;
  }
}

// A reach of 3 gives 7 flames: one in the middle and three pairs outwards. A pair waits 0.18 s
// longer than the one inside it, so the outermost starts at -0.54.
TEST(ElementStrikeTest, TheRowsOuterFlamesStartLateAndSmaller)
{
  effect_harness harness;
  efEffect::spawn_element_row({0, 0, 0}, 1, 6.0f, 3);
  std::vector<double> starts;
  std::vector<float> sizes;
  for (CEffect* e : effect_table().entries)
    if (auto* fire = dynamic_cast<efEffect::CFire*>(e)) {
      starts.push_back(fire->time);
      sizes.push_back(fire->fire.smoke_size);
    }
  std::sort(starts.begin(), starts.end());
  // The doubles are compared exactly, so even reordering the arithmetic behind the delays can fail
  // this line.
  EXPECT_EQ(starts, (std::vector<double>{-0.54, -0.54, -0.36, -0.36, -0.18, -0.18, 0.0}));
  // For size 6 the largest flame is 0.8 * 6 + 0.1 = 4.9 and the smallest, with the factor 0.7, is
  // 3.46. Sizes in between are not checked.
  EXPECT_FLOAT_EQ(*std::max_element(sizes.begin(), sizes.end()), 0.8f * 6.0f + 0.1f);
  EXPECT_FLOAT_EQ(*std::min_element(sizes.begin(), sizes.end()), 0.8f * 0.7f * 6.0f + 0.1f);
}

TEST(ResonanceHitTest, TwoImpactsAFifteenthApartEachATenthAfterItsDelay)
{
  effect_harness harness;
  tobiro::effects::EffectSpawnParam block;
  block.scale = 2.0f;
  harness.spawn(586, block);
  harness.probe().settle();
  EXPECT_EQ(live_of<stand_in_effect_t>(), 0);
  EXPECT_EQ(count_of(harness.probe(), "hit1"), 4);
  std::vector<double> hit_delays;
  for (const auto& s : harness.probe().record().sounds)
    if (s.name == "ef044") hit_delays.push_back(s.delay);
  std::sort(hit_delays.begin(), hit_delays.end());
  // This has to stop the test on a mismatch, since the next lines index both entries. The two hits
  // sound at 0.1 and 0.25 s, which is 0.15 s apart.
  ASSERT_EQ(hit_delays.size(), 2u);
  EXPECT_NEAR(hit_delays[0], 0.1, 1e-6);
  EXPECT_NEAR(hit_delays[1], 0.25, 1e-6);
  std::vector<double> flash_starts;
  for (const auto& e : harness.probe().record().elements)
    if (e.texture == "hit1") flash_starts.push_back(e.start_time);
  std::sort(flash_starts.begin(), flash_starts.end());
  EXPECT_EQ(flash_starts.size(), 4u);
  // Start times are negative waits, unlike the positive sound delays. Sorted upwards, the front is
  // therefore the last flash to show, after 0.3 s, and the back is the first, after 0.1 s.
  EXPECT_NEAR(flash_starts.front(), -0.3, 1e-6);
  EXPECT_NEAR(flash_starts.back(), -0.1, 1e-6);
}

}  // namespace
