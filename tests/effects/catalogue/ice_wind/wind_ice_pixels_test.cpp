// What a player sees of a blizzard at its height: the lit pixels around the
// storm lean to blue.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "backends/d3d_fixture.h"
#include "effects/effect_spawn_param.h"
#include "effects/kit/effect_harness.h"

namespace {

using effect_kit::effect_harness;

class WindIcePixelsTest : public D3DFixture {};

TEST_F(WindIcePixelsTest, AtItsPeakTheBlizzardsLitPixelsAreBlueDominant)
{
  effect_harness harness;
  // Taken before the spawn, so that each later pixel can be compared with the same pixel of the
  // bare background.
  const std::vector<std::uint32_t> empty = harness.frame();
  tobiro::effects::EffectSpawnParam block;
  block.position = {0.0f, 1.0f, 0.0f};
  block.scale = 0.5f;
  harness.spawn(683, block);
  harness.step(0.0);
  for (int i = 0; i < 30; ++i) harness.step(1.0 / 30.0);
  const std::vector<std::uint32_t> frame = harness.frame();
  ASSERT_EQ(frame.size(), empty.size());
  long lit = 0, red = 0, blue = 0;
  const auto light = [](std::uint32_t c) { return int((c >> 16) & 0xFFu) + int((c >> 8) & 0xFFu) + int(c & 0xFFu); };
  for (std::size_t i = 0; i < frame.size(); ++i) {
    // A pixel counts as lit only when its three channels together rise by more than 30. One that
    // summed to 90 in the empty frame needs at least 121.
    if (light(frame[i]) <= light(empty[i]) + 30) continue;
    ++lit;
    red += int((frame[i] >> 16) & 0xFFu);
    blue += int(frame[i] & 0xFFu);
  }
  // Keeps the colour comparison from resting on a handful of stray pixels.
  ASSERT_GT(lit, 100);
  EXPECT_GT(blue, red);
}

}  // namespace
