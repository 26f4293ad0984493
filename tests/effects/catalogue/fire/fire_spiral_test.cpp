// The fire spiral's timeline at either speed, the rings of flames after the
// fast spiral, the wind slashes' elements and the two-phase size track.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/billboard.h"
#include "effects/catalogue/common/fire_burning.h"
#include "effects/catalogue/fire/fire_spiral.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_table.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

using tobiro::effects::CEffect;
using tobiro::effects::effect_table;

namespace {

using effect_kit::count_of;
using effect_kit::effect_harness;

// The start delays of the live flames.
std::vector<double> fire_delays()
{
  std::vector<double> delays;
  for (CEffect* e : effect_table().entries)
    if (dynamic_cast<efEffect::CFire*>(e) != nullptr) delays.push_back(-e->time);
  return delays;
}

// Returns the delay of the first recorded sound of that name, or -1 if there is none. No expected
// delay is negative, so a missing sound fails the comparison instead of passing as a sound played
// at once.
double sound_delay(effect_harness& harness, const std::string& name)
{
  for (const auto& s : harness.probe().record().sounds)
    if (s.name == name) return s.delay;
  return -1.0;
}

TEST(FireSpiralTest, TheSpiralClosesInItsCentreFlamesAtTwoSecondsOverItsSpeed)
{
  struct row {
    int id;
    double closes;
  };
  // The two ids run the same timeline at speeds 1 and 2, so the closing moment is 2.0 / 1 and 2.0
  // / 2 seconds.
  for (const row r : {row{428, 2.0}, row{681, 1.0}}) {
    effect_harness harness;
    harness.spawn(r.id, {});
    const std::vector<double> delays = fire_delays();
    // This has to be an assertion that stops the test: the next line dereferences the largest
    // element, which an empty list does not have.
    ASSERT_EQ(delays.size(), 102u) << r.id << ": 51 pairs";
    EXPECT_NEAR(*std::max_element(delays.begin(), delays.end()), r.closes, 1e-9) << r.id;
    EXPECT_NEAR(sound_delay(harness, "ef929b"), r.closes, 1e-9) << r.id << ": the closing sounds with it";
  }
}

TEST(FireSpiralTest, TheRingsOfFlamesBeginAtOneAndAThirdSecondsTheMiddleOneTurnedAnEighthOfAHalfTurn)
{
  effect_harness harness;
  harness.spawn(682, {});
  int ring_flames = 0;
  double first = 10.0;
  for (CEffect* e : effect_table().entries) {
    auto* fire = dynamic_cast<efEffect::CFire*>(e);
    // The fast spiral's own flames wait at most 1.0 s, so anything later belongs to the rings. The
    // slack keeps the closing flames, which sit right on the limit, out of the count.
    if (fire == nullptr || -e->time <= 1.0 + 1e-9) continue;
    ++ring_flames;
    first = std::min(first, -e->time);
    const D3DXVECTOR3& p = fire->fire.position;
    // The angle is measured in units of pi / 8. Flames a quarter of a half turn apart fall on even
    // values, and a ring turned by one unit falls on odd ones.
    const double eighths = std::atan2(p.z, p.x) / (3.14159265 / 8);
    const bool middle = std::fabs(-e->time - 1.5) < 1e-9;
    // The remainder by 2 is 0 for even values and 1 or -1 for odd ones, hence the absolute value.
    // A flame at 3 pi / 8 gives 3, whose remainder is -1, and counts as turned.
    EXPECT_NEAR(std::fabs(std::remainder(eighths, 2.0)), middle ? 1.0 : 0.0, 1e-4) << -e->time;
  }
  EXPECT_EQ(ring_flames, 24);
  EXPECT_NEAR(first, 1.35, 1e-9);
}

TEST(FireSpiralTest, ASlashIsThreeElementsOrTwoWithoutAFlash)
{
  struct row {
    int count;
    float flash;
    int elements;
  };
  // Each slash has three elements, or two when the flash size is 0: 3 x 3 = 9, 5 x 3 = 15 and 3 x
  // 2 = 6. A count of zero or below makes nothing.
  for (const row r : {row{3, 3.2f, 9}, row{5, 3.2f, 15}, row{3, 0.0f, 6}, row{0, 3.2f, 0}, row{-2, 3.2f, 0}}) {
    effect_harness harness;
    efEffect::spawn_wind_slash({0, 0, 0}, 0xC8C85032u, 2.0f, r.count, r.flash);
    EXPECT_EQ(count_of(harness.probe(), "wind_00"), r.elements) << r.count << " " << r.flash;
  }
  effect_harness harness;
  harness.spawn(443, {});
  int quads = 0;
  for (const auto& e : harness.probe().record().elements) quads += e.primitive && e.texture == "wind_00" ? 1 : 0;
  EXPECT_EQ(quads, 9);
}

TEST(FireSpiralTest, TheTwoPhaseSizeReachesItsMiddleWithinTheSplitThenMovesOnToTheEnd)
{
  struct row {
    double time;
    float expected;
  };
  const float start[2] = {1.0f, 1.0f};
  const float middle[2] = {3.0f, 3.0f};
  // The first number is the fraction of the time given to the first phase and the second is the
  // final size for both axes. Here the split falls at 0.2 x 0.6 = 0.12 s.
  const float split_end[2] = {0.2f, 5.0f};
  // At 0.06 s the first phase is half done, between 1 and 3, which gives 2. At 0.36 s the second
  // is half done, since 0.24 of its 0.48 s have passed, which gives 4 between 3 and 5.
  for (const row r : {row{0.0, 1.0f}, row{0.06, 2.0f}, row{0.12, 3.0f}, row{0.36, 4.0f}, row{0.6, 5.0f}}) {
    float out[2] = {};
    EXPECT_TRUE(efEffect::tween_size_two_phase(out, start, r.time, 0.6, ease_linear, middle, split_end));
    EXPECT_NEAR(out[0], r.expected, 1e-5) << r.time;
    EXPECT_NEAR(out[1], r.expected, 1e-5) << r.time;
  }
}

}  // namespace
