// The world points of the overlays drawn over a floor: cell edges on the
// cell borders, square markers and boxes inset half a unit into their cells.
// A shape that would be empty becomes one strip of NaN points, which never
// lands on screen, so every overlay has a strip and draws nothing.
#pragma once

#include <vector>

#include "dungeon/grid.h"
#include "platform/d3dx9_math.h"

namespace tobiro::stratum {

class implement_t;

using overlay_points = std::vector<D3DXVECTOR3>;

// Two points per edge: every edge between an open and a closed cell once
// (an edge between two open cells only as the east or south edge of one).
overlay_points floor_segments(const implement_t& floor);
// Five points per cell, a closed loop.
overlay_points cell_markers(const std::vector<horizontal_t<int>>& cells);
// Four corners per cell.
overlay_points cell_boxes(const std::vector<horizontal_t<int>>& cells);
// The markers of the cells after `start` in direction `dir` up to the first
// closed cell or the floor's edge.
overlay_points ray_markers(const implement_t& floor, horizontal_t<int> start, int dir);

}  // namespace tobiro::stratum
