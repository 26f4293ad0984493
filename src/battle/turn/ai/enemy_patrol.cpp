/*
 * Draws a patrol's length and way round as one signed count, uses that sign and the unit's quarter
 * of the room to pick the next goal, and ranks the eight directions around a facing.
 */
#include "battle/turn/ai/enemy_patrol.h"

#include <algorithm>

#include "battle/logic/actions/summon_draws.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::int32_t shortest_patrol = 10;
constexpr std::int32_t patrol_spread = 20;

// Within the room: a value on the upper half may not pass its last cell,
// one on the lower half may not fall below its first.
std::int32_t clamp_to_half(std::int32_t v, std::int32_t mid, std::int32_t lo, std::int32_t hi_exclusive)
{
  return v >= mid ? std::min(v, hi_exclusive - 1) : std::max(v, lo);
}

}  // namespace

std::int32_t draw_patrol_turns(bool one_turn, logic::generator_t& rng)
{
  std::int32_t turns = one_turn ? 1 : shortest_patrol + logic::uniform_below(rng, patrol_spread);
  if (Xorshift::chance(0.5, rng)) turns = -turns;
  return turns;
}

horizontal_t<int> patrol_goal_at(const h_rect_t<int>& room, horizontal_t<int> at, std::int32_t patrol, std::int32_t d1,
                                 std::int32_t d2)
{
  const std::int32_t w = room.right - room.left;
  const std::int32_t h = room.bottom - room.top;
  const horizontal_t<int> mid{room.left + w / 2, room.top + h / 2};
  std::int32_t sx = at.x >= mid.x ? 1 : -1;
  std::int32_t sy = at.y >= mid.y ? 1 : -1;
  // Flipping one sign moves on by one quarter, since below sy picks the column and sx the row: in
  // an 8 by 8 room at (0, 0), a unit at (1, 1) with a positive patrol gets x = 24 / 4 = 6 and y =
  // 8 / 4 = 2.
  if (patrol > 0)
    sy = -sy;
  else
    sx = -sx;
  const std::int32_t x = room.left + (sy >= 0 ? 3 * w : w) / 4 + d1;
  const std::int32_t y = room.top + (sx >= 0 ? 3 * h : h) / 4 + d2;
  return {clamp_to_half(x, mid.x, room.left, room.right), clamp_to_half(y, mid.y, room.top, room.bottom)};
}

horizontal_t<int> draw_patrol_goal(const h_rect_t<int>& room, horizontal_t<int> at, std::int32_t patrol,
                                   logic::generator_t& rng)
{
  // Two statements fix the order of the draws; as two arguments of one call their order would be
  // unspecified.
  const std::int32_t d1 = Xorshift::uniform_int_draw32(Xorshift::draw64_t{rng}, -1, 1);
  const std::int32_t d2 = Xorshift::uniform_int_draw32(Xorshift::draw64_t{rng}, -1, 1);
  return patrol_goal_at(room, at, patrol, d1, d2);
}

std::vector<std::int32_t> blocked_direction_order(std::int32_t facing)
{
  if (facing < 0 || facing > 7) return {};
  std::vector<std::int32_t> order;
  order.reserve(8);
  // Facing 6 gives 6, 5, 7, 4, 0, 3, 1, 2.
  for (const std::int32_t turn : {0, -1, 1, -2, 2, -3, 3, 4}) order.push_back(dir_rotate(facing, turn));
  return order;
}

}  // namespace tobiro::battle::turn
