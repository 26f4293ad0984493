#pragma once
// Where the save and load pages put their parts: a design screen of
// 1024 x 576 units, one unit s x 1.25 pixels (s the window's scale), placed
// in the letter-boxed picture area.
#include <cstdint>

struct save_load_layout {
  double unit = 1.25;
  int32_t cell_width = 0, cell_height = 0;
  int32_t grid_x = 0, grid_y = 0, grid_width = 0, grid_height = 0;
  int32_t tab_x = 0, tab_y = 0, tab_width = 0, tab_height = 0;  // tab_width: one tab
  int32_t thumb_width = 0, thumb_height = 0;

  bool operator==(const save_load_layout&) const = default;
};

// Sizes in whole pixels (add 0.5, truncate). `ox`, `oy`: the picture area's
// offset in the window.
save_load_layout ComputeSaveLoadLayout(int32_t client_width, int32_t client_height, int32_t ox, int32_t oy,
                                       int32_t tabs);
// The design units as whole pixels.
int32_t LayoutPixels(double units, double unit);
