#include "platform/pixel_rect.h"

#include <map>
#include <utility>

void cover_with_cells(std::vector<RECT>& rects, LONG cell, LONG width, LONG height)
{
  if (cell <= 0 || width <= 0 || height <= 0) {
    rects.clear();
    return;
  }
  // Each cell keeps the box around the parts of the pieces inside it, so a
  // piece smaller than a cell (a firefly) is covered by little more than
  // itself.
  const size_t columns = size_t((width + cell - 1) / cell), rows = size_t((height + cell - 1) / cell);
  std::vector<RECT> parts(columns * rows, RECT{0, 0, 0, 0});
  for (const RECT& r : rects) {
    const RECT on = rect_meet(r, RECT{0, 0, width, height});
    if (rect_empty(on)) continue;
    for (size_t y = size_t(on.top / cell); y <= size_t((on.bottom - 1) / cell); ++y)
      for (size_t x = size_t(on.left / cell); x <= size_t((on.right - 1) / cell); ++x) {
        const RECT square{LONG(x) * cell, LONG(y) * cell, LONG(x + 1) * cell, LONG(y + 1) * cell};
        parts[y * columns + x] = rect_join(parts[y * columns + x], rect_meet(on, square));
      }
  }
  rects.clear();
  // Each run of covered cells still open, by its first and last column: the
  // box around its cells' parts so far.
  std::map<std::pair<size_t, size_t>, RECT> open, still_open;
  for (size_t y = 0; y <= rows; ++y) {
    still_open.clear();
    for (size_t x = 0; y < rows && x < columns;) {
      if (rect_empty(parts[y * columns + x])) {
        ++x;
        continue;
      }
      const size_t from = x;
      RECT around{0, 0, 0, 0};
      for (; x < columns && !rect_empty(parts[y * columns + x]); ++x)
        around = rect_join(around, parts[y * columns + x]);
      const auto run = std::make_pair(from, x);
      const auto begun = open.find(run);
      still_open[run] = begun == open.end() ? around : rect_join(begun->second, around);
    }
    for (const auto& [run, around] : open)
      if (still_open.find(run) == still_open.end()) rects.push_back(around);
    open.swap(still_open);
  }
}
