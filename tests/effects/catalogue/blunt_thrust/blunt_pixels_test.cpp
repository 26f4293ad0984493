// What a player sees of a ground shock: a tenth of a second in, a ring lies
// on the ground around the target, lit on both sides of it and wider than
// it is tall, as a flat ring seen from above at a slant.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "backends/d3d_fixture.h"
#include "effects/effect_spawn_param.h"
#include "effects/kit/effect_harness.h"

namespace {

using effect_kit::effect_harness;

class BluntPixelsTest : public D3DFixture {};

int light(std::uint32_t c) { return int((c >> 16) & 0xFFu) + int((c >> 8) & 0xFFu) + int(c & 0xFFu); }

TEST_F(BluntPixelsTest, AGroundShockLightsARingOnTheGroundAroundTheTarget)
{
  effect_harness harness;
  const std::vector<std::uint32_t> empty = harness.frame();
  tobiro::effects::EffectSpawnParam block;
  block.scale = 4.0f;
  harness.spawn(552, block);
  harness.step(0.0);
  harness.step(0.1);
  const std::vector<std::uint32_t> frame = harness.frame();
  const effect_harness::pixel_at target = harness.screen_of(0.0f, 0.0f, 0.0f);

  int lit = 0, left = 0, right = 0, above = 0, below = 0;
  int min_x = 320, max_x = -1, min_y = 180, max_y = -1;
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 320; ++x) {
      const std::size_t i = std::size_t(y) * 320 + std::size_t(x);
      if (light(frame[i]) <= light(empty[i]) + 30) continue;
      ++lit;
      left += x < target.x - 3 ? 1 : 0;
      right += x > target.x + 3 ? 1 : 0;
      above += y < target.y - 1 ? 1 : 0;
      below += y > target.y + 1 ? 1 : 0;
      min_x = std::min(min_x, x);
      max_x = std::max(max_x, x);
      min_y = std::min(min_y, y);
      max_y = std::max(max_y, y);
    }
  ASSERT_GT(lit, 50);
  EXPECT_GT(left, 10);
  EXPECT_GT(right, 10);
  EXPECT_GT(above, 5);
  EXPECT_GT(below, 5);
  EXPECT_LT(std::abs((min_x + max_x) / 2 - target.x), 6) << "centred on the target";
  EXPECT_GT(max_x - min_x, max_y - min_y) << "lying flat on the ground";
}

}  // namespace
