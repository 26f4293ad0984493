// The arrow's ribbon, head and outline as built for a camera, and what its
// draw puts on the screen: only in its pass, with every state put back,
// and with its outline still after a device reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "backends/d3d_app.h"
#include "backends/device_state_recorder.h"
#include "backends/render_view_state.h"
#include "battle/hud/arrow.h"
#include "shell/main_window.h"
#include "support/offscreen_device.h"

namespace {

using tobiro::Interface::arrow_t;

// A camera looking down the z axis at the origin from above and behind,
// also on the device when there is one, as the 3D layer sets it.
void aim_camera()
{
  tobiro::render::view_state_t& view = tobiro::render::view_state;
  view.viewport = {0, 0, 1280, 720, 0.0f, 1.0f};
  D3DXMATRIX look, projection;
  const D3DXVECTOR3 eye(0.0f, 25.0f, -40.0f), at(0.0f, 0.0f, 5.0f), up(0.0f, 1.0f, 0.0f);
  D3DXMatrixLookAtLH(&look, &eye, &at, &up);
  D3DXMatrixPerspectiveFovLH(&projection, 0.8f, 16.0f / 9.0f, 1.0f, 500.0f);
  D3DXMatrixMultiply(&view.view_projection, &look, &projection);
  main_window::game_area.scale = 1.0;
  if (IDirect3DDevice9Ex* device = d3d_device()) {
    device->SetTransform(D3DTS_VIEW, &look);
    device->SetTransform(D3DTS_PROJECTION, &projection);
  }
}

// The sample where the head begins: the one quad the index list skips.
int head_start(const arrow_t& arrow)
{
  for (int j = 0; j < 30; ++j)
    if (arrow.indices[std::size_t(6 * j)] != 2 * j) return j;
  return 30;
}

TEST(Arrow, TheRibbonHasItsPairsQuadsOutlineAndColours)
{
  aim_camera();
  const arrow_t arrow(0xFFFF0000u, {-10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 10.0f}, 4.0f);
  EXPECT_EQ(arrow.fill.size(), 64u);
  EXPECT_EQ(arrow.shade.size(), 64u);
  EXPECT_EQ(arrow.indices.size(), 3u * 60u);
  EXPECT_EQ(*std::max_element(arrow.indices.begin(), arrow.indices.end()), 63);
  ASSERT_EQ(arrow.outline.size(), 65u);
  EXPECT_EQ(arrow.outline.front().x, arrow.outline.back().x);
  EXPECT_EQ(arrow.outline.front().z, arrow.outline.back().z);
  EXPECT_EQ(arrow.fill[7].diffuse, 0x7FFF0000u);
  EXPECT_EQ(arrow.shade[7].diffuse, 0xFF7F0000u);
  EXPECT_EQ(arrow.outline_colour, 0xFF7F0000u);
  // The outline runs from the tip back along one edge to the start.
  EXPECT_FLOAT_EQ(arrow.outline[0].x, arrow.shade[63].x);
  EXPECT_FLOAT_EQ(arrow.outline[31].x, arrow.shade[1].x);
  EXPECT_FLOAT_EQ(arrow.outline[32].x, arrow.shade[0].x);
  // Its ends lie at the two points, narrow as half a pixel on each side.
  const D3DXVECTOR3 start((arrow.fill[0].x + arrow.fill[1].x) / 2, (arrow.fill[0].y + arrow.fill[1].y) / 2,
                          (arrow.fill[0].z + arrow.fill[1].z) / 2);
  EXPECT_NEAR(start.x, -10.0f, 0.01f);
  EXPECT_NEAR(start.z, 0.0f, 0.01f);
  EXPECT_NEAR(arrow.fill[62].x + arrow.fill[63].x, 20.0f, 0.02f);
}

// The head covers about the same world length on every arrow: more
// samples on a short one, fewer where the arrow comes down steeply.
TEST(Arrow, TheHeadCoversAFixedLength)
{
  aim_camera();
  struct row {
    float length;
    float height;
    int head;
  };
  for (const row r : {row{50.0f, 0.0f, 29}, row{10.0f, 0.0f, 22}, row{2.0f, 0.0f, 1}}) {
    const arrow_t arrow(0xFFFF0000u, {0.0f, 0.0f, 0.0f}, {r.length, 0.0f, 0.0f}, r.height);
    EXPECT_EQ(head_start(arrow), r.head) << r.length;
  }
  const arrow_t steep(0xFFFF0000u, {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, 5.0f);
  EXPECT_GT(head_start(steep), 22);
}

// An arrow mostly along z orders each pair by x the same way whichever
// way it points along z.
TEST(Arrow, AnArrowAlongZOrdersItsPairsByX)
{
  aim_camera();
  const arrow_t forward(0xFFFF0000u, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 20.0f}, 2.0f);
  const arrow_t backward(0xFFFF0000u, {1.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 0.0f}, 2.0f);
  for (std::size_t p = 0; p < 64; p += 2) {
    EXPECT_LE(forward.fill[p].x, forward.fill[p + 1].x) << p;
    EXPECT_GE(backward.fill[p].x, backward.fill[p + 1].x) << p;
  }
}

TEST(Arrow, EqualPointsMakeNothing)
{
  aim_camera();
  const arrow_t arrow(0xFFFF0000u, {3.0f, 1.0f, 2.0f}, {3.0f, 1.0f, 2.0f}, 4.0f);
  EXPECT_TRUE(arrow.fill.empty());
  EXPECT_TRUE(arrow.indices.empty());
  EXPECT_TRUE(arrow.outline.empty());
}

class ArrowPixels : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ASSERT_TRUE(create_offscreen_device());
    aim_camera();
  }
  void TearDown() override { D3DApp::Destroy(); }

  void draw(arrow_t& arrow, std::int32_t pass)
  {
    IDirect3DDevice9Ex* d = d3d_device();
    d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFFFFFFu, 1.0f, 0);
    d->BeginScene();
    const tobiro::render::render_pass_t record{&tobiro::render::view_state.viewport, pass, 0, false, false};
    arrow.render(record);
    d->EndScene();
  }
  // Pixels of the half-transparent red fill and of the dark red outline.
  static std::pair<int, int> count_colours()
  {
    int fill = 0, outline = 0;
    for (const std::uint32_t p : back_buffer_picture()) {
      const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
      if (r > 0xF0 && std::abs(g - 0x80) < 8 && std::abs(b - 0x80) < 8) ++fill;
      if (std::abs(r - 0x7F) < 8 && g < 8 && b < 8) ++outline;
    }
    return {fill, outline};
  }
};

