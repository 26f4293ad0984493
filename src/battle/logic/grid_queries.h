// Geometric questions the battle rules ask about the floor grid and the
// areas of units.
#pragma once

#include <cstdint>

#include "dungeon/grid.h"

namespace tobiro::stratum {
class implement_t;
}

namespace tobiro::battle {
class object_t;
class unit_t;
}  // namespace tobiro::battle

namespace tobiro::battle::logic {

// The facing 0-7 (clockwise from north, y growing southwards) nearest to the
// vector; a vector halfway between two facings takes the even one. -1 for
// the zero vector.
int dir_from_vector(float x, float y);
// The step of a facing 0-7; (0, 0) for any other.
horizontal_t<int> facing_step(int facing);

// Cells off the grid read the default tile: a wall with no room.
bool is_wall_cell(const stratum::implement_t* floor, horizontal_t<int> p);
bool is_corridor_cell(const stratum::implement_t* floor, horizontal_t<int> p);

// The half-open rectangles share a cell.
bool rects_overlap(const h_rect_t<int>& a, const h_rect_t<int>& b);
// The rectangles overlap or touch, at a corner too.
bool rects_adjacent(const h_rect_t<int>& a, const h_rect_t<int>& b);
// The rectangle grown by the margin on every side (a negative margin as 0).
h_rect_t<int> grown_rect(const h_rect_t<int>& r, std::int32_t margin);

// The object's area (or, for an object without one, its cell) meets the
// unit's area grown by the margin.
bool object_near_unit(const battle::unit_t& unit, const object_t& object, std::int32_t margin);
// The other unit, or with `follow_hold` the unit holding it, meets the
// unit's area grown by the margin.
bool unit_near_linked(const battle::unit_t& unit, const battle::unit_t& other, std::int32_t margin, bool follow_hold);

struct near_options_t {
  std::int32_t margin = 0;
  bool no_room = false;
};
// The other unit's top-left cell lies in the room (a room index, -1 for
// none), or its area meets the unit's area grown by the margin.
bool unit_near(const battle::unit_t& unit, const battle::unit_t& other, int room, const near_options_t& options);

}  // namespace tobiro::battle::logic
