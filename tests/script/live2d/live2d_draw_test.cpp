#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "live2d_fixture.h"
#include "platform/d3d9_impl.h"
#include "support/surface_pixels.h"

namespace {

class Live2DDrawTest : public Live2DTest {
 protected:
  // A red square from (320, 40) to (960, 680) on black.
  LAppModel& Standing()
  {
    files_.Settings("");
    LAppModel& model = Load();
    model.PlayMotionGroup("Idle", 2);
    model.position[0] = 640, model.position[1] = 360;
    return model;
  }
  void DrawIn(LAppModel& model, int32_t mode)
  {
    LAppAllocator::Get()->view.render_mode = mode;
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    model.Draw();
  }
  static uint32_t Red(uint32_t argb) { return (argb >> 16) & 0xFF; }
};

TEST_F(Live2DDrawTest, EveryRenderModeGivesThePicture)
{
  LAppModel& model = Standing();
  for (int32_t mode : {RenderDirect, RenderOwnBuffer, RenderSharedBuffer}) {
    SCOPED_TRACE(mode);
    DrawIn(model, mode);
    EXPECT_EQ(pixel(640, 360), 0xFFFF0000u);
    EXPECT_EQ(pixel(330, 50), 0xFFFF0000u);
    EXPECT_EQ(pixel(950, 670), 0xFFFF0000u);
    EXPECT_EQ(pixel(310, 360), 0xFF000000u);
    EXPECT_EQ(pixel(640, 30), 0xFF000000u);
    EXPECT_EQ(pixel(640, 690), 0xFF000000u);
  }
}

// Moved off the centre, every edge of the square lands where the model
// stands, and nothing is left where it stood before.
TEST_F(Live2DDrawTest, AMovedModelKeepsEveryEdgeAndLeavesNothingBehind)
{
  LAppModel& model = Standing();
  const struct {
    int x, y;
    uint32_t expected;
  } probes[] = {{190, 110, 0xFFFF0000u}, {810, 715, 0xFFFF0000u}, {500, 420, 0xFFFF0000u},
                {170, 400, 0xFF000000u}, {830, 400, 0xFF000000u}, {500, 90, 0xFF000000u}};
  for (int32_t mode : {RenderDirect, RenderOwnBuffer, RenderSharedBuffer}) {
    SCOPED_TRACE(mode);
    model.position[0] = 640, model.position[1] = 360;
    DrawIn(model, mode);
    model.position[0] = 500, model.position[1] = 420;
    DrawIn(model, mode);
    for (const auto& probe : probes) EXPECT_EQ(pixel(probe.x, probe.y), probe.expected) << probe.x << ", " << probe.y;
    // Turned a quarter about its centre: the corners it stood on are empty.
    model.position[0] = 640, model.position[1] = 360;
    model.rotation = 3.14159265f / 4.0f;
    DrawIn(model, mode);
    EXPECT_EQ(pixel(640, 360), 0xFFFF0000u);
    EXPECT_EQ(pixel(340, 60), 0xFF000000u);
    EXPECT_EQ(pixel(940, 660), 0xFF000000u);
    model.rotation = 0;
  }
}

// Through a buffer the character shows as it shows drawn straight onto the
// screen, texel for pixel, a row lower for the quad's half-pixel shift: a
// buffer larger than the screen must not scale the picture up and down
// again, which blurs its detail and costs the rasteriser the buffer's area.
TEST_F(Live2DDrawTest, ThroughABufferTheCharacterShowsAsDrawnStraight)
{
  // Colours that change from each pixel of the screen to the next: the
  // square is 640 pixels wide.
  constexpr int kSide = 640;
  std::vector<uint8_t> rgba;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      rgba.insert(rgba.end(), {uint8_t(x * 37 + y * 11), uint8_t(x * 5 ^ y * 23), uint8_t((x + y) * 29), 255});
  std::string png;
  stbi_write_png_to_func(
      [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size_t(size));
      },
      &png, kSide, kSide, 4, rgba.data(), kSide * 4);
  files_.Write("red.png", png);
  LAppModel& model = Standing();
  DrawIn(model, RenderDirect);
  const std::vector<uint32_t> straight = back_buffer_pixels(dev());
  constexpr size_t kWidth = 1280;
  for (int32_t mode : {RenderOwnBuffer, RenderSharedBuffer}) {
    SCOPED_TRACE(mode);
    DrawIn(model, mode);
    const std::vector<uint32_t> through = back_buffer_pixels(dev());
    ASSERT_EQ(through.size(), straight.size());
    int unlike = 0;
    for (size_t i = 0; i + kWidth < through.size(); ++i)
      for (int shift : {0, 8, 16}) {
        const int a = int(through[i + kWidth] >> shift & 0xFF), b = int(straight[i] >> shift & 0xFF);
        if (a - b > 2 || b - a > 2) {
          ++unlike;
          break;
        }
      }
    EXPECT_EQ(unlike, 0);
  }
}

