#pragma once
// A device with the six frame images and a "mainFrame" metrics file in the
// program folder, where the frame cache looks for them.
#include "backends/d3d_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

// Solid colours of the frame images, by role.
inline constexpr uint32_t kBackgroundColor = 0xFF204060u;
inline constexpr uint32_t kVerticalEdgeColor = 0xFF00FF00u;
inline constexpr uint32_t kHorizontalEdgeColor = 0xFF0000FFu;
inline constexpr uint32_t kCornerColor = 0xFFFF0000u;

class MenuFixture : public D3DFixture {
 protected:
  void SetUp() override;
  // Writes a file below the program folder.
  static void write_program_file(const std::string& relative, const std::string& bytes);
  static std::string png(int w, int h, uint32_t argb);
};
