/*
 * Turns a floor or a list of cells into flat lists of world points for lines and boxes. The
 * builders work from cell centres, lay corners around them at a fixed height and, when nothing was
 * added, put in a NaN strip as long as one of their own. Nothing in a list separates its strips,
 * so the number of points per edge, marker or box must stay fixed.
 */
#include "dungeon/grid_overlay_shapes.h"

#include <cmath>
#include <cstdint>

#include "dungeon/stratum.h"

namespace tobiro::stratum {
namespace {

// Lines lie 0.025 above boxes, so the two never share a plane where they overlap.
constexpr float line_height = 0.2f;
constexpr float box_height = 0.175f;
constexpr float half_cell = 2.5f;
constexpr float inset_half = 2.0f;

world_point centre_of(horizontal_t<int> cell) { return point_to_world(grid_point_to_float(cell)); }

void append_nan(overlay_points& out, int count)
{
  const float nan = std::nanf("");
  out.insert(out.end(), std::size_t(count), D3DXVECTOR3(nan, nan, nan));
}

void append_marker(overlay_points& out, horizontal_t<int> cell)
{
  const world_point c = centre_of(cell);
  const float l = c.x - inset_half, r = c.x + inset_half, s = c.z - inset_half, n = c.z + inset_half;
  out.insert(out.end(),
             {{l, line_height, s}, {r, line_height, s}, {r, line_height, n}, {l, line_height, n}, {l, line_height, s}});
}

// An index past the last tile counts as closed.
bool open_at(const implement_t& floor, std::size_t n)
{
  return n < floor.map().tiles.size() && floor.map().tiles[n].open;
}

}  // namespace

overlay_points floor_segments(const implement_t& floor)
{
  const std::size_t w = floor.width(), cells = std::size_t(floor.width()) * floor.height();
  overlay_points out;
  out.reserve(8 * cells);
  // Starting at w + 1 keeps n - 1 and n - w from wrapping below zero: with w = 10 the first cell
  // is 11, which looks at 10 and 1.
  for (std::size_t n = w + 1; n < cells; ++n) {
    if (!open_at(floor, n)) continue;
    const world_point c = centre_of({int(n % w), int(n / w)});
    const float l = c.x - half_cell, r = c.x + half_cell, s = c.z - half_cell, north = c.z + half_cell;
    out.insert(out.end(), {{r, line_height, north}, {r, line_height, s}});
    out.insert(out.end(), {{l, line_height, s}, {r, line_height, s}});
    // The border with an open west or north neighbour is left to that neighbour, as its own east
    // or south edge.
    if (!open_at(floor, n - 1)) out.insert(out.end(), {{l, line_height, north}, {l, line_height, s}});
    if (!open_at(floor, n - w)) out.insert(out.end(), {{l, line_height, north}, {r, line_height, north}});
  }
  if (out.empty()) append_nan(out, 2);
  return out;
}

overlay_points cell_markers(const std::vector<horizontal_t<int>>& cells)
{
  overlay_points out;
  out.reserve(5 * cells.size());
  for (const horizontal_t<int>& cell : cells) append_marker(out, cell);
  if (out.empty()) append_nan(out, 5);
  return out;
}

overlay_points cell_boxes(const std::vector<horizontal_t<int>>& cells)
{
  overlay_points out;
  out.reserve(4 * cells.size());
  for (const horizontal_t<int>& cell : cells) {
    const world_point c = centre_of(cell);
    const float l = c.x - inset_half, r = c.x + inset_half, s = c.z - inset_half, n = c.z + inset_half;
    out.insert(out.end(), {{l, box_height, s}, {r, box_height, s}, {r, box_height, n}, {l, box_height, n}});
  }
  if (out.empty()) append_nan(out, 4);
  return out;
}

overlay_points ray_markers(const implement_t& floor, horizontal_t<int> start, int dir)
{
  overlay_points out;
  const horizontal_t<int> step = dir_offset(dir);
  // A zero step would never leave an open cell, so the loop would not end.
  if (step.x != 0 || step.y != 0) {
    out.reserve(5 * (std::size_t(floor.width()) + floor.height() + 1));
    // Wide steps, so that a start at the ends of the int range cannot wrap.
    std::int64_t x = std::int64_t(start.x) + step.x, y = std::int64_t(start.y) + step.y;
    // The range tests come before tile_at and the casts to int, which rely on them.
    for (; x >= 0 && y >= 0 && x < floor.width() && y < floor.height() && floor.tile_at({int(x), int(y)}).open;
         x += step.x, y += step.y)
      append_marker(out, {int(x), int(y)});
  }
  if (out.empty()) append_nan(out, 5);
  return out;
}

}  // namespace tobiro::stratum
