/*
 * Works out where a flying object is, which way it points and the matrix that draws it there. A
 * caller turns its time into progress with flight_progress, asks flight_path for the point and
 * heading, builds a rotation from the heading and passes both to flight_world. The functions keep
 * no state between calls.
 */
#include "effects/catalogue/projectiles/proj_flight.h"

#include <cmath>

#include "backends/d3d_object.h"
#include "backends/render_guards.h"
#include "foundation/log.h"

namespace efEffect {
namespace {

D3DXVECTOR3 bezier(const D3DXVECTOR3& p0, const D3DXVECTOR3& p1, const D3DXVECTOR3& p2, float m)
{
  return p0 + (p1 - p0) * (2.0f * m) + (p2 - p1 * 2.0f + p0) * (m * m);
}

struct half {
  D3DXVECTOR3 p0, p1, p2;
  float m;
};

half half_at(const flight_path& path, float u)
{
  // Both control points lie a quarter of the chord from the middle, so the tangents match at the
  // join. If middle is the midpoint, the path is a straight line covered at an even rate.
  const D3DXVECTOR3 q = (path.end - path.start) * 0.25f;
  if (u < 0.5f) return {path.start, path.middle - q, path.middle, 2.0f * u};
  return {path.middle, path.middle + q, path.end, 2.0f * u - 1.0f};
}

}  // namespace

D3DXVECTOR3 flight_path::point(float u) const
{
  const half h = half_at(*this, u);
  return bezier(h.p0, h.p1, h.p2, h.m);
}

D3DXVECTOR3 flight_path::heading(float u) const
{
  const half h = half_at(*this, u);
  // Near the end of a half, m + 0.1 exceeds 1 and the curve is extended past its last point, so u
  // = 1 still has a heading.
  const D3DXVECTOR3 step = bezier(h.p0, h.p1, h.p2, h.m + 0.1f) - bezier(h.p0, h.p1, h.p2, h.m);
  D3DXVECTOR3 d;
  D3DXVec3Normalize(&d, &step);
  return d;
}

float flight_progress(double t, double flight_time)
{
  if (!(flight_time > 0.0)) return 1.0f;
  return float(std::fmin(1.0, std::fmax(0.0, t / flight_time)));
}

double checked_flight_time(double seconds, const char* who)
{
  if (seconds > 0.0 && std::isfinite(seconds)) return seconds;
  debug_log("%s: flight time %g is not a positive number; it lands at once", who, seconds);
  return 0.0;
}

D3DXQUATERNION turn_onto(const D3DXVECTOR3& from, const D3DXVECTOR3& to)
{
  D3DXVECTOR3 axis;
  D3DXVec3Cross(&axis, &from, &to);
  const float length = D3DXVec3Length(&axis);
  const float dot = D3DXVec3Dot(&from, &to);
  D3DXQUATERNION q{0.0f, 0.0f, 0.0f, 1.0f};
  // Written as a negated comparison so that a length that is not a number also lands here and
  // returns no turn.
  if (!(length >= 1e-6f)) {
    if (!(dot < 0.0f)) return q;
    D3DXVECTOR3 side(-1.0f, 0.0f, 0.0f);
    D3DXVec3Cross(&axis, &from, &side);
    if (D3DXVec3Length(&axis) < 1e-6f)
      side = D3DXVECTOR3(0.0f, 0.0f, 1.0f);
    else
      D3DXVec3Cross(&side, &axis, &from);
    D3DXVec3Normalize(&side, &side);
    D3DXQuaternionRotationAxis(&q, &side, 3.1415927f);
    return q;
  }
  D3DXVec3Normalize(&axis, &axis);
  // For unit vectors length is the sine and dot the cosine, so atan2 gives the angle from 0 to pi
  // without acos's loss of precision near its ends.
  D3DXQuaternionRotationAxis(&q, &axis, std::atan2(length, dot));
  return q;
}

D3DXVECTOR3 perpendicular_unit(const D3DXVECTOR3& direction, const D3DXVECTOR3& up)
{
  D3DXVECTOR3 p = up - direction * D3DXVec3Dot(&up, &direction);
  if (!(D3DXVec3Length(&p) >= 1e-6f)) return D3DXVECTOR3(1.0f, 0.0f, 0.0f);
  D3DXVec3Normalize(&p, &p);
  return p;
}

D3DXQUATERNION spin_along(float spin, const D3DXVECTOR3& heading)
{
  const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  D3DXQUATERNION roll, q;
  D3DXQuaternionRotationAxis(&roll, &up, spin);
  const D3DXQUATERNION turn = turn_onto(up, heading);
  // D3DX applies the left factor first: the spin about +Y must come before the turn, or it would
  // swing the model around the world's vertical.
  D3DXQuaternionMultiply(&q, &roll, &turn);
  return q;
}

D3DXMATRIX flight_world(float lift, float size, const D3DXQUATERNION& turn, const D3DXVECTOR3& at)
{
  D3DXMATRIX push, place, world;
  D3DXMatrixTranslation(&push, 0.0f, lift, 0.0f);
  const D3DXVECTOR3 scale(size, size, size);
  D3DXMatrixTransformation(&place, nullptr, nullptr, &scale, nullptr, &turn, &at);
  // The push comes before the scale, so a lift of 3 at size 2 moves the model 6 world units along
  // its turned +Y.
  D3DXMatrixMultiply(&world, &push, &place);
  return world;
}

void draw_flight_model(D3DObject& model, const D3DXMATRIX& world)
{
  const ScopedRenderState lighting(D3DRS_LIGHTING, FALSE);
  model.world = world;
  model.flags |= D3DObject::FLAG_MATRICES_STALE;
  model.Update(0.0);
  model.Render();
}

}  // namespace efEffect
