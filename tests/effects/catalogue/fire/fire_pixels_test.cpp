// What a player sees of a fire burst: at its peak the lit pixels lean to
// red, and once everything has run out the scene is as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "backends/d3d_fixture.h"
#include "effects/effect.h"
#include "effects/effect_spawn_param.h"
#include "effects/kit/effect_harness.h"

using tobiro::effects::CEffect;
using tobiro::effects::kRegisterAppendIfLow;

namespace {

using effect_kit::effect_harness;

class FirePixelsTest : public D3DFixture {};

TEST_F(FirePixelsTest, AtItsPeakTheFireBurstsLitPixelsAreRedDominantAndAfterItsEndTheSceneIsEmpty)
{
  effect_harness harness;
  const std::vector<std::uint32_t> empty = harness.frame();
  tobiro::effects::EffectSpawnParam block;
  block.position = {0.0f, 6.0f, 0.0f};
  block.scale = 1.5f;
  block.set_value(0.5f);  // straight down
  CEffect* burst = harness.spawn(122, block);
  ASSERT_NE(burst, nullptr);
  burst->Register(kRegisterAppendIfLow);
  harness.step(0.0);
  for (int i = 0; i < 15; ++i) harness.step(1.0 / 30.0);
  const std::vector<std::uint32_t> frame = harness.frame();
  ASSERT_EQ(frame.size(), empty.size());
  long lit = 0, red = 0, blue = 0;
  const auto light = [](std::uint32_t c) { return int((c >> 16) & 0xFFu) + int((c >> 8) & 0xFFu) + int(c & 0xFFu); };
  for (std::size_t i = 0; i < frame.size(); ++i) {
    if (light(frame[i]) <= light(empty[i]) + 30) continue;
    ++lit;
    red += int((frame[i] >> 16) & 0xFFu);
    blue += int(frame[i] & 0xFFu);
  }
  ASSERT_GT(lit, 100);
  EXPECT_GT(red, blue);
  EXPECT_LT(harness.run_until_idle(1.0 / 30.0, 10.0), 10.0);
  harness.step(1.0 / 30.0);
  EXPECT_EQ(harness.frame(), empty);
}

}  // namespace
