/*
 * Tests the drawable parts of the menu toolkit on an offscreen device: arrow buttons, scroll bars,
 * the selection cursor and the blurred backdrop. Geometry is checked by building a part and
 * reading its rectangles or vertex positions, drawing by reading pixels back from the target. The
 * blur tests also steer the device itself, through lost devices, a video memory budget and refused
 * formats, because the blur texture is shared and outlives a single draw. Those settings belong to
 * the device object, so the tests take them back when they are done.
 */
#include "backends/d3d_texture.h"
#include "backends/render_guards.h"
#include "menu_fixture.h"
#include "menu_toolkit/backdrop_blur.h"
#include "menu_toolkit/cursor_appearance.h"
#include "menu_toolkit/image_appearance.h"
#include "menu_toolkit/scroll_bar_appearance.h"

#include <cmath>
#include <numbers>

namespace {

using namespace menu2;

class AppearanceParts : public MenuFixture {};

TEST_F(AppearanceParts, ButtonDirectionsCutTheArrowCells)
{
  // Image 4 is 32 x 32 (vertical arrows in its lower half), image 5 32 x 16.
  const struct {
    // Each cell is the 14 x 14 inside of a 16 x 16 quarter, one pixel in from its borders: the
    // lower right quarter starts at 16, which gives 17 to 31.
    int direction;
    SFloatRect cell;
  } cases[] = {{0, {17, 17, 31, 31}}, {2, {1, 17, 15, 31}}, {1, {1, 1, 15, 15}}, {3, {17, 1, 31, 15}}};
  for (const auto& c : cases) {
    CStandardButtonAppearance button;
    button.SetDirection(c.direction);
    for (const CImageAppearance& image : button.images) {
      EXPECT_FALSE(image.whole_image);
      EXPECT_FLOAT_EQ(image.rect.left, c.cell.left) << c.direction;
      EXPECT_FLOAT_EQ(image.rect.top, c.cell.top) << c.direction;
      EXPECT_FLOAT_EQ(image.rect.right, c.cell.right) << c.direction;
      EXPECT_FLOAT_EQ(image.rect.bottom, c.cell.bottom) << c.direction;
    }
    // Half of the 14-pixel cell puts the first image at -7. The second sits one pixel further
    // right and the third two pixels higher.
    EXPECT_FLOAT_EQ(button.images[0].x, -7.0f);
    EXPECT_FLOAT_EQ(button.images[1].x, -6.0f);
    EXPECT_FLOAT_EQ(button.images[2].y, -9.0f);
  }
  CStandardButtonAppearance idle;
  // A direction of -1 leaves the button without an image to show.
  idle.SetDirection(-1);
  SAppearanceParam param;
  EXPECT_FALSE(DrawAppearance(idle, param)) << "no image, no draw";
}

TEST_F(AppearanceParts, HitTestsAreHalfOpen)
{
  CStandardButtonAppearance button;
  button.SetDirection(0);
  SAppearanceParam param;
  // Cell 14 x 14 centred: -7 .. 7.
  EXPECT_TRUE(button.HitTest(-7, -7, param));
  // The left and top edges belong to the button, the right and bottom ones don't, so two buttons
  // side by side never both claim a point.
  EXPECT_FALSE(button.HitTest(7, 0, param));
  EXPECT_FALSE(button.HitTest(0, 7, param));
  EXPECT_TRUE(button.HitTest(6.99f, 6.99f, param));
}

TEST_F(AppearanceParts, ScrollBarWithoutThumbLengthBuildsTwoCapsMeetingAtItsStart)
{
  CStandardScrollBarAppearance bar(0, 200, 0, 0, 0.25f, 0.25f, 0.25f, 0.25f);
  bar.position = 50;
  bar.Build();
  ASSERT_EQ(bar.quad_count, 2);
  // S = 50 * 200 / 100 = 100; caps of 32 / 4 = 8 pixels.
  EXPECT_FLOAT_EQ(bar.positions[0].y, 91.5f);
  // Quads take four positions each, so 0 and 2 are the top and bottom of the first cap and 4 and 6
  // those of the second. The first runs from 100 - 8 to 100, less the half pixel that lines texels
  // up with pixels in Direct3D 9.
  EXPECT_FLOAT_EQ(bar.positions[2].y, 99.5f);
  EXPECT_FLOAT_EQ(bar.positions[4].y, 99.5f);
  EXPECT_FLOAT_EQ(bar.positions[6].y, 107.5f);

  bar.fraction = 0.25f;
  bar.position = 100;
  SAppearanceParam param;
  const SFloatRect thumb = bar.GetThumbArea(param);
  // The cap reaches past the bar's length by 16 * 0.25 = 4 pixels, so the thumb ends at 204.
  EXPECT_FLOAT_EQ(thumb.bottom, 200 + 16 * 0.25f) << "the maximum puts the thumb's end at the length";
  EXPECT_TRUE(bar.HitThumb(0, 199, param));
  EXPECT_FALSE(bar.HitThumb(4, 199, param)) << "the right edge does not hit";
}

TEST_F(AppearanceParts, HorizontalBarAreasComeBackTurned)
{
  // The first argument picks the direction, 0 for vertical and 1 for horizontal; the rest is
  // equal, so the two areas differ by the turn alone.
  CStandardScrollBarAppearance vertical(0, 100, 0, 0, 1, 1, 1, 1);
  CStandardScrollBarAppearance horizontal(1, 100, 0, 0, 1, 1, 1, 1);
  SAppearanceParam param;
  const SFloatRect v = vertical.GetBarArea(param);
  const SFloatRect h = horizontal.GetBarArea(param);
  EXPECT_FLOAT_EQ(v.top, -16.0f);
  EXPECT_FLOAT_EQ(v.bottom, 116.0f);
  // Turning the corners leaves small rounding errors, hence the tolerance instead of an exact
  // float comparison.
  EXPECT_NEAR(h.left, -16.0f, 1e-4);
  EXPECT_NEAR(h.right, 116.0f, 1e-4);
  EXPECT_NEAR(h.top, -16.0f, 1e-4);
  EXPECT_NEAR(h.bottom, 16.0f, 1e-4);
}

// The pulse eases down to its floor, where the selected row still stands
// out, and back up to full.
TEST_F(AppearanceParts, CursorPulsesFromFullToItsFloorAndBack)
{
  CStandardCursorAppearance cursor(40, 20);
  cursor.Reset();
  SAppearanceParam param;
  param.x = 100;
  param.y = 100;
  const struct {
    // The brightness runs through a full cycle in pi / 2 seconds: blue is 160 at the start, 64
    // halfway and 160 again at the end.
    double clock;
    uint32_t blue;
  } cases[] = {{0.0, 0xA0}, {std::numbers::pi / 4, 0x40}, {std::numbers::pi / 2, 0xA0}};
  for (const auto& c : cases) {
    // Each case starts from black, or the cursor would blend with the picture of the case before.
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    cursor.clock = c.clock;
    CDrawStateGuard state(false);
    DrawAppearance(cursor, param);
    EXPECT_EQ(pixel(110, 110) & 0xFF, c.blue) << c.clock;
  }
  // The loop left the clock at pi / 2, and the time passed here comes on top of it.
  GetAdvancables().AdvanceAll(0.25);
  EXPECT_DOUBLE_EQ(cursor.clock, std::numbers::pi / 2 + 0.25) << "advanced by the root list's pass";
}

// At 60 frames a second the glow steps about every other frame: each step
// redraws the row under the cursor, and the frames between show the same
// picture, which costs nothing.
TEST_F(AppearanceParts, CursorGlowStepsAboutThirtyTimesASecond)
{
  CStandardCursorAppearance cursor(40, 20);
  cursor.Reset();
  SAppearanceParam param;
  int steps = 0;
  uint32_t shown = cursor.corner_colors[0];
  for (int frame = 1; frame <= 60; ++frame) {
    // The clock is set by hand, so the count of steps doesn't depend on how fast the test runs.
    cursor.clock = frame / 60.0;
    CDrawStateGuard state(false);
    DrawAppearance(cursor, param);
    if (cursor.corner_colors[0] != shown) ++steps;
    shown = cursor.corner_colors[0];
  }
  EXPECT_GE(steps, 24) << "the glow still pulses";
  EXPECT_LE(steps, 32);
}

TEST_F(AppearanceParts, InvisibleCursorStatesDrawNothing)
{
  CStandardCursorAppearance cursor(40, 20);
  SAppearanceParam param;
  for (const int state : {1, 2}) {
    cursor.state = state;
    cursor.Reset();
    // The vertex format serves as a marker: setting up a draw would replace it, so finding it
    // unchanged shows that the device was left alone.
    dev()->SetFVF(D3DFVF_XYZ);
    EXPECT_FALSE(DrawAppearance(cursor, param));
    uint32_t fvf = 0;
    dev()->GetFVF(&fvf);
    EXPECT_EQ(fvf, uint32_t(D3DFVF_XYZ)) << "no draw was set up";
  }
}

TEST_F(AppearanceParts, BlurTextureGrowsStepsDownAndIsDroppedByADeviceEvent)
{
  bokeh_t bokeh;
  EXPECT_TRUE(bokeh.Draw({0, 0, 1200, 600}, 1.0f));
  ASSERT_NE(bokeh_t::SharedTexture(), nullptr);
  // The texture is 1024 wide although the area is 1200, so the blur works on a reduced copy.
  EXPECT_EQ(bokeh_t::SharedTexture()->width, 1024u);
  const D3DTexture* first = bokeh_t::SharedTexture();
  EXPECT_TRUE(bokeh.Draw({10, 10, 410, 310}, 1.0f));
  EXPECT_EQ(bokeh_t::SharedTexture(), first) << "a smaller blur reuses the texture";
  EXPECT_FALSE(bokeh.Draw({2000, 0, 2100, 100}, 1.0f)) << "outside the back buffer";

  ASSERT_EQ(lose_and_reset(), S_OK);
  EXPECT_EQ(bokeh_t::SharedTexture(), nullptr) << "a reset drops the copy";

  // Room for 512 x 512 but not 1024 x 1024: the size steps down.
  const uint64_t used = (uint64_t(2) << 30) - dev()->GetAvailableTextureMem();
  g_d3d_app->direct3d->SetVideoMemoryBudget(used + (2u << 20));
  EXPECT_TRUE(bokeh.Draw({0, 0, 1200, 600}, 1.0f));
  ASSERT_NE(bokeh_t::SharedTexture(), nullptr);
  EXPECT_EQ(bokeh_t::SharedTexture()->width, 512u);
  g_d3d_app->direct3d->SetVideoMemoryBudget(0);
}

TEST_F(AppearanceParts, RefusedTargetsEndInFalseUntilTheNextDeviceEvent)
{
  bokeh_t bokeh;
  g_d3d_app->direct3d->SetRefusedFormats({D3DFMT_X8R8G8B8});
  EXPECT_FALSE(bokeh.Draw({0, 0, 200, 200}, 1.0f));
  g_d3d_app->direct3d->SetRefusedFormats({});
  // The failure is remembered, so a frame doesn't retry a hopeless allocation on every draw; a
  // device reset clears that memory.
  EXPECT_FALSE(bokeh.Draw({0, 0, 200, 200}, 1.0f)) << "no new attempt before a device event";
  ASSERT_EQ(lose_and_reset(), S_OK);
  EXPECT_TRUE(bokeh.Draw({0, 0, 200, 200}, 1.0f));
}

TEST_F(AppearanceParts, BlurredFrameShowsTheDarkenedSceneBehindIt)
{
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFC8C8C8, 1.0f, 0);
  std::shared_ptr<CVirtual> holder;
  {
    CDrawStateGuard state(false);
    EXPECT_TRUE(draw_bokeh(holder, {100, 100, 300, 200}, 1.0f));
  }
  // The holder started empty, so draw_bokeh made the blur object itself and left it there for
  // later frames.
  EXPECT_NE(dynamic_cast<bokeh_t*>(holder.get()), nullptr);
  // The scene's grey is 200, and the blurred part must land between 128 and 200: darker, but still
  // showing the scene.
  const uint32_t inside = pixel(200, 150) & 0xFF;
  EXPECT_LT(inside, 0xC8u) << "darkened";
  EXPECT_GT(inside, 0x80u);
  EXPECT_EQ(pixel(50, 50), 0xFFC8C8C8u) << "untouched outside";
}

}  // namespace