// Drawn under a scissor, the character keeps to it in every mode, and the
// scissor is as it was afterwards: the buffer's own pass must not leave the
// screen's draws its scissor.
TEST_F(Live2DDrawTest, ACharacterDrawnUnderAScissorKeepsToIt)
{
  LAppModel& model = Standing();
  const RECT cut{400, 100, 800, 500};
  for (int32_t mode : {RenderDirect, RenderOwnBuffer, RenderSharedBuffer}) {
    SCOPED_TRACE(mode);
    LAppAllocator::Get()->view.render_mode = mode;
    dev()->SetRenderState(D3DRS_SCISSORTESTENABLE, FALSE);
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    dev()->SetScissorRect(&cut);
    dev()->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
    model.Draw();
    RECT after{};
    uint32_t scissoring = FALSE;
    dev()->GetScissorRect(&after);
    dev()->GetRenderState(D3DRS_SCISSORTESTENABLE, &scissoring);
    dev()->SetRenderState(D3DRS_SCISSORTESTENABLE, FALSE);
    EXPECT_EQ(scissoring, uint32_t(TRUE));
    EXPECT_TRUE(after.left == cut.left && after.top == cut.top && after.right == cut.right &&
                after.bottom == cut.bottom)
        << after.left << ", " << after.top << ", " << after.right << ", " << after.bottom;
    EXPECT_EQ(pixel(640, 300), 0xFFFF0000u);
    EXPECT_EQ(pixel(350, 300), 0xFF000000u);
    EXPECT_EQ(pixel(640, 600), 0xFF000000u);
  }
}

TEST_F(Live2DDrawTest, TheLayerOpacityReachesThePicture)
{
  LAppModel& model = Standing();
  model.opacity = 0.5f;
  for (int32_t mode : {RenderDirect, RenderOwnBuffer, RenderSharedBuffer}) {
    SCOPED_TRACE(mode);
    DrawIn(model, mode);
    EXPECT_NEAR(double(Red(pixel(640, 360))), 128.0, 2.0);
  }
  model.opacity = 0;
  DrawIn(model, RenderSharedBuffer);
  EXPECT_EQ(pixel(640, 360), 0xFF000000u);
}

TEST_F(Live2DDrawTest, ModelsDrawAgainAfterADeviceReset)
{
  LAppModel& model = Standing();
  DrawIn(model, RenderSharedBuffer);
  ASSERT_EQ(pixel(640, 360), 0xFFFF0000u);
  ASSERT_EQ(lose_and_reset(), S_OK);
  for (int32_t mode : {RenderDirect, RenderOwnBuffer, RenderSharedBuffer}) {
    SCOPED_TRACE(mode);
    DrawIn(model, mode);
    EXPECT_EQ(pixel(640, 360), 0xFFFF0000u);
  }
}

TEST_F(Live2DDrawTest, TwoModelsOfOneTextureShareItsRecordUnderTwoIds)
{
  LAppModel& first = Standing();
  LAppModel second;
  ASSERT_TRUE(second.Load(files_.settings_path(), 1));
  LAppTextureManager& textures = LAppAllocator::Get()->textures;
  ASSERT_EQ(textures.Count(), 2u);
  EXPECT_NE(textures.Record(1), nullptr);
  EXPECT_EQ(textures.Record(1), textures.Record(2));
  DrawIn(first, RenderDirect);
  EXPECT_EQ(pixel(640, 360), 0xFFFF0000u);
}

// Breathing sways the square slowly, a tenth of a pixel a frame or less. A
// frame whose picture has not moved half a pixel since the one shown leaves
// the character's buffer as it is and puts it on the screen as before, so
// the device sees the frame it showed and redraws nothing; the gathered sway
// is drawn once it is half a pixel.
TEST_F(Live2DDrawTest, AnIdleSwayBelowHalfAPixelLeavesTheFrameAsShown)
{
  files_.Write("body.json", Live2DFiles::Model(R"([{"Id": "Body", "Texture": 0, "Rect": [50, 50, 150, 150],
      "UV": [0, 0, 1, 1], "Keys": [{"Parameter": "ParamAngleX", "Kind": "MoveX", "Factor": 0.1}]}])"));
  LAppModel& model = Standing();
  LAppAllocator::Get()->view.render_mode = RenderSharedBuffer;
  const D3DDeviceImpl& device = dev()->impl();
  // A frame of the game: the whole back buffer cleared, the character drawn.
  auto frame = [&] {
    Step(1.0 / 60.0);
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    model.Draw();
    const bool as_shown = device.frame_kind == D3DDeviceImpl::FrameKind::determined && !device.frame_changed &&
                          device.shown_print && *device.shown_print == device.frame_print;
    EXPECT_EQ(dev()->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
    return as_shown;
  };
  frame();
  frame();
  int redrawn = 0;
  constexpr int kFrames = 120;
  for (int k = 0; k < kFrames; ++k) redrawn += frame() ? 0 : 1;
  EXPECT_GT(redrawn, 0) << "the sway shows";
  EXPECT_LT(redrawn, kFrames / 4);
}

TEST(Live2DMaskBuffer, TheSmallestPowerOfTwoFrom2048ThatHoldsTheScreen)
{
  EXPECT_EQ(MaskBufferSide(1280, 720), 2048u);
  EXPECT_EQ(MaskBufferSide(1920, 1080), 2048u);
  EXPECT_EQ(MaskBufferSide(2560, 1440), 4096u);
  EXPECT_EQ(MaskBufferSide(1440, 2560), 4096u);
}

}  // namespace
