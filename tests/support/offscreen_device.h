#pragma once
// The hidden 1280x720 window and the device record on it that rendering
// tests and benchmarks draw into, and the back buffer read back.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "backends/d3d_app.h"
#include "backends/device_lifetime.h"
#include "platform/gl_window.h"
#include "support/shader_cache.h"
#include "support/surface_pixels.h"

// One window for the whole program: the GL driver keeps some of its
// allocations until the process ends.
inline GlWindow* offscreen_window()
{
  static std::string error;
  keep_shader_cache_out_of_home();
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
  if (!offscreen_window() || !D3DApp::Create(false)) return false;
  D3DPRESENT_PARAMETERS pp = offscreen_present_parameters();
  return D3DApp::SetDevice(&pp, offscreen_window(), D3DDEVTYPE_HAL) == S_OK;
}

// Every back-buffer pixel as ARGB, row by row, alpha forced to 0xFF: one
// read for tests that probe many pixels.
inline std::vector<std::uint32_t> back_buffer_picture()
{
  std::vector<std::uint32_t> picture = back_buffer_pixels(d3d_device());
  for (std::uint32_t& p : picture) p |= 0xFF000000u;
  return picture;
}

// The back buffer read once, for a test that probes many pixels of one
// frame: each read copies the whole buffer, which under the sanitizers and a
// software renderer costs far more than the probe.
class back_buffer_copy {
 public:
  back_buffer_copy() : argb_(back_buffer_picture()) {}
  // ARGB of pixel (x, y), alpha forced to 0xFF.
  std::uint32_t pixel(int x, int y) const { return argb_[std::size_t(y) * 1280 + std::size_t(x)]; }

 private:
  std::vector<std::uint32_t> argb_;
};

// ARGB of back-buffer pixel (x, y), alpha forced to 0xFF; one read of the
// whole buffer for each call (back_buffer_copy reads it once for many).
inline std::uint32_t back_buffer_pixel(int x, int y)
{
  return back_buffer_picture()[std::size_t(y) * 1280 + std::size_t(x)];
}
