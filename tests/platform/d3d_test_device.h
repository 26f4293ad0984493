#pragma once
// A hidden window with a 1280x720 device for tests that read pixels back.
#include <cstdint>
#include <vector>
#include <memory>
#include <string>

#include "platform/d3d9.h"
#include "platform/gl_window.h"

class TestDevice {
 public:
  // One window and device per test program, made on first use.
  static TestDevice& get();

  IDirect3D9Ex* d3d() const { return d3d_; }
  IDirect3DDevice9Ex* device() const { return device_; }
  GlWindow* window() const { return window_.get(); }

  // Puts the device back to its state after creation: reset, back buffer
  // cleared to `clear`.
  void fresh(D3DCOLOR clear = 0xFF000000);
  // The ARGB value of back-buffer pixel (x, y) (or of render target `rt`).
  uint32_t pixel(int x, int y, IDirect3DSurface9* rt = nullptr);
  // The RGB value the window shows at back-buffer pixel (x, y) after a present.
  uint32_t shown(int x, int y);
  // The RGB values of the whole window after a present, rows from the top.
  std::vector<uint32_t> shown_picture();
  // The parameters the device is made and reset with.
  static D3DPRESENT_PARAMETERS parameters();

 private:
  TestDevice();
  std::unique_ptr<GlWindow> window_;
  IDirect3D9Ex* d3d_ = nullptr;
  IDirect3DDevice9Ex* device_ = nullptr;
};

// Copies the back buffer as drawn so far into the top level of `target`.
void copy_back_buffer_to(IDirect3DDevice9Ex* dev, IDirect3DTexture9* target, uint32_t filter);

// Empty when the two pictures are equal; else how many pixels differ and
// where the first lies in a picture `width` pixels wide.
std::string picture_difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width);

// Vertices of the 2D layouts.
struct TlVertex {
  float x, y, z, rhw;
  uint32_t color;
};
struct TlTexVertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};
constexpr uint32_t kFvfTl = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;
constexpr uint32_t kFvfTlTex = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Draws a solid quad covering pixels [x0, x1) x [y0, y1).
void draw_solid_rect(IDirect3DDevice9Ex* dev, int x0, int y0, int x1, int y1, uint32_t color);
// Draws `tex` over pixels [x0, x1) x [y0, y1) with uv 0..1.
void draw_textured_rect(IDirect3DDevice9Ex* dev, IDirect3DBaseTexture9* tex, int x0, int y0, int x1, int y1,
                        uint32_t color);
// A texture in the default pool filled from ARGB pixels, row by row.
IDirect3DTexture9* make_argb_texture(IDirect3DDevice9Ex* dev, uint32_t w, uint32_t h, const uint32_t* pixels);
