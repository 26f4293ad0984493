/*
 * Tests the standard menu frame, which is built from a tiled background, two pairs of edges and
 * four corners around a client area. Build turns the size, the corner size and the insets into
 * vertex quads, and the tests compare these with worked numbers before others draw the frame and
 * read pixels back. Sizes not set on the frame come from a 64-byte metrics file. Further tests
 * cover what frames share: the device that owns their images and the counter that hands out ids.
 */
#include "menu_toolkit/frame_appearance.h"

#include "backends/device_lifetime.h"
#include "backends/render_guards.h"
#include "menu_fixture.h"

#include <climits>
#include <memory>

namespace {

using menu2::CStandardFrameAppearance;

// Two opposite corners of an axis-aligned quad with their texture coordinates, which is enough to
// pin down the other two.
struct quad_t {
  float x0, y0, x1, y1, u0, v0, u1, v1;
};

// Quad q owns the vertices 4q to 4q + 3, and the first and third are opposite corners. Positions
// and texture coordinates are kept in separate arrays under the same index.
template <int N>
quad_t quad_of(const menu2::SQuadSet<N>& set, int q)
{
  const auto& p = set.positions;
  const auto& v = set.vertices;
  return {p[4 * q].x, p[4 * q].y, p[4 * q + 2].x, p[4 * q + 2].y,
          v[4 * q].u, v[4 * q].v, v[4 * q + 2].u, v[4 * q + 2].v};
}

void expect_quad(const quad_t& got, const quad_t& want, const char* what)
{
  EXPECT_FLOAT_EQ(got.x0, want.x0) << what;
  EXPECT_FLOAT_EQ(got.y0, want.y0) << what;
  EXPECT_FLOAT_EQ(got.x1, want.x1) << what;
  EXPECT_FLOAT_EQ(got.y1, want.y1) << what;
  EXPECT_FLOAT_EQ(got.u0, want.u0) << what;
  EXPECT_FLOAT_EQ(got.v0, want.v0) << what;
  EXPECT_FLOAT_EQ(got.u1, want.u1) << what;
  EXPECT_FLOAT_EQ(got.v1, want.v1) << what;
}

class FrameAppearance : public MenuFixture {};

bool draw_at(CStandardFrameAppearance& frame, int x, int y)
{
  menu2::SAppearanceParam param;
  param.x = x;
  param.y = y;
  // The guard spans the draw, so the render state that the frame sets doesn't reach the next one.
  CDrawStateGuard state(false);
  return menu2::DrawAppearance(frame, param);
}

TEST_F(FrameAppearance, BuildsGoldenQuadsFromTheMetricsFileAndFromExplicitSizes)
{
  // Corners from the 16-pixel images (8 each), insets 2, 3, 4, 1 from the file.
  CStandardFrameAppearance from_file(100, 50);
  from_file.Build();
  // With corner 8 and insets 2 and 4, the background reaches 8 - 2 - 2 = 4 pixels left of the
  // client area and 8 + 1 - 4 = 5 right of it. That makes 109 pixels, and the image repeats every
  // 8, so u ends at 109 / 8 = 13.625.
  expect_quad(quad_of(from_file.background, 0), {-4.5f, -3.5f, 104.5f, 57.5f, 0, 0, 13.625f, 7.625f}, "background");
  // The edge takes the left half of its 16-pixel image, 8 / 16 = 0.5, and repeats along its
  // length: 50 / 16 = 3.125.
  expect_quad(quad_of(from_file.vertical_edges, 0), {-7.5f, 0.5f, 0.5f, 49.5f, 0, 0, 0.5f, 3.125f}, "left edge");
  expect_quad(quad_of(from_file.vertical_edges, 1), {99.5f, 0.5f, 107.5f, 49.5f, 0.5f, 0, 1, 3.125f}, "right edge");
  expect_quad(quad_of(from_file.horizontal_edges, 0), {0.5f, -7.5f, 99.5f, 0.5f, 0, 0, 6.25f, 0.5f}, "top edge");
  expect_quad(quad_of(from_file.horizontal_edges, 1), {0.5f, 49.5f, 99.5f, 57.5f, 0, 0.5f, 6.25f, 1}, "bottom edge");
  expect_quad(quad_of(from_file.corners, 0), {-7.5f, -7.5f, 0.5f, 0.5f, 0, 0, 0.5f, 0.5f}, "top-left corner");
  expect_quad(quad_of(from_file.corners, 3), {99.5f, 49.5f, 107.5f, 57.5f, 0.5f, 0.5f, 1, 1}, "bottom-right corner");

  // Explicit corner 4 x 6 and zero insets override the file.
  CStandardFrameAppearance explicit_sizes(100, 50);
  explicit_sizes.corner_width = 4;
  explicit_sizes.corner_height = 6;
  // Zero counts as a set inset here and isn't filled in from the file.
  explicit_sizes.inset_left = explicit_sizes.inset_top = explicit_sizes.inset_right = explicit_sizes.inset_bottom = 0;
  explicit_sizes.Build();
  expect_quad(quad_of(explicit_sizes.background, 0), {-2.5f, -4.5f, 104.5f, 56.5f, 0, 0, 13.375f, 7.625f},
              "background");
  // A corner width of 4 cuts 4 / 16 = 0.25 off the image's left side. The right edge takes the
  // same share from the other end, starting at 0.75.
  expect_quad(quad_of(explicit_sizes.vertical_edges, 0), {-3.5f, 0.5f, 0.5f, 49.5f, 0, 0, 0.25f, 3.125f}, "left");
  expect_quad(quad_of(explicit_sizes.vertical_edges, 1), {99.5f, 0.5f, 103.5f, 49.5f, 0.75f, 0, 1, 3.125f}, "right");
  expect_quad(quad_of(explicit_sizes.horizontal_edges, 0), {0.5f, -5.5f, 99.5f, 0.5f, 0, 0, 6.25f, 0.375f}, "top");
  expect_quad(quad_of(explicit_sizes.horizontal_edges, 1), {0.5f, 49.5f, 99.5f, 55.5f, 0, 0.625f, 6.25f, 1}, "bottom");
  expect_quad(quad_of(explicit_sizes.corners, 0), {-3.5f, -5.5f, 0.5f, 0.5f, 0, 0, 0.25f, 0.375f}, "top-left");
  expect_quad(quad_of(explicit_sizes.corners, 3), {99.5f, 49.5f, 103.5f, 55.5f, 0.75f, 0.625f, 1, 1}, "bottom-right");
}

TEST_F(FrameAppearance, EmptyClientAreaKeepsCornersAndBackgroundWithoutEdges)
{
  CStandardFrameAppearance frame(0, 0);
  frame.Build();
  // With no length to fill, the edges get no quads at all instead of empty ones, while the corners
  // close up around the origin.
  EXPECT_EQ(frame.vertical_edges.count, 0);
  EXPECT_EQ(frame.horizontal_edges.count, 0);
  EXPECT_EQ(frame.corners.count, 4);
  EXPECT_EQ(frame.background.count, 1);
  expect_quad(quad_of(frame.corners, 3), {-0.5f, -0.5f, 7.5f, 7.5f, 0.5f, 0.5f, 1, 1}, "corner at the origin");
}

TEST_F(FrameAppearance, AreasAndSetters)
{
  CStandardFrameAppearance frame(100, 50);
  menu2::SAppearanceParam at_origin;
  const menu2::SFloatRect client = frame.GetClientArea(at_origin);
  EXPECT_EQ(at_origin.transform, menu2::SAppearanceParam::identity()) << "no matrix at the origin";
  EXPECT_FLOAT_EQ(client.right, 100.0f);
  menu2::SAppearanceParam placed;
  placed.x = 10;
  placed.y = 20;
  placed.scale = 2;
  // The right side is (100 + 4) * 2 = 208 from x, and the bottom (50 + 7) * 2 = 114 from y: the
  // offsets are scaled along with the client area.
  const menu2::SFloatRect area = frame.GetFrameArea(placed);
  // Offsets 5, 4, 4, 7 around 100 x 50, scaled by 2 and moved.
  EXPECT_FLOAT_EQ(area.left, 10 - 10.0f);
  EXPECT_FLOAT_EQ(area.top, 20 - 8.0f);
  EXPECT_FLOAT_EQ(area.right, 10 + 208.0f);
  EXPECT_FLOAT_EQ(area.bottom, 20 + 114.0f);

  // Clearing the flag by hand shows that setting the same size again doesn't cause a rebuild,
  // while one pixel of difference does.
  frame.dirty = false;
  frame.SetSize(100, 50);
  EXPECT_FALSE(frame.dirty);
  frame.SetSize(100, 51);
  EXPECT_TRUE(frame.dirty);
}

TEST_F(FrameAppearance, DrawsBackgroundEdgesAndCornersWherePlaced)
{
  CStandardFrameAppearance frame(100, 50);
  EXPECT_TRUE(draw_at(frame, 200, 100));
  EXPECT_EQ(pixel(250, 125), kBackgroundColor);
  // x = 195 is 5 pixels left of the client area, within the 8-pixel border.
  EXPECT_EQ(pixel(195, 125), kVerticalEdgeColor);
  EXPECT_EQ(pixel(250, 95), kHorizontalEdgeColor);
  EXPECT_EQ(pixel(195, 95), kCornerColor);
  EXPECT_EQ(pixel(150, 125), 0xFF000000u) << "nothing outside the frame";
}

TEST_F(FrameAppearance, AFrameKeptPastItsDeviceLeavesTheNextDevicesFramesWhole)
{
  // This frame lives on while its device is destroyed and a second one created. Letting go of it
  // at the end must not disturb the images of the newer frame.
  auto kept = std::make_unique<CStandardFrameAppearance>(100, 50);
  D3DApp::Destroy();
  ASSERT_TRUE(create_offscreen_device());
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  CStandardFrameAppearance frame(100, 50);
  EXPECT_TRUE(draw_at(frame, 200, 100));
  EXPECT_EQ(pixel(250, 125), kBackgroundColor);
  EXPECT_EQ(pixel(195, 95), kCornerColor);
  // Its images went with the first device.
  kept.reset();
}

TEST_F(FrameAppearance, MetricsOfAnotherSizeAreLoggedAndReadAsZeros)
{
  // One byte too few and one too many: the size must match exactly. The bytes are 7, so a partly
  // read file would show up as values other than zero.
  for (const int size : {63, 65}) {
    const std::u16string path = write_file("frame" + std::to_string(size) + ".dat", std::string(size_t(size), '\x07'));
    log_lines log;
    const menu2::SMainFrame metrics = menu2::LoadMainFrame(path.c_str());
    EXPECT_NE(log.take().find("error: mainFrame size error. 64 != " + std::to_string(size)), std::string::npos);
    EXPECT_EQ(metrics.corner_width, 0);
    EXPECT_EQ(metrics.right_y, 0);
  }
  const std::u16string good = write_file("good.dat", std::string(64, '\x01'));
  // Four bytes of 1 read as 0x01010101 in either byte order.
  EXPECT_EQ(menu2::LoadMainFrame(good.c_str()).inset_bottom, 0x01010101);
}

TEST_F(FrameAppearance, IdsRestartOnceEveryAppearanceIsGone)
{
  auto first = std::make_unique<CStandardFrameAppearance>(1, 1);
  auto second = std::make_unique<CStandardFrameAppearance>(1, 1);
  EXPECT_EQ(second->id, first->id + 1);
  // The second frame is still alive, so the counter must not restart, or the third could get an id
  // already in use.
  first.reset();
  auto third = std::make_unique<CStandardFrameAppearance>(1, 1);
  EXPECT_NE(third->id, second->id);
  second.reset();
  third.reset();
  // The counter goes back to 1 only when no appearance is left, so both remaining frames are
  // released first.
  EXPECT_EQ(CStandardFrameAppearance(1, 1).id, 1);
}

}  // namespace
