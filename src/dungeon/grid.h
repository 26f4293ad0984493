// Floor grid values and their conversions to the 3D world.
//
// A floor is a grid of square cells; x grows east (columns), y grows south
// (rows). INT_MIN in a coordinate means "unset". Operations that depend on
// the grid size read the current floor's size, which the floor object sets
// whenever a floor is built or restored and which outlives the floor.
#pragma once

#include <climits>
#include <cstdint>

namespace tobiro {

template <class T>
struct horizontal_t {
  T x;
  T y;
  friend bool operator==(const horizontal_t&, const horizontal_t&) = default;
};

// Half-open rectangle of cells: x in [left, right), y in [top, bottom).
template <class T>
struct h_rect_t {
  T left;
  T top;
  T right;
  T bottom;
  friend bool operator==(const h_rect_t&, const h_rect_t&) = default;
};

inline constexpr horizontal_t<int> empty_point{INT_MIN, INT_MIN};
inline constexpr h_rect_t<int> empty_rect{INT_MIN, INT_MIN, INT_MIN + 1, INT_MIN + 1};

struct world_point {
  float x;
  float y;
  float z;
};

namespace stratum {

// Cell number x + y * width of the current floor; -1 is outside the floor.
enum class grid_no : std::int32_t {};
inline constexpr grid_no no_cell{-1};

// One cell is this many world units wide.
inline constexpr float cell_world_size = 5.0f;

// The current floor's size.
void set_current_floor_size(std::uint32_t width, std::uint32_t height);
std::uint32_t current_floor_width();
std::uint32_t current_floor_height();
std::uint32_t current_floor_cells();

}  // namespace stratum

using float_pair = horizontal_t<float>;

stratum::grid_no grid_no_at(int x, int y);
stratum::grid_no grid_no_of(horizontal_t<int> p);
horizontal_t<int> grid_point_of(stratum::grid_no n);
float_pair grid_point_to_float(horizontal_t<int> p);
horizontal_t<int> float_to_grid_point(float_pair p);
float_pair rect_center(const h_rect_t<int>& r);
float_pair rect_pair_midpoint(const h_rect_t<int>& a, const h_rect_t<int>& b);
stratum::grid_no grid_no_of_float(float_pair p);
float world_to_grid_coord(float v, int n, bool flip);
world_point point_to_world(float_pair p);
world_point point_to_world_at_height(float_pair p, float h);
world_point rect_to_world(const h_rect_t<int>& r);
world_point grid_no_to_world(stratum::grid_no n);

// Directions are 0..7 clockwise from north; -1 is no direction.
const horizontal_t<int>& dir_offset(int dir);
const float_pair& dir_unit_vector(int dir);
float vector_yaw(const world_point& v);
float grid_vector_yaw(horizontal_t<int> step);
int yaw_to_dir(float yaw);
int dir_rotate(int dir, int delta);

// Nearest integer, ties to even; NaN gives INT_MIN, out-of-range values
// saturate.
int round_half_even_to_int(float v);

}  // namespace tobiro
