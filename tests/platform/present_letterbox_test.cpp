#include <gtest/gtest.h>

#include <SDL.h>
#include <cstring>
#include <epoxy/gl.h>
#include <utility>
#include <vector>

#include "platform/d3d9_impl.h"
#include "platform/d3d_test_device.h"
#include "platform/pointer.h"

// The window's own pixels after a present: the back buffer keeps its aspect
// in a window of another shape, with black bars.
TEST(Present, LetterBoxesTheBackBufferInAResizedWindow)
{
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

// A frame that did what the last one shown did, from a clear of the whole
// back buffer, is not shown again; anything else that reaches the back
// buffer is.
TEST(Present, ShowsEveryChangeOfTheBackBuffer)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  auto shown = [&](int x, int y) { return t.shown(x, y); };
  auto present = [&] { ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK); };
  auto clear = [&](D3DCOLOR c) { dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, c, 1.0f, 0); };
  const uint32_t white = 0xFFFFFFFF;
  IDirect3DTexture9* texture = make_argb_texture(dev, 1, 1, &white);

  t.fresh(0xFFFF0000);
  present();
  EXPECT_EQ(shown(640, 360), 0xFF0000u);
  for (int frame = 0; frame < 2; ++frame) {
    clear(0xFFFF0000);
    draw_solid_rect(dev, 600, 320, 680, 400, 0xFF00FF00);
    present();
    EXPECT_EQ(shown(640, 360), 0x00FF00u) << "a draw over the clear, frame " << frame;
  }
  clear(0xFFFF0000);
  draw_solid_rect(dev, 100, 100, 180, 180, 0xFF00FF00);
  present();
  EXPECT_EQ(shown(640, 360), 0xFF0000u) << "the same draw elsewhere";
  EXPECT_EQ(shown(140, 140), 0x00FF00u);
  clear(0xFF0000FF);
  present();
  EXPECT_EQ(shown(140, 140), 0x0000FFu) << "another colour";
  draw_solid_rect(dev, 100, 100, 180, 180, 0xFFFFFFFF);
  present();
  EXPECT_EQ(shown(140, 140), 0xFFFFFFu) << "a draw without a clear";

  // The same draws of a texture whose pixels changed.
  for (const uint32_t pixel : {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u}) {
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), S_OK);
    std::memcpy(locked.pBits, &pixel, 4);
    texture->UnlockRect(0);
    clear(0xFFFF0000);
    draw_textured_rect(dev, texture, 600, 320, 680, 400, 0xFFFFFFFF);
    present();
    EXPECT_EQ(shown(640, 360), pixel & 0xFFFFFFu) << "a texture now " << std::hex << pixel;
  }
  texture->Release();

  clear(0xFFFF0000);
  present();
  IDirect3DSurface9* back = nullptr;
  ASSERT_EQ(dev->GetBackBuffer(0, 0, 0, &back), S_OK);
  RECT middle{600, 320, 680, 400};
  dev->ColorFill(back, &middle, 0xFFFFFF00);
  back->Release();
  present();
  EXPECT_EQ(shown(640, 360), 0xFFFF00u) << "a fill of the back buffer";
}

