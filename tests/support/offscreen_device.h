#pragma once
// The hidden 1280x720 window and the device record on it that rendering
// tests and benchmarks draw into, and a read-back of the back buffer.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "backends/d3d_app.h"
#include "platform/gl_window.h"

// One window for the whole program: the GL driver keeps some of its
// allocations until the process ends.
inline GlWindow* offscreen_window()
{
  static std::string error;
  // Mesa's shader disk cache writes from a thread of its own that may still
  // be running when the leak checker walks the threads at exit.
  ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  static GlWindow* window = GlWindow::Create("test", 1280, 720, false, &error).release();
  return window;
}

inline D3DPRESENT_PARAMETERS offscreen_present_parameters()
{
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = 1280;
  pp.BackBufferHeight = 720;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.BackBufferCount = 1;
  pp.Windowed = TRUE;
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = D3DFMT_D24S8;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  return pp;
}

// Makes a new device record on the window; false when any step fails.
inline bool create_offscreen_device()
{
  if (!offscreen_window() || !D3DApplication::Create(false)) return false;
  D3DPRESENT_PARAMETERS pp = offscreen_present_parameters();
  return D3DApp::SetDevice(&pp, offscreen_window(), D3DDEVTYPE_HAL) == S_OK;
}

// Every back-buffer pixel as ARGB, row by row, alpha forced to 0xFF: one
// read for tests that probe many pixels.
inline std::vector<std::uint32_t> back_buffer_picture()
{
  std::vector<std::uint32_t> picture(1280 * 720);
  IDirect3DDevice9Ex* dev = d3d_device();
  IDirect3DSurface9* bb = nullptr;
  dev->GetBackBuffer(0, 0, 0, &bb);
  IDirect3DSurface9* sys = nullptr;
  dev->CreateOffscreenPlainSurface(1280, 720, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &sys, nullptr);
  dev->GetRenderTargetData(bb, sys);
  D3DLOCKED_RECT lr{};
  sys->LockRect(&lr, nullptr, D3DLOCK_READONLY);
  for (int y = 0; y < 720; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(lr.pBits) + std::ptrdiff_t(y) * lr.Pitch;
    std::memcpy(&picture[std::size_t(y) * 1280], row, 1280 * 4);
  }
  sys->UnlockRect();
  sys->Release();
  bb->Release();
  for (std::uint32_t& p : picture) p |= 0xFF000000u;
  return picture;
}

// ARGB of back-buffer pixel (x, y), alpha forced to 0xFF.
inline std::uint32_t back_buffer_pixel(int x, int y)
{
  IDirect3DDevice9Ex* dev = d3d_device();
  IDirect3DSurface9* bb = nullptr;
  dev->GetBackBuffer(0, 0, 0, &bb);
  IDirect3DSurface9* sys = nullptr;
  dev->CreateOffscreenPlainSurface(1280, 720, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &sys, nullptr);
  dev->GetRenderTargetData(bb, sys);
  D3DLOCKED_RECT lr{};
  const RECT r{x, y, x + 1, y + 1};
  sys->LockRect(&lr, &r, D3DLOCK_READONLY);
  std::uint32_t v = 0;
  std::memcpy(&v, lr.pBits, 4);
  sys->UnlockRect();
  sys->Release();
  bb->Release();
  return v | 0xFF000000u;
}
