// What a player sees of the floor overlays: read back from the back buffer
// under a camera looking straight down on a 9 x 5 floor.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "demo_archive.h"
#include "drawn_tiles.h"
#include "dungeon/grid_overlays.h"
#include "overlay_view.h"
#include "shell/main_window.h"

namespace tobiro::stratum {
namespace {

struct xyz_vertex {
  float x, y, z;
  std::uint32_t colour;
};

class GridOverlayDrawTest : public OverlayViewTest {
 protected:
  void SetUp() override
  {
    OverlayViewTest::SetUp();
    ASSERT_TRUE(build_with(holder_, {&advancers_, &drawers_}, [](ROGUE::CRogueMap& m) {
      draw_tiles(m, {"#########", "#0000000#", "#0000000#", "#0000000#", "#########"});
    }));
  }

  // Cell centres on this floor: x = (gx - 4.5) * 5, z = (1.5 - gy) * 5.
  static float cell_x(int gx) { return (float(gx) - 4.5f) * 5.0f; }
  static float cell_z(int gy) { return (1.5f - float(gy)) * 5.0f; }

  // An opaque horizontal quad at height y that takes depth.
  void draw_roof(float x0, float z0, float x1, float z1, float y, std::uint32_t colour)
  {
    const xyz_vertex quad[] = {{x0, y, z0, colour}, {x0, y, z1, colour}, {x1, y, z0, colour}, {x1, y, z1, colour}};
    dev()->SetRenderState(D3DRS_ZENABLE, TRUE);
    dev()->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    dev()->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    dev()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(xyz_vertex));
  }
};

TEST_F(GridOverlayDrawTest, AMarkerBehindAWallShowsFaintly)
{
  const auto markers = floor().get_grid_pts({{2, 2}, {6, 2}}, 0xffffffffu);
  draw_roof(cell_x(6) - 3, cell_z(2) - 3, cell_x(6) + 3, cell_z(2) + 3, 5.0f, 0xff000080u);
  draw_overlays();
  // The middle of each marker's south side.
  const std::uint32_t open = pixel_at(cell_x(2), 0.2f, cell_z(2) - 2.0f);
  const std::uint32_t hidden = pixel_at(cell_x(6), 0.2f, cell_z(2) - 2.0f);
  EXPECT_GE(red(open), 180);
  EXPECT_GE(red(hidden), 40);
  EXPECT_LE(red(hidden), 90);
  EXPECT_GE(blue(hidden), 140);
  EXPECT_EQ(pixel_at(cell_x(2), 0.2f, cell_z(2)), 0xff000000u);  // the marker's middle stays clear
}

TEST_F(GridOverlayDrawTest, TheGridOutlinesTheOpenCells)
{
  const auto grid = floor().get_grid_line();
  draw_overlays();
  // One pixel wide and antialiased: the pixel nearest the line is at least
  // half covered.
  EXPECT_GE(red(pixel_at(cell_x(3) + 2.5f, 0.2f, cell_z(2))), 90);  // between two open cells
  EXPECT_GE(red(pixel_at(cell_x(1) - 2.5f, 0.2f, cell_z(1))), 90);  // the room's west side
  EXPECT_EQ(pixel_at(cell_x(3), 0.2f, cell_z(2)), 0xff000000u);
  EXPECT_EQ(pixel_at(cell_x(0), 0.2f, cell_z(0)), 0xff000000u);  // inside the wall
}

TEST_F(GridOverlayDrawTest, BoxesFillTheirCellsAndFadeWithThePulse)
{
  const auto box = floor().get_grid_box({{3, 2}});
  draw_overlays();
  const std::uint32_t lit = pixel_at(cell_x(3), 0.2f, cell_z(2));
  // 95 then 32 of 255 of the box's orange over black.
  EXPECT_NEAR(red(lit), 115, 6);
  EXPECT_EQ(blue(lit), 0);
  EXPECT_EQ(pixel_at(cell_x(3) + 2.2f, 0.2f, cell_z(2)), 0xff000000u);  // the box is inset

  inputter::state_t state;
  state.live = true;
  state.dt = 0.7853982;  // t = pi / 2: |cos t| = 0
  advancers_.advance_pass(state);
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  draw_overlays();
  EXPECT_EQ(pixel_at(cell_x(3), 0.2f, cell_z(2)), 0xff000000u);
}

TEST_F(GridOverlayDrawTest, OnlyStripsWithAPointInTheLetterBoxedScreenAreKept)
{
  // The top row lies in the bar above a letter-boxed screen.
  D3DXVECTOR3 top;
  const D3DXVECTOR3 corner(cell_x(1), 0.2f, cell_z(1) - 2.0f);
  D3DXVec3Project(&top, &corner, &render::view_state.viewport, nullptr, nullptr, &render::view_state.view_projection);
  const RECT saved = main_window::game_area.rect;
  main_window::game_area.rect = {0, LONG(top.y) + 10, 1280, 720};
  const auto markers = floor().get_grid_pts({{1, 1}, {1, 2}}, 0xffffffffu);
  drawers_.prepare_pass(draw::top_level_state());
  main_window::game_area.rect = saved;
  ASSERT_EQ(markers->visible().size(), 5u);
  EXPECT_FLOAT_EQ(markers->visible()[0].z, cell_z(2) - 2.0f);
}

TEST_F(GridOverlayDrawTest, TheFrameStandsAroundItsRectangle)
{
  ASSERT_TRUE(mount_demo_archive());
  const auto frame = floor().get_grid_enclosed({2, 1, 5, 4});
  draw_overlays();
  // The frame spans cells 1.3 to 4.7 across, 0.3 to 3.7 down; its picture
  // is solid along the edges only.
  const float left = cell_x(2) - 3.5f, right = cell_x(4) + 3.5f, middle_z = cell_z(2);
  EXPECT_GE(red(pixel_at(left + 0.2f, 2.0f, middle_z)), 200);
  EXPECT_GE(red(pixel_at(right - 0.2f, 2.0f, middle_z)), 200);
  EXPECT_EQ(pixel_at(cell_x(3), 0.2f, middle_z), 0xff000000u);
  EXPECT_EQ(pixel_at(left - 1.0f, 2.0f, middle_z), 0xff000000u);
}

}  // namespace
}  // namespace tobiro::stratum
