/*
 * Turns the window size into pixel positions for the grid, the tabs and the thumbnails. The
 * smaller of the two window ratios sets the unit, and the tab fields are worked out from the
 * finished grid, so the grid comes first.
 */
#include "system_menus/save_load_pages/save_load_layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCellUnitsX = 360, kCellUnitsY = 88, kTabUnits = 24, kTabIndentUnits = 60;
constexpr int32_t kColumns = 2, kRows = 5;

int32_t trunc_pixels(double value) { return static_cast<int32_t>(std::trunc(value)); }

}  // namespace

int32_t LayoutPixels(double units, double unit) { return trunc_pixels(units * unit + 0.5); }

save_load_layout ComputeSaveLoadLayout(int32_t client_width, int32_t client_height, int32_t ox, int32_t oy,
                                       int32_t tabs)
{
  save_load_layout l;
  const double s = std::min(client_width / 1280.0, client_height / 720.0);
  const double u = s * 1.25;
  l.unit = u;
  l.cell_width = LayoutPixels(kCellUnitsX, u);
  l.cell_height = LayoutPixels(kCellUnitsY, u);
  l.grid_width = l.cell_width * kColumns;
  l.grid_height = l.cell_height * kRows;
  // At 1280 x 720 the unit is 1.25 and the grid 900 wide; 67% of the 380 spare pixels gives 255 on
  // the left, where the side lists stand.
  l.grid_x = ox + trunc_pixels((1024 - l.grid_width / u) * u * 0.67 + 0.5);
  l.grid_y = oy + trunc_pixels((576 - (l.grid_height + kTabUnits * u) / u) * u * 0.5 + 12 * u + 0.5);
  l.tab_height = LayoutPixels(kTabUnits, u);
  l.tab_x = l.grid_x + LayoutPixels(kTabIndentUnits, u);
  l.tab_y = l.grid_y - l.tab_height;
  // Division drops the remainder: 825 / 12 gives 68.
  l.tab_width = tabs > 0 ? (l.grid_width - LayoutPixels(kTabIndentUnits, u)) / tabs : 0;
  l.thumb_height = trunc_pixels(kCellUnitsY * u * 85 / 100 + 0.5);
  l.thumb_width = trunc_pixels(kCellUnitsY * u * 16 / 9 * 85 / 100 + 0.5);
  return l;
}
