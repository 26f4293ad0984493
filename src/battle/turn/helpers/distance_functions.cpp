/*
 * Measures squared distances in float and leaves out the square root, since its callers only
 * compare them. The comparators and the farthest-point search share these helpers, while the
 * corner distance works in integers and the circular step relies on the stage's period wrapping.
 * No state is kept between calls.
 */
#include "battle/turn/helpers/distance_functions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "battle/logic/unit_view.h"
#include "battle/stage/stage_math.h"

namespace tobiro::battle::turn {

namespace {

// INT_MIN marks an unset coordinate; as NaN it makes the whole squared distance NaN, and every
// ordered comparison with NaN is false.
float coordinate(std::int32_t v) { return v == INT_MIN ? std::numeric_limits<float>::quiet_NaN() : float(v); }

float squared_distance(float x, float y, float_pair point)
{
  const float dx = x - point.x;
  const float dy = y - point.y;
  return dx * dx + dy * dy;
}

float squared_distance_to_centre(const unit_t& unit, float_pair point)
{
  const float_pair centre = rect_center(logic::unit_area(unit));
  return squared_distance(centre.x, centre.y, point);
}

}  // namespace

std::int32_t point_to_rect_manhattan(std::int32_t x, std::int32_t y, const h_rect_t<int>& rect)
{
  // The right edge is exclusive, so the last column is right - 1: for left 2, right 6 and x 3 this
  // gives min(1, 2) = 1.
  const std::int32_t dx = std::min(std::abs(x - rect.left), std::abs(x - (rect.right - 1)));
  const std::int32_t dy = std::min(std::abs(y - rect.top), std::abs(y - (rect.bottom - 1)));
  return dx + dy;
}

point_list_t::const_iterator farthest_point(point_list_t::const_iterator first, point_list_t::const_iterator last,
                                            float_pair point)
{
  if (last - first < 2) return first;
  auto best = first;
  float best_distance = squared_distance(coordinate(first->x), coordinate(first->y), point);
  for (auto it = first + 1; it != last; ++it) {
    const float d = squared_distance(coordinate(it->x), coordinate(it->y), point);
    // Strictly greater, so the earlier of two equally far points stays.
    if (d > best_distance) {
      best = it;
      best_distance = d;
    }
  }
  return best;
}

bool distance_less(horizontal_t<int> a, horizontal_t<int> b, float_pair point)
{
  return squared_distance(float(a.x), float(a.y), point) < squared_distance(float(b.x), float(b.y), point);
}

bool nearer_first(const std::shared_ptr<unit_t>& a, const std::shared_ptr<unit_t>& b, float_pair point)
{
  const float da = squared_distance_to_centre(*a, point);
  const float db = squared_distance_to_centre(*b, point);
  // Testing a first makes two NaN units equivalent, which std::sort needs; a plain < would leave
  // NaN equivalent to every distance and break the ordering.
  if (std::isnan(da)) return false;
  if (std::isnan(db)) return true;
  return da < db;
}

float periodic_difference(float a, float b, float period)
{
  const float wa = Interface::wrap_to_period(a, period);
  const float wb = Interface::wrap_to_period(b, period);
  float d = wa - wb;
  // Brings the difference into one forward turn before it is centred. With period 8, a = 1 and b =
  // 7 give -6 + 8 = 2 and the result 2; a = 7 and b = 1 give 6, wrapped from 10 to 2, and the
  // result -2.
  if (wa < wb) d += period;
  return Interface::wrap_to_period(d + period / 2.0f, period) - period / 2.0f;
}

}  // namespace tobiro::battle::turn
