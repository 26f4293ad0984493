#pragma once
// The path of a thrown or shot object: two quadratic Bezier halves from the
// start through the middle point to the end, joined at the middle with a
// common tangent; the turn that stands a model's +Y along its heading; and
// the model drawn where the flight has taken it.
#include "platform/d3dx9_math.h"

class D3DObject;

namespace efEffect {

struct flight_path {
  D3DXVECTOR3 start, middle, end;

  // The point at progress u (0 start, 0.5 middle, 1 end).
  D3DXVECTOR3 point(float u) const;
  // The normalised step from the point at u a tenth of a half further on,
  // within the same half.
  D3DXVECTOR3 heading(float u) const;
};

// Progress t / T clamped to [0, 1]; a flight time of 0 or less (or not a
// number) has landed already.
float flight_progress(double t, double flight_time);
// The flight time as given when it is a positive number; else 0 (it lands
// at once), with a log line naming `who`.
double checked_flight_time(double seconds, const char* who);

// The shortest rotation that turns the unit vector `from` onto the unit
// vector `to`; opposite vectors turn by pi about a vector perpendicular to
// `from` (-X for +Y), and a direction that is not a number turns nothing.
D3DXQUATERNION turn_onto(const D3DXVECTOR3& from, const D3DXVECTOR3& to);
// `up` made perpendicular to the unit direction and normalised; +X when
// they are parallel.
D3DXVECTOR3 perpendicular_unit(const D3DXVECTOR3& direction, const D3DXVECTOR3& up);

// A model of scale `size` turned by `turn`, pushed `lift` model units
// along its own +Y first, placed at `at`.
D3DXMATRIX flight_world(float lift, float size, const D3DXQUATERNION& turn, const D3DXVECTOR3& at);
// Spun `spin` radians about the model's +Y, then +Y turned onto `heading`.
D3DXQUATERNION spin_along(float spin, const D3DXVECTOR3& heading);

// Draws the model unlit at the world matrix.
void draw_flight_model(D3DObject& model, const D3DXMATRIX& world);

}  // namespace efEffect
