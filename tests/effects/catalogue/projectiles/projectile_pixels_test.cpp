// What a player sees of a thrown arrow: halfway through its flight it is
// drawn between the user and the target, not at either end.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "backends/d3d_fixture.h"
#include "backends/d3d_object.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_table.h"
#include "effects/kit/effect_harness.h"
#include "support/program_files.h"

using tobiro::effects::clear_all_effects;

namespace {

using effect_kit::effect_harness;

class ProjectilePixelsTest : public D3DFixture {
 protected:
  // The effects are cleared while the device objects still exist, those are released next, and the
  // base fixture comes down last.
  void TearDown() override
  {
    clear_all_effects();
    D3DObject::ReleaseAll();
    D3DFixture::TearDown();
  }
};

// Adds the red, green and blue bytes, giving 0 to 765, and leaves alpha out.
int light(std::uint32_t c) { return int((c >> 16) & 0xFFu) + int((c >> 8) & 0xFFu) + int(c & 0xFFu); }

TEST_F(ProjectilePixelsTest, HalfwayThroughItsFlightTheArrowIsDrawnBetweenUserAndTarget)
{
  write_program_file("mesh/obj/arrow01.x",
                     temp_folder::read(std::filesystem::path(DEMO_MESH_DIR) / "obj" / "arrow01.x"));
  effect_harness harness;
  const std::vector<std::uint32_t> empty = harness.frame();
  tobiro::effects::EffectSpawnParam block;
  block.position = {-8.0f, 1.0f, 0.0f};
  block.target = {8.0f, 1.0f, 0.0f};
  block.set_value(1.0f);
  harness.spawn(19, block);
  harness.step(0.0);
  // The value of 1 is the flight time in seconds, so this step puts the arrow at its halfway
  // point.
  harness.step(0.5);
  const std::vector<std::uint32_t> frame = harness.frame();
  const effect_harness::pixel_at user = harness.screen_of(-8.0f, 1.0f, 0.0f);
  const effect_harness::pixel_at target = harness.screen_of(8.0f, 1.0f, 0.0f);

  int drawn = 0, outside = 0;
  long sum_x = 0;
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 320; ++x) {
      const std::size_t i = std::size_t(y) * 320 + std::size_t(x);
      // The difference counts in both directions, since the arrow may be darker than the
      // background; changes up to 30 of 765 are ignored.
      if (std::abs(light(frame[i]) - light(empty[i])) <= 30) continue;
      ++drawn;
      sum_x += x;
      outside += x <= user.x || x >= target.x ? 1 : 0;
    }
  // This also guards the division by drawn below.
  ASSERT_GT(drawn, 10);
  EXPECT_EQ(outside, 0);
  // With the user at column 100 and the target at 220 a third is 40, so the mean column must lie
  // between 140 and 180.
  const int third = (target.x - user.x) / 3;
  EXPECT_GT(sum_x / drawn, user.x + third) << "well away from the user";
  EXPECT_LT(sum_x / drawn, target.x - third) << "and from the target";
}

}  // namespace
