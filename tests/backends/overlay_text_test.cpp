// The developer overlay drawn with the game's fonts: green text with a
// black shadow in the game area's corner.
#include "backends/overlay_text.h"
#include "backends/text_startup.h"
#include "d3d_fixture.h"
#include "shell/frame_overlay.h"
#include "shell/main_window.h"
#include "shell/null_services.h"
#include "shell/shell_services.h"
#include "shell/window_proc.h"

namespace {

// Hands the overlay the fixture's device; what it doesn't override stays with the null service.
struct fixture_device : null_device_service {
  IDirect3DDevice9Ex* direct3d_device() override { return d3d_device(); }
  const char* format_name(uint32_t format) override { return D3DFormatName(D3DFORMAT(format), nullptr); }
};

// Sends the overlay's text to DrawOverlayText, the function under test.
struct font_text : null_text_service {
  bool draw_text(const FontDesc& desc, const std::u16string& text, int x, int y, uint32_t colour) override
  {
    return DrawOverlayText(desc, text, x, y, colour);
  }
};

class OverlayText : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    text_engine::Initialize();
  }
  void TearDown() override
  {
    // Overlay text is released while the text engine and the device are still up, the reverse of
    // the order in SetUp.
    ReleaseOverlayText();
    text_engine::Shutdown();
    D3DFixture::TearDown();
  }
};

TEST_F(OverlayText, GreenTextOverABlackShadowInTheCorner)
{
  fixture_device device;
  font_text text;
  // Declared after the services they install, so they are destroyed first and the shell isn't left
  // pointing at dead objects.
  const scoped_install<device_service> with_device(shell_device(), device);
  const scoped_install<text_service> with_text(shell_text(), text);
  main_window::screen_width = 1280;
  main_window::game_area.rect = RECT{0, 0, 1280, 720};
  // Grey differs from both green and black, so text, shadow and untouched background can be
  // counted apart.
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF404040, 1.0f, 0);
  dev()->BeginScene();
  frame_overlay_visible = true;
  DrawFrameOverlay();
  // The flag is global, so it is cleared for later tests.
  frame_overlay_visible = false;
  dev()->EndScene();

  const back_buffer_copy shot;
  auto at = [&](int x, int y) { return shot.pixel(x, y); };
  int green = 0, shadow = 0, beyond = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 200; ++x) {
      // Counts exact colours; blended glyph edges don't match, hence the modest minimums below.
      green += at(x, y) == 0xFF00FF00u;
      shadow += at(x, y) == 0xFF000000u;
    }
  // Rows 100 to 139 must keep the clear colour, which shows the text stays in the corner.
  for (int y = 100; y < 140; ++y)
    for (int x = 0; x < 200; ++x) beyond += at(x, y) != 0xFF404040u;
  EXPECT_GT(green, 50);
  EXPECT_GT(shadow, 20);
  EXPECT_EQ(beyond, 0);
}

}  // namespace
