/*
 * Keeps one window and device alive for a whole test program and lets tests draw into it and read
 * the result back. A test takes the shared instance, calls fresh to drop what earlier tests left,
 * draws, then reads. There are two ways to read: pixel copies a Direct3D surface to system memory,
 * while shown and shown_picture read the window's GL front buffer and so need a present first. The
 * size in parameters serves both creation and reset, and shown scales its coordinates by the same
 * 1280x720.
 */
#include "platform/d3d_test_device.h"

#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/shader_cache.h"

TestDevice& TestDevice::get()
{
  // Never deleted, so neither the window nor the device is torn down among the static destructors
  // at exit.
  static TestDevice* d = new TestDevice;
  return *d;
}

TestDevice::TestDevice()
{
  std::string error;
  keep_shader_cache_out_of_home();
  window_ = GlWindow::Create("test", 1280, 720, false, &error);
  if (!window_) {
    // A constructor cannot use the fatal ASSERT macros, which return a value, so the failure is
    // recorded and the return is written out. device_ stays null then.
    ADD_FAILURE() << "no window: " << error;
    return;
  }
  Direct3DCreate9Ex(D3D_SDK_VERSION, &d3d_);
  D3DPRESENT_PARAMETERS pp = parameters();
  if (FAILED(d3d_->CreateDeviceEx(0, D3DDEVTYPE_HAL, window_.get(), D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, nullptr,
                                  &device_)))
    ADD_FAILURE() << "no device";
}

void TestDevice::fresh(D3DCOLOR clear)
{
  d3d_->SetRefusedFormats({});
  d3d_->SetVideoMemoryBudget(0);
  device_->SetStateReadsFail(false);
  // Direct3D 9 does not accept a reset while the device is still lost, so a lost one is first
  // moved on to the resettable state.
  if (device_->TestCooperativeLevel() == D3DERR_DEVICELOST) device_->SimulateDeviceResettable();
  D3DPRESENT_PARAMETERS pp = parameters();
  device_->ResetEx(&pp, nullptr);
  device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, clear, 1.0f, 0);
}

uint32_t TestDevice::pixel(int x, int y, IDirect3DSurface9* rt)
{
  // GetBackBuffer hands out a reference; the AddRef on a caller's target matches it, so the one
  // Release below fits both cases.
  IDirect3DSurface9* src = rt;
  if (!src)
    device_->GetBackBuffer(0, 0, 0, &src);
  else
    src->AddRef();
  D3DSURFACE_DESC d;
  src->GetDesc(&d);
  IDirect3DSurface9* sys = nullptr;
  // GetRenderTargetData needs a system-memory surface of the same size and format, so the whole
  // target is copied even for one pixel.
  device_->CreateOffscreenPlainSurface(d.Width, d.Height, d.Format, D3DPOOL_SYSTEMMEM, &sys, nullptr);
  device_->GetRenderTargetData(src, sys);
  D3DLOCKED_RECT lr{};
  RECT r{x, y, x + 1, y + 1};
  sys->LockRect(&lr, &r, D3DLOCK_READONLY);
  uint32_t v = 0;
  // The locked rectangle starts at (x, y), so pBits points at the wanted pixel. Four bytes are
  // read, which presumes a 32-bit format.
  std::memcpy(&v, lr.pBits, 4);
  sys->UnlockRect();
  sys->Release();
  src->Release();
  // The X8 byte has no defined value; setting it lets tests compare with opaque ARGB constants.
  if (d.Format == D3DFMT_X8R8G8B8) v |= 0xFF000000u;
  return v;
}

uint32_t TestDevice::shown(int x, int y)
{
  int w = 0, h = 0;
  window_->DrawableSize(&w, &h);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_FRONT);
  uint8_t rgba[4] = {};
  // GL counts rows from the bottom, and the drawable may differ in size from the back buffer. With
  // a 2560x1440 drawable, (10, 20) reads column 20, row 1439 - 40 = 1399.
  glReadPixels(x * w / 1280, h - 1 - y * h / 720, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The top byte stays 0, so red is 0x00FF0000 here but 0xFFFF0000 from pixel.
  return (uint32_t(rgba[0]) << 16) | (uint32_t(rgba[1]) << 8) | rgba[2];
}

