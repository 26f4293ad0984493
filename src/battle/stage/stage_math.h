// Small float helpers of the stage: trigonometry in float, periodic
// wrapping, polar points, ground headings, the room of a cell and the
// parabola through three points that the hops and arcs follow.
#pragma once

#include <cstdint>

#include "dungeon/grid.h"
#include "platform/d3dx9_math.h"

namespace tobiro::stratum {
class implement_t;
}

namespace tobiro::Interface {

float float_cos(float x);
float float_sin(float x);
// value reduced into [0, period); NaN in, NaN out; period <= 0 gives 0.
float wrap_to_period(float value, float period);

struct polar_t {
  float yaw;
  float pitch;
  float length;
};
polar_t polar_of(const D3DXVECTOR3& v);
D3DXVECTOR3 polar_point(float yaw, float pitch, float length);
// The yaw whose (sin, cos) points along (x, z); NaN when both are 0.
float heading_of(const D3DXVECTOR3& v);
// The heading of a direction 0..7 (7 gives -45 degrees); NaN otherwise.
float direction_heading(std::int32_t direction);

// The 0-based room of the cell on the floor, -1 outside rooms, outside the
// grid or without a floor.
std::int32_t stratum_room_index(const stratum::implement_t* floor, horizontal_t<int> cell);

// The world point (height 0) of a grid point; INT_MIN coordinates give NaN.
D3DXVECTOR3 cell_world_point(horizontal_t<int> cell);
D3DXVECTOR3 grid_world_point(float_pair point);

// The parabola y = A (x + s)^2 + B (x + s) + C through three points, solved
// in float; s shifts the abscissae so that the first two are not zero.
// Points that share an abscissa give the flat line through the first.
struct arc_t {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  float shift = 0.0f;
  float at(float x) const;
};
arc_t arc_through(float xa, float ya, float xb, float yb, float xc, float yc);

// True when any of the four sides differs.
bool rect4_differs(const h_rect_t<int>& a, const h_rect_t<int>& b);

// Start itself when the ends are equal, else start + (end - start) * r.
D3DXVECTOR3 lerp_point(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float r);

}  // namespace tobiro::Interface
