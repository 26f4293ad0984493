// The petal emitter: ten petals per hundredth of a second up to the count
// and not one more, and the falling paths' ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "effects/catalogue/common/falling_petals.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

namespace {

using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::live_of;

// Checks the petal emitter's budget against different step sequences, then calls the path and size
// tweens directly at chosen times. The emitter runs in a fresh harness for each case and is judged
// by the petals recorded and by whether it is still alive. The tweens need no harness: they write
// their result into the array passed first.
TEST(PetalEmitterTest, TenPetalsPerHundredthUntilTheCountEvenInOneLongStep)
{
  const struct {
    std::vector<double> steps;
    int petals;
    bool alive;
  } cases[] = {{{0.0}, 0, true}, {{0.0, 0.025}, 20, true}, {{0.0, 0.5}, 45, false}, {{0.0, 0.03, 0.03}, 45, false}};
  // A step of 0.025 s crosses two hundredths and gives 20 petals. One of 0.5 s would give 500 but
  // stops at 45, and two of 0.03 s give 30 and then the last 15. Reaching the count also ends the
  // emitter.
  for (const auto& c : cases) {
    effect_harness harness;
    new efEffect::CSakura(u"sakura", {0, 5, 0}, 0xF0C86496u, 14.4f, 45, 0.0f, 5, true, 1.5, 0.0, 0.4f);
    for (const double dt : c.steps) harness.step(dt);
    harness.probe().settle();
    EXPECT_EQ(count_of(harness.probe(), "sakura"), c.petals) << c.steps.size() << " " << c.steps.back();
    EXPECT_EQ(live_of<efEffect::CSakura>(), c.alive ? 1 : 0) << c.steps.back();
  }
}

TEST(PetalEmitterTest, ThePathsEndOnTheGroundPointAndTheThreeStageSizeComesBackAtRest)
{
  const float start[3] = {0.0f, 5.0f, 0.0f}, mid[3] = {4.0f, 8.0f, 2.0f}, end[3] = {6.0f, 0.0f, 3.0f};
  // The tween's parameter has a function pointer type but carries a plain number here. It must
  // never be called.
  const auto seed = reinterpret_cast<float (*)(double)>(static_cast<std::uintptr_t>(25));
  // Only x sways. For the three-stage path the sway stands still from 0.6 of the lifetime on: 0.3
  // * sin(4 * 1.45) is about -0.139, so x rests near 5.861 at 1.5 s. The two-stage path sways to
  // its end at 2.0 s.
  const float sway_at = [](double w) { return 0.3f * std::sin(4.0f * (0.25f + float(w))); }(0.6 * 2.0);
  float out[3];
  efEffect::tween_three_stage(out, start, 1.5, 2.0, seed, mid, end);
  EXPECT_NEAR(out[0], end[0] + sway_at, 1e-5f);
  EXPECT_FLOAT_EQ(out[1], end[1]);
  EXPECT_FLOAT_EQ(out[2], end[2]);
  efEffect::tween_two_stage(out, start, 2.0, 2.0, seed, mid, end);
  EXPECT_FLOAT_EQ(out[1], end[1]);
  EXPECT_NEAR(out[0], end[0] + 0.3f * std::sin(4.0f * (0.25f + 2.0f)), 1e-5f);
  // The starting angle is a quarter turn, which makes the width 0 early on; by 1.5 of 2.0 s the
  // full width is back.
  const float size[2] = {1.0f, 1.0f}, flat[2] = {0.0f, 1.0f}, turn[2] = {3.14159265f / 2.0f, 8.0f};
  float s[2];
  efEffect::tween_size_three_stage(s, size, 0.1, 2.0, nullptr, flat, turn);
  EXPECT_NEAR(s[0], 0.0f, 1e-6f) << "edge-on at its starting angle";
  efEffect::tween_size_three_stage(s, size, 1.5, 2.0, nullptr, flat, turn);
  EXPECT_FLOAT_EQ(s[0], 1.0f) << "at rest it lies as it started";
}

}  // namespace
