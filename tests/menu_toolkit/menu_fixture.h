#pragma once
// A device with the six frame images and a "mainFrame" metrics file in the
// program folder, where the frame cache looks for them.
#include "backends/d3d_fixture.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Solid colours of the frame images, by role.
inline constexpr uint32_t kBackgroundColor = 0xFF204060u;
inline constexpr uint32_t kVerticalEdgeColor = 0xFF00FF00u;
inline constexpr uint32_t kHorizontalEdgeColor = 0xFF0000FFu;
inline constexpr uint32_t kCornerColor = 0xFFFF0000u;

// The colour of cell (x, y) of the 64 x 64 "balloon" picture, 16-pixel
// cells.
inline uint32_t balloon_cell_color(int x, int y)
{
  return 0xFF000000u | uint32_t(40 + 60 * x) << 16 | uint32_t(40 + 60 * y) << 8 | 0x80u;
}

class MenuFixture : public D3DFixture {
 protected:
  void SetUp() override;
  // Writes a file below the program folder.
  static void write_program_file(const std::string& relative, const std::string& bytes);
  static std::string png(int w, int h, uint32_t argb);
  static std::string png(int w, int h, const std::function<uint32_t(int x, int y)>& argb_at);
  // A frame of the widgets as the game runs it: they take their input and
  // are drawn over a black screen.
  void widgets_frame();
};
