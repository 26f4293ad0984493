#pragma once
// A device record on a hidden 1280x720 window, made for each test, with
// helpers to write image files and read pixels back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/d3d_app.h"
#include "platform/gl_window.h"
#include "support/offscreen_device.h"
#include "support/temp_folder.h"

class D3DFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static D3DPRESENT_PARAMETERS present_parameters() { return offscreen_present_parameters(); }
  // The hidden window the device draws into.
  static GlWindow* window() { return offscreen_window(); }
  IDirect3DDevice9Ex* dev() const { return g_d3d_app->device; }
  // ARGB of back-buffer pixel (x, y), or of level 0 of `tex`.
  uint32_t pixel(int x, int y) { return back_buffer_pixel(x, y); }
  // ARGB of the back-buffer pixel a world point lands on under the device's
  // view and projection.
  uint32_t seen(const D3DXVECTOR3& p);
  uint32_t texel(IDirect3DBaseTexture9* tex, int x, int y, uint32_t face = 0);
  // Writes a PNG of w x h ARGB pixels and returns its wide path.
  std::u16string write_png(const std::string& name, int w, int h, const std::vector<uint32_t>& argb);
  std::u16string write_file(const std::string& name, const std::string& bytes);
  // Loses and resets the device through D3DApp::Reset.
  HRESULT lose_and_reset();

  temp_folder folder_;
};

// Lines the log wrote while the object lived (its standard-error copy).
class log_lines {
 public:
  log_lines();
  ~log_lines();
  std::string take();

 private:
  bool taken_ = false;
};