std::vector<uint32_t> TestDevice::shown_picture()
{
  int w = 0, h = 0;
  window_->DrawableSize(&w, &h);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_FRONT);
  std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<uint32_t> picture(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Flips the rows: with h = 720, picture row 0 comes from GL row 719.
      const uint8_t* p = rgba.data() + (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4;
      picture[size_t(y) * size_t(w) + size_t(x)] = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
  return picture;
}

D3DPRESENT_PARAMETERS TestDevice::parameters()
{
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = 1280;
  pp.BackBufferHeight = 720;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.Windowed = TRUE;
  pp.EnableAutoDepthStencil = TRUE;
  // fresh clears depth and stencil together, so the format must have both.
  pp.AutoDepthStencilFormat = D3DFMT_D24S8;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  return pp;
}

void draw_solid_rect(IDirect3DDevice9Ex* dev, int x0, int y0, int x1, int y1, uint32_t color)
{
  // Direct3D 9 puts pixel centres at whole coordinates. Edges from 100 to 200 become 99.5 to 199.5
  // and cover exactly the centres 100 to 199.
  const float l = float(x0) - 0.5f, t = float(y0) - 0.5f, r = float(x1) - 0.5f, b = float(y1) - 0.5f;
  const TlVertex v[4] = {{l, t, 0, 1, color}, {r, t, 0, 1, color}, {l, b, 0, 1, color}, {r, b, 0, 1, color}};
  dev->SetTexture(0, nullptr);
  dev->SetFVF(kFvfTl);
  dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof v[0]);
}

void draw_textured_rect(IDirect3DDevice9Ex* dev, IDirect3DBaseTexture9* tex, int x0, int y0, int x1, int y1,
                        uint32_t color)
{
  const float l = float(x0) - 0.5f, t = float(y0) - 0.5f, r = float(x1) - 0.5f, b = float(y1) - 0.5f;
  const TlTexVertex v[4] = {
      {l, t, 0, 1, color, 0, 0}, {r, t, 0, 1, color, 1, 0}, {l, b, 0, 1, color, 0, 1}, {r, b, 0, 1, color, 1, 1}};
  // With the half-pixel shift, a rectangle of the texture's own size samples each texel at its
  // centre.
  dev->SetTexture(0, tex);
  dev->SetFVF(kFvfTlTex);
  dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof v[0]);
}

IDirect3DTexture9* make_argb_texture(IDirect3DDevice9Ex* dev, uint32_t w, uint32_t h, const uint32_t* pixels)
{
  IDirect3DTexture9* tex = nullptr;
  if (FAILED(dev->CreateTexture(w, h, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &tex, nullptr))) return nullptr;
  D3DLOCKED_RECT lr{};
  tex->LockRect(0, &lr, nullptr, 0);
  // Source rows are tightly packed, but Pitch may exceed w * 4, so rows are copied one at a time.
  for (uint32_t y = 0; y < h; ++y)
    std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * uint32_t(lr.Pitch), pixels + y * w, w * 4);
  tex->UnlockRect(0);
  return tex;
}

std::string picture_difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width)
{
  if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  size_t differing = 0, first = 0;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && differing++ == 0) first = i;
  if (differing == 0) return {};
  // At width 1280, index 2565 is reported as (5, 2).
  return std::to_string(differing) + " pixels differ, the first at (" + std::to_string(first % size_t(width)) + ", " +
         std::to_string(first / size_t(width)) + ")";
}

void copy_back_buffer_to(IDirect3DDevice9Ex* dev, IDirect3DTexture9* target, uint32_t filter)
{
  IDirect3DSurface9* back = nullptr;
  IDirect3DSurface9* level = nullptr;
  dev->GetBackBuffer(0, 0, 0, &back);
  target->GetSurfaceLevel(0, &level);
  // Null rectangles mean the whole of both surfaces, so the picture is scaled if the target's size
  // differs.
  dev->StretchRect(back, nullptr, level, nullptr, filter);
  level->Release();
  back->Release();
}
