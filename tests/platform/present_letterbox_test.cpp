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
