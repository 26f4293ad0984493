/*
 * Computes the stage's angles, points and curves in free functions that share no state. Yaw runs
 * from +z towards +x and pitch is positive downwards, so polar_point turns the result of polar_of
 * back into its vector. A vector or direction without a heading gives NaN, which callers must
 * expect. A curve is solved once by arc_through and then sampled through arc_t::at.
 */
#include "battle/stage/stage_math.h"

#include <cmath>
#include <limits>
#include <utility>

#include "dungeon/stratum.h"

namespace tobiro::Interface {

namespace {
constexpr float half_pi = 1.5707964f;
constexpr float nan_f = std::numeric_limits<float>::quiet_NaN();
}  // namespace

float float_cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float float_sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }

float wrap_to_period(float value, float period)
{
  if (std::isnan(value) || std::isnan(period)) return nan_f;
  if (period <= 0.0f) return 0.0f;
  if (std::isinf(period)) return nan_f;
  if (std::isinf(value)) return value < 0.0f ? 0.0f : period;
  // Lifts a negative value to zero or above: with period 360, -370 becomes -370 + 360 + 360 = 350.
  // An exact -360 becomes 360, which the fmod below turns into 0.
  if (value < 0.0f) value = value + period + std::floor(-value / period) * period;
  return std::fmod(value, period);
}

polar_t polar_of(const D3DXVECTOR3& v)
{
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  const float pitch = length == 0.0f ? half_pi : std::asin(-v.y / length);
  return {std::atan2(v.x, v.z), pitch, length};
}

D3DXVECTOR3 polar_point(float yaw, float pitch, float length)
{
  if (length == 0.0f) return {0.0f, 0.0f, 0.0f};
  const float cp = pitch == 0.0f ? 1.0f : float_cos(pitch);
  const float sp = pitch == 0.0f ? 0.0f : float_sin(pitch);
  const float sy = yaw == 0.0f ? 0.0f : float_sin(yaw);
  const float cy = yaw == 0.0f ? 1.0f : float_cos(yaw);
  return {length * cp * sy, -length * sp, length * cp * cy};
}

float heading_of(const D3DXVECTOR3& v)
{
  if (v.x == 0.0f && v.z == 0.0f) return nan_f;
  // Agrees with polar_of in direction but not in range: this runs from -pi/2 to 3pi/2, so (-1, -1)
  // gives 5pi/4 here and -3pi/4 there. Wrap both before comparing them.
  return std::atan2(-v.z, v.x) + half_pi;
}

float direction_heading(std::int32_t direction)
{
  // The unsigned cast makes a negative direction large, so one test rejects both ends.
  if (static_cast<std::uint32_t>(direction) >= 8u) return nan_f;
  return grid_vector_yaw(dir_offset(direction));
}

std::int32_t stratum_room_index(const stratum::implement_t* floor, horizontal_t<int> cell)
{
  if (floor == nullptr) return -1;
  const stratum::grid_no n = grid_no_of(cell);
  if (n == stratum::no_cell) return -1;
  return floor->room_of(n);
}

D3DXVECTOR3 cell_world_point(horizontal_t<int> cell) { return grid_world_point(grid_point_to_float(cell)); }

D3DXVECTOR3 grid_world_point(float_pair point)
{
  const world_point w = point_to_world(point);
  return {w.x, 0.0f, w.z};
}

float arc_t::at(float x) const
{
  const float u = x + shift;
  return a * u * u + b * u + c;
}

arc_t arc_through(float xa, float ya, float xb, float yb, float xc, float yc)
{
  float shift = 0.0f;
  while (xa + shift == 0.0f || xb + shift == 0.0f) shift += 1.0f;
  const float xs[3] = {xa + shift, xb + shift, xc + shift};
  const float ys[3] = {ya, yb, yc};
  float m[3][4];
  for (int r = 0; r < 3; ++r) {
    m[r][0] = xs[r] * xs[r];
    m[r][1] = xs[r];
    m[r][2] = 1.0f;
    m[r][3] = ys[r];
  }
  for (int col = 0; col < 3; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 3; ++r)
      if (std::fabs(m[r][col]) > std::fabs(m[pivot][col])) pivot = r;
    std::swap(m[col], m[pivot]);
    const float p = m[col][col];
    // A zero pivot means that no single parabola fits, so the flat line is returned instead of
    // dividing by it.
    if (p == 0.0f) return {0.0f, 0.0f, ya, shift};
    for (int k = col; k < 4; ++k) m[col][k] /= p;
    // Clears the column above and below the pivot, so the last column ends up holding a, b and c
    // without back substitution. The points (0, 0), (1, 1), (2, 0) are solved at 1, 2, 3 with
    // shift 1 and give -1, 4, -3; at(1) is then -4 + 8 - 3 = 1.
    for (int r = 0; r < 3; ++r) {
      if (r == col) continue;
      const float f = m[r][col];
      for (int k = col; k < 4; ++k) m[r][k] -= f * m[col][k];
    }
  }
  return {m[0][3], m[1][3], m[2][3], shift};
}

bool rect4_differs(const h_rect_t<int>& a, const h_rect_t<int>& b) { return !(a == b); }

D3DXVECTOR3 lerp_point(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float r)
{
  // With equal ends r is never used, so even a NaN or infinite r gives the start.
  if (start.x == end.x && start.y == end.y && start.z == end.z) return start;
  return {start.x + (end.x - start.x) * r, start.y + (end.y - start.y) * r, start.z + (end.z - start.z) * r};
}

}  // namespace tobiro::Interface
