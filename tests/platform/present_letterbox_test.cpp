#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/d3d_test_device.h"

// The window's own pixels after a present: the back buffer keeps its aspect
// in a window of another shape, with black bars.
TEST(Present, LetterBoxesTheBackBufferInAResizedWindow) {
  TestDevice& t = TestDevice::get();
  t.fresh(0xFFFF0000);
  SDL_SetWindowSize(t.window()->sdl(), 1280, 1020);
  ASSERT_EQ(t.device()->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
  int w = 0, h = 0;
  t.window()->DrawableSize(&w, &h);
  ASSERT_EQ(h, 1020) << "the offscreen driver resizes the drawable";
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_FRONT);
  auto pixel = [](int x, int y_from_top, int height) {
    uint8_t rgba[4] = {};
    glReadPixels(x, height - 1 - y_from_top, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return (uint32_t(rgba[0]) << 16) | (uint32_t(rgba[1]) << 8) | rgba[2];
  };
  EXPECT_EQ(pixel(640, 10, h), 0x000000u) << "bar above";
  EXPECT_EQ(pixel(640, 510, h), 0xFF0000u) << "picture in the middle";
  EXPECT_EQ(pixel(640, 1010, h), 0x000000u) << "bar below";
  SDL_SetWindowSize(t.window()->sdl(), 1280, 720);
}

// A frame that is only a clear to the colour already on screen is not shown
// again; anything else that reaches the back buffer is.
TEST(Present, ShowsEveryChangeOfTheBackBuffer) {
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  auto shown_centre = [&] {
    dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0);
    int w = 0, h = 0;
    t.window()->DrawableSize(&w, &h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_FRONT);
    uint8_t rgba[4] = {};
    glReadPixels(w / 2, h / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return (uint32_t(rgba[0]) << 16) | (uint32_t(rgba[1]) << 8) | rgba[2];
  };
  auto clear = [&](D3DCOLOR c) { dev->Clear(0, nullptr, D3DCLEAR_TARGET, c, 1.0f, 0); };

  t.fresh(0xFFFF0000);
  EXPECT_EQ(shown_centre(), 0xFF0000u);
  clear(0xFFFF0000);
  EXPECT_EQ(shown_centre(), 0xFF0000u) << "the same plain picture";
  clear(0xFFFF0000);
  draw_solid_rect(dev, 600, 320, 680, 400, 0xFF00FF00);
  EXPECT_EQ(shown_centre(), 0x00FF00u) << "a draw over the clear";
  clear(0xFFFF0000);
  EXPECT_EQ(shown_centre(), 0xFF0000u) << "the clear after a drawn frame";
  clear(0xFF0000FF);
  EXPECT_EQ(shown_centre(), 0x0000FFu) << "another colour";
  IDirect3DSurface9* back = nullptr;
  ASSERT_EQ(dev->GetBackBuffer(0, 0, 0, &back), S_OK);
  RECT middle{600, 320, 680, 400};
  dev->ColorFill(back, &middle, 0xFFFFFF00);
  back->Release();
  EXPECT_EQ(shown_centre(), 0xFFFF00u) << "a fill of the back buffer";
}
