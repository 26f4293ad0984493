#include "battle/logic/grid_queries.h"

#include <cmath>
#include <numbers>

#include "dungeon/grid.h"

namespace tobiro::battle::logic {

int dir_from_vector(float x, float y)
{
  if (x == 0.0f && y == 0.0f) return -1;
  constexpr float turn = 2.0f * std::numbers::pi_v<float>;
  float a = std::atan2(y, x) + 1.5707964f;
  if (a < 0.0f) a += turn;
  if (a >= turn) a -= turn;
  const int facing = round_half_even_to_int(a * 8.0f / turn) % 8;
  return facing < 0 ? facing + 8 : facing;
}

}  // namespace tobiro::battle::logic
