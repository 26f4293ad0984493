// A floor generated from a seed, as the floor tool makes it, seen from above
// with everything a battle lays over it at once: the grid, a marker, a ray,
// the frame around a room, and the radar in the screen's corner.
#include <gtest/gtest.h>

#include <algorithm>

#include "backends/texture_stages.h"
#include "demo_archive.h"
#include "dungeon/grid_overlays.h"
#include "foundation/file_layer.h"
#include "overlay_view.h"

namespace tobiro::stratum {
namespace {

constexpr std::uint32_t seed[4] = {1, 2, 3, 4};
constexpr std::uint32_t marker_colour = 0xff00ff00u;
constexpr std::uint32_t ray_colour = 0xff0000ffu;
constexpr int east = 2;
constexpr int radar_cell_pixels = 8;

class SeededFloorDrawTest : public OverlayViewTest {
 protected:
  void SetUp() override
  {
    OverlayViewTest::SetUp();
    ASSERT_TRUE(build_with(holder_, {&advancers_, &drawers_},
                           [](ROGUE::CRogueMap& m) { ROGUE::CreateRogueMap(m, nullptr, seed); }));
  }
  // The pixel under a point given in cells, at a height.
  std::uint32_t pixel_at_cell(float x, float y, float height)
  {
    const world_point p = point_to_world_at_height({x, y}, height);
    return pixel_at(p.x, p.y, p.z);
  }
  // The brightest red of the pixels across a vertical line one pixel wide,
  // which may fall on two of them.
  int line_red_at_cell(float x, float y, float height)
  {
    const world_point w = point_to_world_at_height({x, y}, height);
    const D3DXVECTOR3 p = on_screen(w.x, w.y, w.z);
    int brightest = 0;
    for (int dx = -1; dx <= 1; ++dx) brightest = std::max(brightest, red(pixel(int(p.x) + dx, int(p.y))));
    return brightest;
  }
};

TEST_F(SeededFloorDrawTest, TheOverlaysAndTheRadarShowTogether)
{
  ASSERT_TRUE(mount_demo_archive());
  pak_search_t found;
  const std::u16string picture =
      resolve_localized_path(make_resource_path(resource_path_kinds, 17, u"battle\\waku02b"), nullptr);
  ASSERT_TRUE(pak_find(found, picture.c_str())) << "the frame's picture is packed where the game looks";

  const h_rect_t<int> room = floor().room_rect(0);
  ASSERT_GE(room.right - room.left, 8);
  ASSERT_LE(room.right - room.left, 12);
  ASSERT_GE(room.bottom - room.top, 6);
  // The room sits left of the middle, clear of the radar in the lower right.
  const world_point centre = point_to_world(rect_center(room));
  look_down_at(centre.x + 22.0f, centre.z, 90.0f);

  const auto grid = floor().get_grid_line();
  const horizontal_t<int> marked{room.left + 2, room.top + 3};
  const auto marker = floor().get_grid_pts({marked}, marker_colour);
  const horizontal_t<int> ray_start{room.left + 2, room.top + 2};
  const auto ray = floor().get_grid_ray(ray_start, east, ray_colour);
  const auto frame = floor().get_grid_enclosed(room);
  floor().enter_room(0);
  draw_overlays();
  SetModulateStage(dev(), 0, D3DTA_DIFFUSE);
  floor().map().draw_radar(float(radar_cell_pixels), 0);

  // A grid line on the edge between two inner cells; the cells stay clear.
  const float inner_y = float(room.top) + 4.0f;
  EXPECT_GE(line_red_at_cell(float(room.left) + 3.5f, inner_y, 0.2f), 90);
  EXPECT_EQ(pixel_at_cell(float(room.left) + 3.0f, inner_y, 0.2f), 0xff000000u);

  // The marker's square, inset in its cell, and the ray's squares on the
  // cells east of its start (the frame's glow tints those near the wall).
  const std::uint32_t marked_side = pixel_at_cell(float(marked.x), float(marked.y) + 0.4f, 0.2f);
  EXPECT_GE(green(marked_side), 150);
  EXPECT_EQ(red(marked_side) + blue(marked_side), 0);
  for (int x = ray_start.x + 1; x < room.right - 3; ++x) {
    const std::uint32_t ray_side = pixel_at_cell(float(x), float(ray_start.y) + 0.4f, 0.2f);
    EXPECT_GE(blue(ray_side), 150) << x;
    EXPECT_EQ(red(ray_side) + green(ray_side), 0) << x;
  }
  EXPECT_EQ(pixel_at_cell(float(ray_start.x), float(ray_start.y) + 0.4f, 0.2f), 0xff000000u)
      << "the ray's start is not marked";

  // The frame's solid band stands over the room's west edge in the
  // picture's cream, not as a bare white quad.
  const std::uint32_t band = pixel_at_cell(float(room.left) - 0.3f, inner_y, 2.0f);
  EXPECT_GE(red(band), 240);
  EXPECT_NEAR(blue(band), 210, 20);

  // The radar in the lower right, one texel a pixel: under the wall row
  // above the room, a grey strip under a white one, dimmed by the radar's
  // alpha, and nothing above them.
  ASSERT_EQ(floor().map().radar_drawn_width, float(floor().map().radar_texture->width));
  const int radar_left = 1280 - int(floor().map().radar_drawn_width);
  const int radar_top = 720 - int(floor().map().radar_drawn_height);
  const int x = radar_left + (room.left + 3) * radar_cell_pixels + 4;
  const int wall_bottom = radar_top + room.top * radar_cell_pixels;
  EXPECT_EQ(pixel(x, wall_bottom - 4), 0xff000000u);
  EXPECT_NEAR(blue(pixel(x, wall_bottom - 3)), 0x3e, 4);
  EXPECT_NEAR(blue(pixel(x, wall_bottom - 1)), 0x9c, 4);
}

}  // namespace
}  // namespace tobiro::stratum
