// What a player sees of the floor overlays: read back from the back buffer
// under a camera looking straight down on a 9 x 5 floor.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "backends/d3d_fixture.h"
#include "backends/render_view_state.h"
#include "drawn_tiles.h"
#include "dungeon/grid_overlays.h"
#include "foundation/resource_paths.h"
#include "runtime/advancer.h"
#include "runtime/draw.h"
#include "shell/main_window.h"
#include "support/demo_data.h"
#include "support/program_files.h"

namespace tobiro::stratum {
namespace {

struct xyz_vertex {
  float x, y, z;
  std::uint32_t colour;
};

class GridOverlayDrawTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    ASSERT_TRUE(build_with(holder_, {&advancers_, &drawers_}, [](ROGUE::CRogueMap& m) {
      draw_tiles(m, {"#########", "#0000000#", "#0000000#", "#0000000#", "#########"});
    }));
    const D3DXVECTOR3 eye(0, 60, 0), at(0, 0, 0), up(0, 0, 1);
    D3D_SetPerspective(0.7853982f, 16.0f / 9.0f, 1.0f, 200.0f);
    D3D_SetLookAt(&eye, &at, &up);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    D3D_SetTransform(D3DTS_WORLD, &identity);
    render::refresh_view_state(0, 0, 0);
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    const std::pair<D3DRENDERSTATETYPE, std::uint32_t> states[] = {{D3DRS_LIGHTING, FALSE},
                                                                   {D3DRS_CULLMODE, D3DCULL_NONE},
                                                                   {D3DRS_ALPHABLENDENABLE, TRUE},
                                                                   {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                                                                   {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                                                                   {D3DRS_ZFUNC, D3DCMP_LESSEQUAL}};
    for (const auto& [state, value] : states) dev()->SetRenderState(state, value);
  }
  void TearDown() override
  {
    holder_.floor.reset();
    D3DFixture::TearDown();
  }
  implement_t& floor() { return *holder_.floor; }

  // The pixel under a world point.
  std::uint32_t pixel_at(float x, float y, float z)
  {
    D3DXVECTOR3 p;
    const D3DXVECTOR3 world(x, y, z);
    D3DXVec3Project(&p, &world, &render::view_state.viewport, nullptr, nullptr, &render::view_state.view_projection);
    return pixel(int(p.x), int(p.y));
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
  void draw_overlays()
  {
    drawers_.prepare_pass(draw::top_level_state());
    drawers_.draw_pass(draw::top_level_state());
  }

  advancer::container_t advancers_;
  draw::container_t drawers_;
  stratum_holder holder_;
};

int red(std::uint32_t argb) { return int((argb >> 16) & 0xff); }
int blue(std::uint32_t argb) { return int(argb & 0xff); }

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
  write_program_file("bmp/battle/waku02b.png", demo_source("bmp/battle/waku02b.png"));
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