TEST_F(ArrowPixels, ItDrawsInItsPassOnlyAndPutsEveryStateBack)
{
  arrow_t arrow(0xFFFF0000u, {-10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 10.0f}, 4.0f);
  ASSERT_NE(arrow.line, nullptr);
  draw(arrow, 6);
  EXPECT_EQ(count_colours(), std::make_pair(0, 0));
  {
    device_state_recorder recorder;
    draw(arrow, arrow_t::kPass);
    EXPECT_TRUE(recorder.left_changed().empty());
  }
  const auto [fill, outline] = count_colours();
  EXPECT_GT(fill, 500);
  EXPECT_GT(outline, 50);
}

TEST_F(ArrowPixels, TheOutlineSurvivesADeviceReset)
{
  const std::size_t callbacks = g_d3d_app->callbacks.size();
  {
    arrow_t arrow(0xFFFF0000u, {-10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 10.0f}, 4.0f);
    EXPECT_EQ(g_d3d_app->callbacks.size(), callbacks + 1);
    D3DPRESENT_PARAMETERS pp = offscreen_present_parameters();
    ASSERT_EQ(D3DApp::Reset(&pp), S_OK);
    draw(arrow, arrow_t::kPass);
    EXPECT_GT(count_colours().second, 50);
  }
  // The arrow took its reset callback with it.
  EXPECT_EQ(g_d3d_app->callbacks.size(), callbacks);
}

}  // namespace
