/*
 * Converts between cell numbers, cell points, fractional grid positions, world positions and the
 * eight directions. The conversions that depend on the floor read one shared size, so
 * set_current_floor_size has to run first; until then the size is zero and every cell lookup gives
 * no_cell. Rows grow southwards while world z grows northwards, so the world conversions mirror y.
 * An unset coordinate travels as INT_MIN in integers and as NaN in floats, and ends as no_cell
 * when turned back into a cell number.
 */
#include "dungeon/grid.h"

#include <cmath>
#include <numbers>

namespace tobiro {
namespace stratum {
namespace {

struct floor_size {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t cells = 0;
};

floor_size& current_size()
{
  static floor_size size;
  return size;
}

}  // namespace

void set_current_floor_size(std::uint32_t width, std::uint32_t height)
{
  // The cell count is a 32-bit product, so width times height has to fit in 32 bits.
  current_size() = {width, height, width * height};
}
std::uint32_t current_floor_width() { return current_size().width; }
std::uint32_t current_floor_height() { return current_size().height; }
std::uint32_t current_floor_cells() { return current_size().cells; }

}  // namespace stratum

namespace {

constexpr float half_pi_f = 1.5707964f;

float width_f() { return static_cast<float>(stratum::current_floor_width()); }
float height_f() { return static_cast<float>(stratum::current_floor_height()); }

}  // namespace

int round_half_even_to_int(float v)
{
  if (std::isnan(v)) return INT_MIN;
  // Double arithmetic keeps v + 0.5 exact for every float.
  const double d = v;
  // Rounds halves away from zero first; the next step pulls an odd result back. 2.5 becomes 3 and
  // then 2, while -3.5 becomes -4 and stays.
  double r = std::trunc(d + (d < 0 ? -0.5 : 0.5));
  if (std::fabs(d - std::trunc(d)) == 0.5 && std::fmod(r, 2.0) != 0.0) {
    r += (r > 0 ? -1.0 : 1.0);
  }
  // The limits are tested before the cast, because casting a double outside the int range is
  // undefined.
  if (r >= 2147483647.0) return INT_MAX;
  if (r <= -2147483648.0) return INT_MIN;
  return static_cast<int>(r);
}

stratum::grid_no grid_no_at(int x, int y)
{
  const std::uint32_t w = stratum::current_floor_width();
  const std::uint32_t h = stratum::current_floor_height();
  // As unsigned, a negative coordinate or INT_MIN becomes huge, so one comparison rejects both
  // sides.
  if (static_cast<std::uint32_t>(x) >= w || static_cast<std::uint32_t>(y) >= h) return stratum::no_cell;
  return stratum::grid_no{static_cast<std::int32_t>(static_cast<std::uint32_t>(x) + static_cast<std::uint32_t>(y) * w)};
}

stratum::grid_no grid_no_of(horizontal_t<int> p) { return grid_no_at(p.x, p.y); }

horizontal_t<int> grid_point_of(stratum::grid_no n)
{
  const auto u = static_cast<std::uint32_t>(n);
  // no_cell turns into the largest unsigned value and is caught here, as is any number on a floor
  // of size zero, which keeps the modulo below from dividing by zero. With width 10, cell 23 gives
  // (3, 2).
  if (u >= stratum::current_floor_cells()) return empty_point;
  const std::uint32_t w = stratum::current_floor_width();
  return {static_cast<int>(u % w), static_cast<int>(u / w)};
}

float_pair grid_point_to_float(horizontal_t<int> p)
{
  auto conv = [](int v) { return v == INT_MIN ? std::nanf("") : static_cast<float>(v); };
  return {conv(p.x), conv(p.y)};
}

horizontal_t<int> float_to_grid_point(float_pair p)
{
  return {round_half_even_to_int(p.x), round_half_even_to_int(p.y)};
}

namespace {

float side_center(int low, int high_exclusive)
{
  // The high side is exclusive: 2 and 5 cover cells 2 to 4 with centre 3, and 2 and 4 give 2.5.
  // empty_rect ends at INT_MIN + 1, so its last cell is INT_MIN and the centre becomes NaN.
  const int last = high_exclusive == INT_MIN ? INT_MIN : high_exclusive - 1;
  if (low == INT_MIN || last == INT_MIN) return std::nanf("");
  if (low == last) return static_cast<float>(low);
  const double span = static_cast<double>(last) - static_cast<double>(low);
  return static_cast<float>(static_cast<double>(low) + span * 0.5);
}

}  // namespace

float_pair rect_center(const h_rect_t<int>& r) { return {side_center(r.left, r.right), side_center(r.top, r.bottom)}; }

float_pair rect_pair_midpoint(const h_rect_t<int>& a, const h_rect_t<int>& b)
{
  const float_pair ca = rect_center(a);
  if (a == b) return ca;
  const float_pair cb = rect_center(b);
  return {ca.x + (cb.x - ca.x) * 0.5f, ca.y + (cb.y - ca.y) * 0.5f};
}

stratum::grid_no grid_no_of_float(float_pair p) { return grid_no_of(float_to_grid_point(p)); }

float world_to_grid_coord(float v, int n, bool flip)
{
  if (std::isnan(v)) return v;
  // Undoes point_to_world for one axis; flip is for z. With n = 10, z = 10 gives c = 7 and,
  // flipped, row 2.
  const float c = v / stratum::cell_world_size + static_cast<float>(n) * 0.5f;
  return flip ? (static_cast<float>(n) - 1.0f) - c : c;
}

world_point point_to_world(float_pair p)
{
  const float x = (p.x - width_f() * 0.5f) * stratum::cell_world_size;
  // On a floor 10 rows high, row 2 becomes (10 - 1 - 2 - 5) * 5 = 10.
  const float z = ((height_f() - 1.0f - p.y) - height_f() * 0.5f) * stratum::cell_world_size;
  return {x, 0.0f, z};
}

world_point point_to_world_at_height(float_pair p, float h)
{
  world_point w = point_to_world(p);
  w.y = std::isnan(h) ? 0.0f : h;
  return w;
}

world_point rect_to_world(const h_rect_t<int>& r) { return point_to_world(rect_center(r)); }

world_point grid_no_to_world(stratum::grid_no n) { return point_to_world(grid_point_to_float(grid_point_of(n))); }

const horizontal_t<int>& dir_offset(int dir)
{
  static constexpr horizontal_t<int> table[9] = {{0, -1}, {1, -1}, {1, 0},   {1, 1}, {0, 1},
                                                 {-1, 1}, {-1, 0}, {-1, -1}, {0, 0}};
  // The unsigned comparison sends -1 and anything above 7 to slot 8, the zero step.
  return table[static_cast<unsigned>(dir) < 8u ? dir : 8];
}

const float_pair& dir_unit_vector(int dir)
{
  static const float_pair* const table = [] {
    const float s = static_cast<float>(1.0 / std::sqrt(2.0));
    static const float_pair t[9] = {{0, -1}, {s, -s}, {1, 0}, {s, s}, {0, 1}, {-s, s}, {-1, 0}, {-s, -s}, {0, 0}};
    return t;
  }();
  return table[static_cast<unsigned>(dir) < 8u ? dir : 8];
}

float vector_yaw(const world_point& v)
{
  if (v.x == 0.0f && v.z == 0.0f) return std::nanf("");
  // Yaw 0 is north (+z) and grows clockwise: north gives atan2(-1, 0) plus a quarter turn, which
  // is 0, and east gives a quarter turn.
  return std::atan2(-v.z, v.x) + half_pi_f;
}

float grid_vector_yaw(horizontal_t<int> step)
{
  if (step.x == 0 && step.y == 0) return std::nanf("");
  return std::atan2(static_cast<float>(step.y), static_cast<float>(step.x)) + half_pi_f;
}

int yaw_to_dir(float yaw)
{
  if (!std::isfinite(yaw)) return -1;
  constexpr double two_pi = 2.0 * std::numbers::pi;
  double a = std::fmod(static_cast<double>(yaw), two_pi);
  if (a < 0) a += two_pi;
  // Adding a full turn to a tiny negative remainder can round to exactly a full turn.
  if (a >= two_pi) a = 0.0;
  const int n = round_half_even_to_int(static_cast<float>(a * 8.0 / two_pi));
  // Angles just below a full turn round to 8 and wrap to north. A yaw of -pi/4 becomes 7pi/4 and
  // gives 7.
  return ((n % 8) + 8) % 8;
}

int dir_rotate(int dir, int delta)
{
  if (static_cast<unsigned>(dir) >= 8u) return -1;
  // The wider type keeps the sum from overflowing for any delta; dir 0 with delta -1 gives -1,
  // then 7.
  const long long r = (static_cast<long long>(dir) + delta) % 8;
  return static_cast<int>(r < 0 ? r + 8 : r);
}

}  // namespace tobiro
