#include "battle/logic/spiral.h"

#include <climits>
#include <cmath>

namespace tobiro::battle::logic {

namespace {

constexpr horizontal_t<int> edge_first_ring[8] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, -1}};
constexpr horizontal_t<int> corner_first_ring[8] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1},
                                                    {-1, 0}, {1, 0},   {0, 1},  {0, -1}};

std::int64_t integer_sqrt(std::int64_t n)
{
  auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
  while (r * r > n) --r;
  while ((r + 1) * (r + 1) <= n) ++r;
  return r;
}

// The r-th cell of ring k walked from (-k, k) toward -y, round to (-k + 1, k).
horizontal_t<int> corner_first_cell(std::int64_t k, std::int64_t r)
{
  const std::int64_t side = 2 * k;
  if (r < side) return {int(-k), int(k - r)};
  r -= side;
  if (r < side) return {int(-k + r), int(-k)};
  r -= side;
  if (r < side) return {int(k), int(-k + r)};
  r -= side;
  return {int(k - r), int(k)};
}

// The r-th cell of ring k walked from (0, k) toward -x, round the ring
// counter-clockwise on screen, back to (1, k): the first k cells lead to
// the corner, the rest are the corner walk's.
horizontal_t<int> edge_first_cell(std::int64_t k, std::int64_t r)
{
  if (r < k) return {int(-r), int(k)};
  return corner_first_cell(k, r - k);
}

}  // namespace

horizontal_t<int> spiral_offset(std::int32_t n, std::int32_t dir)
{
  if (dir < 0 || dir > 8) return {INT_MIN, INT_MIN};
  if (n <= 0) return {0, 0};
  const std::int32_t order = (dir + 4) % 8;
  const bool edge_first = order % 2 == 0;
  horizontal_t<int> p;
  if (n <= 8) {
    p = edge_first ? edge_first_ring[n - 1] : corner_first_ring[n - 1];
  } else {
    std::int64_t c = integer_sqrt(n);
    if (c % 2 == 0) --c;
    const std::int64_t k = (c + 1) / 2;
    const std::int64_t r = n - c * c;
    p = edge_first ? edge_first_cell(k, r) : corner_first_cell(k, r);
  }
  switch (order / 2) {
    case 1:
      return {-p.y, p.x};
    case 2:
      return {-p.x, -p.y};
    case 3:
      return {p.y, -p.x};
    default:
      return p;
  }
}

horizontal_t<int> spiral_cell(horizontal_t<int> p, std::int32_t n, std::int32_t dir)
{
  const horizontal_t<int> d = spiral_offset(n, dir);
  if (d.x == INT_MIN) return d;
  return {p.x + d.x, p.y + d.y};
}

}  // namespace tobiro::battle::logic