// A frame that may not change the screen is drawn only once that is known;
// whatever needs its pixels sooner gets them as drawn, in order.
TEST(Present, HeldDrawsReachTheBackBufferWheneverItIsNeeded)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  auto shown = [&](int x, int y) { return t.shown(x, y); };
  auto present = [&] { ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK); };
  auto clear = [&](D3DCOLOR c) { dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, c, 1.0f, 0); };
  auto green_frame = [&] {
    clear(0xFFFF0000);
    draw_solid_rect(dev, 600, 320, 680, 400, 0xFF00FF00);
  };

  t.fresh(0xFF000000);
  present();
  for (int frame = 0; frame < 2; ++frame) {
    green_frame();
    present();
    EXPECT_EQ(t.pixel(640, 360), 0xFF00FF00u) << "the back buffer after frame " << frame;
    EXPECT_EQ(t.pixel(10, 10), 0xFFFF0000u);
  }

  // A read in the middle of the frame, and draws after it.
  clear(0xFF0000FF);
  draw_solid_rect(dev, 100, 100, 180, 180, 0xFF00FF00);
  EXPECT_EQ(t.pixel(140, 140), 0xFF00FF00u) << "read before the present";
  draw_solid_rect(dev, 600, 320, 680, 400, 0xFFFFFFFF);
  present();
  EXPECT_EQ(shown(140, 140), 0x00FF00u);
  EXPECT_EQ(shown(640, 360), 0xFFFFFFu);

  // Another target in the middle of the frame, drawn from afterwards.
  IDirect3DTexture9* target = nullptr;
  ASSERT_EQ(dev->CreateTexture(64, 64, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr),
            S_OK);
  IDirect3DSurface9* back = nullptr;
  IDirect3DSurface9* target_surface = nullptr;
  ASSERT_EQ(dev->GetBackBuffer(0, 0, 0, &back), S_OK);
  ASSERT_EQ(target->GetSurfaceLevel(0, &target_surface), S_OK);
  present();
  green_frame();
  dev->SetRenderTarget(0, target_surface);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
  dev->SetRenderTarget(0, back);
  draw_textured_rect(dev, target, 100, 100, 180, 180, 0xFFFFFFFF);
  present();
  EXPECT_EQ(shown(640, 360), 0x00FF00u) << "drawn before the switch";
  EXPECT_EQ(shown(140, 140), 0x0000FFu) << "drawn from the other target";
  dev->SetTexture(0, nullptr);
  target_surface->Release();
  back->Release();
  target->Release();

  // A texture let go of while a draw that samples it waits.
  const uint32_t yellow = 0xFFFFFF00;
  IDirect3DTexture9* texture = make_argb_texture(dev, 1, 1, &yellow);
  present();
  clear(0xFFFF0000);
  draw_textured_rect(dev, texture, 600, 320, 680, 400, 0xFFFFFFFF);
  dev->SetTexture(0, nullptr);
  EXPECT_EQ(texture->Release(), 0u);
  present();
  EXPECT_EQ(shown(640, 360), 0xFFFF00u);

  // Pixels that change in the middle of a frame: draws before the change
  // show the old ones, and a frame drawn as the last one shown is shown again.
  const uint32_t white = 0xFFFFFFFF;
  texture = make_argb_texture(dev, 1, 1, &white);
  auto paint = [&](uint32_t pixel) {
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), S_OK);
    std::memcpy(locked.pBits, &pixel, 4);
    texture->UnlockRect(0);
  };
  auto textured_frame = [&] {
    clear(0xFFFF0000);
    draw_textured_rect(dev, texture, 600, 320, 680, 400, 0xFFFFFFFF);
  };
  present();
  textured_frame();
  present();
  EXPECT_EQ(shown(640, 360), 0xFFFFFFu);
  clear(0xFFFF0000);
  paint(0xFF0000FF);
  draw_textured_rect(dev, texture, 600, 320, 680, 400, 0xFFFFFFFF);
  present();
  EXPECT_EQ(shown(640, 360), 0x0000FFu) << "the frame's print is the last one's, its pixels are not";
  textured_frame();
  paint(0xFF00FF00);
  draw_textured_rect(dev, texture, 100, 100, 180, 180, 0xFFFFFFFF);
  present();
  EXPECT_EQ(shown(640, 360), 0x0000FFu) << "drawn before the change";
  EXPECT_EQ(shown(140, 140), 0x00FF00u) << "drawn after it";
  dev->SetTexture(0, nullptr);
  texture->Release();

  // The same frame as the last one shown, after a reset that made a new back buffer.
  green_frame();
  present();
  D3DPRESENT_PARAMETERS pp = TestDevice::parameters();
  ASSERT_EQ(dev->ResetEx(&pp, nullptr), S_OK);
  green_frame();
  present();
  EXPECT_EQ(shown(640, 360), 0x00FF00u) << "after a reset";
  EXPECT_EQ(t.pixel(10, 10), 0xFFFF0000u);
}

// Copied onto a window of any size, whole or in pieces, the back buffer
// looks as a blit of it would make it look: scaled with linear filtering
// into the letterbox, or copied as it stands into a window of its size.
TEST(Present, TheWindowShowsWhatABlitOfTheBackBufferShows)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  std::vector<uint32_t> pattern(64 * 64);
  for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = 0xFF000000u | uint32_t((i * 2654435761u) >> 8 & 0xFFFFFFu);
  IDirect3DTexture9* texture = make_argb_texture(dev, 64, 64, pattern.data());
  ASSERT_NE(texture, nullptr);
  for (const auto& [window_w, window_h] :
       {std::pair{1024, 576}, std::pair{1000, 700}, std::pair{1920, 1080}, std::pair{853, 480}, std::pair{1280, 720}}) {
    SCOPED_TRACE(::testing::Message() << window_w << "x" << window_h);
    SDL_SetWindowSize(t.window()->sdl(), window_w, window_h);
    t.fresh(0xFF000000);
    // Sharp edges between blocks of unrelated colours, a smooth corner and a
    // small square apart from it that move: the first frame is copied whole,
    // the later ones in pieces.
    for (int frame = 0; frame < 5; ++frame) {
      dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
      dev->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
      dev->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
      draw_textured_rect(dev, texture, 0, 0, 1280, 720, 0xFFFFFFFF);
      dev->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
      dev->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
      draw_textured_rect(dev, texture, 900 + 7 * frame, 400, 1280, 720, 0xFFFFFFFF);
      draw_textured_rect(dev, texture, 100 + 5 * frame, 80, 164 + 5 * frame, 144, 0xFFFFFFFF);
      dev->SetTexture(0, nullptr);
      ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
    }
    int w = 0, h = 0;
    t.window()->DrawableSize(&w, &h);
    ASSERT_EQ(w, window_w);
    const std::vector<uint32_t> shown = t.shown_picture();

    // The same back buffer blitted onto the window.
    GLuint source = 0;
    glGenFramebuffers(1, &source);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           dev->impl().back_buffer->store()->gl_tex, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const letterbox_t box = ComputeLetterbox(w, h, 1280, 720);
    const bool same = box.width == 1280 && box.height == 720;
    glBlitFramebuffer(0, 0, 1280, 720, box.left, h - box.top, box.left + box.width, h - box.top - box.height,
                      GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &source);
    t.window()->Swap();
    const std::vector<uint32_t> blitted = t.shown_picture();
    EXPECT_EQ(picture_difference(shown, blitted, w), "");
  }
  SDL_SetWindowSize(t.window()->sdl(), 1280, 720);
  texture->Release();
}
