// What a player sees of a slash hit: early in its life a bright streak lies
// along the slash's angle beside the target, coming from the side the slash
// starts on, and a negative mirror flips it left to right.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "backends/d3d_fixture.h"
#include "effects/effect_spawn_param.h"
#include "effects/kit/effect_harness.h"

namespace {

using effect_kit::effect_harness;

class BladePixelsTest : public D3DFixture {};

struct streak_shape {
  int pixels = 0;
  double mean_x = 0.0, mean_y = 0.0;  // from the target, y down the screen
  double covariance = 0.0;            // of x and y: negative for a rising line
};

// The pixels brighter than the empty scene around the target.
streak_shape shape_of(const std::vector<std::uint32_t>& frame, const std::vector<std::uint32_t>& empty, int cx, int cy)
{
  std::vector<std::pair<int, int>> lit;
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 320; ++x) {
      const std::size_t i = std::size_t(y) * 320 + std::size_t(x);
      const auto light = [](std::uint32_t c) {
        return int((c >> 16) & 0xFFu) + int((c >> 8) & 0xFFu) + int(c & 0xFFu);
      };
      if (light(frame[i]) > light(empty[i]) + 30) lit.emplace_back(x - cx, y - cy);
    }
  streak_shape s;
  s.pixels = int(lit.size());
  if (lit.empty()) return s;
  for (const auto& [x, y] : lit) {
    s.mean_x += x;
    s.mean_y += y;
  }
  s.mean_x /= double(lit.size());
  s.mean_y /= double(lit.size());
  for (const auto& [x, y] : lit) s.covariance += (x - s.mean_x) * (y - s.mean_y);
  s.covariance /= double(lit.size());
  return s;
}

TEST_F(BladePixelsTest, AnEarlySlashIsABrightStreakAlongItsAngleAndTheMirrorFlipsIt)
{
  for (const float mirror : {0.0f, -1.0f}) {
    effect_harness harness;
    const std::vector<std::uint32_t> empty = harness.frame();
    tobiro::effects::EffectSpawnParam block;
    block.position = {0.0f, 1.0f, 0.0f};
    block.scale = 4.0f;
    block.set_value(45.0f);
    block.mirror = mirror;
    harness.spawn(199, block);
    harness.step(0.0);
    harness.step(0.05);
    const effect_harness::pixel_at target = harness.screen_of(0.0f, 1.0f, 0.0f);
    const streak_shape streak = shape_of(harness.frame(), empty, target.x, target.y);
    ASSERT_GT(streak.pixels, 10) << mirror;
    EXPECT_GT(streak.mean_y, 0.0) << "the slash rises through the target from below, " << mirror;
    if (mirror == 0.0f) {
      EXPECT_LT(streak.mean_x, 0.0) << "45 degrees: from the lower left";
      EXPECT_LT(streak.covariance, 0.0) << "a line rising to the right";
    } else {
      EXPECT_GT(streak.mean_x, 0.0) << "mirrored: from the lower right";
      EXPECT_GT(streak.covariance, 0.0) << "a line rising to the left";
    }
  }
}

}  // namespace
