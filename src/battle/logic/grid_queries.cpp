/*
 * Answers geometric questions about facings, tiles and the half-open cell rectangles of units. The
 * proximity tests grow one area by a margin and then look for a cell shared with the other;
 * unit_near accepts a matching room before it measures. No state is kept between calls.
 */
#include "battle/logic/grid_queries.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "battle/logic/unit_view.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit_base.h"
#include "dungeon/stratum.h"

namespace tobiro::battle::logic {

namespace {

int saturated(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

}  // namespace

int dir_from_vector(float x, float y)
{
  if (x == 0.0f && y == 0.0f) return -1;
  constexpr float turn = 2.0f * std::numbers::pi_v<float>;
  // The quarter turn moves zero from east to north: (1, 0) has the angle 0, becomes a quarter of a
  // turn, and 0.25 * 8 gives facing 2.
  float a = std::atan2(y, x) + 1.5707964f;
  if (a < 0.0f) a += turn;
  if (a >= turn) a -= turn;
  // An angle just short of a full turn rounds to 8, which the modulo brings back to 0.
  const int facing = round_half_even_to_int(a * 8.0f / turn) % 8;
  return facing < 0 ? facing + 8 : facing;
}

horizontal_t<int> facing_step(int facing)
{
  constexpr horizontal_t<int> steps[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  return facing >= 0 && facing < 8 ? steps[facing] : horizontal_t<int>{0, 0};
}

bool is_wall_cell(const stratum::implement_t* floor, horizontal_t<int> p)
{
  return tile_of(floor, p).kind == ROGUE::kind_solid;
}

bool is_corridor_cell(const stratum::implement_t* floor, horizontal_t<int> p)
{
  const ROGUE::RogueTip& tile = tile_of(floor, p);
  return tile.kind != ROGUE::kind_solid && tile.room <= 0;
}

bool rects_overlap(const h_rect_t<int>& a, const h_rect_t<int>& b)
{
  // The right and bottom edges lie outside, so the spans 0-2 and 2-4 share nothing.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

h_rect_t<int> grown_rect(const h_rect_t<int>& r, std::int32_t margin)
{
  // The 64-bit margin widens the sums, so an edge near INT_MAX stops there instead of overflowing.
  const std::int64_t m = std::max(margin, 0);
  return {saturated(r.left - m), saturated(r.top - m), saturated(r.right + m), saturated(r.bottom + m)};
}

bool rects_adjacent(const h_rect_t<int>& a, const h_rect_t<int>& b) { return rects_overlap(grown_rect(a, 1), b); }

bool object_near_unit(const battle::unit_t& unit, const object_t& object, std::int32_t margin)
{
  const h_rect_t<int> near = grown_rect(unit_area(unit), margin);
  if (const auto* other = dynamic_cast<const battle::unit_t*>(&object)) return rects_overlap(unit_area(*other), near);
  const horizontal_t<int> p = object.cell;
  return p.x >= near.left && p.x < near.right && p.y >= near.top && p.y < near.bottom;
}

bool unit_near_linked(const battle::unit_t& unit, const battle::unit_t& other, std::int32_t margin, bool follow_hold)
{
  const battle::unit_t* target = &other;
  std::shared_ptr<unit::unit_t> holder;
  if (follow_hold) {
    if (const unit::unit_t* u = full_unit(other)) {
      // Stored in the outer variable because target points at the holder until the final test is
      // done.
      holder = unit::hug_holder_of(*u);
      if (holder) target = holder.get();
    }
  }
  return rects_overlap(unit_area(*target), grown_rect(unit_area(unit), margin));
}

bool unit_near(const battle::unit_t& unit, const battle::unit_t& other, int room, const near_options_t& options)
{
  if (!options.no_room && room != -1) {
    if (const stratum::implement_t* floor = floor_of(unit)) {
      const h_rect_t<int> area = unit_area(other);
      const ROGUE::RogueTip& tile = floor->tile_at({area.left, area.top});
      // Tiles count rooms from 1: tile.room 3 matches room index 2, and 0 or less matches none.
      if (tile.room - 1 == room && tile.room >= 1) return true;
    }
  }
  return rects_overlap(unit_area(other), grown_rect(unit_area(unit), options.margin));
}

}  // namespace tobiro::battle::logic
