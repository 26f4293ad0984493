/*
 * Computes the light matrices for a shadow map from the camera, the light direction and the scene
 * box. The view volume is built as a list of face polygons, cut by one plane after another, and
 * reduced to a point cloud that is extended toward the light. The bounds of that cloud in light
 * space give first the warp and then the final orthographic fit. Matrices multiply row vectors, so
 * the leftmost factor applies first.
 */
#include "backends/shadow_focus.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "backends/geometry_helpers.h"

namespace {

// The near distance of the warp.
constexpr double kWarpNear = 10.0;

// A point exactly on the plane counts as inside, so faces that only touch it are kept whole.
bool outside(const D3DXVECTOR3& p, const D3DXVECTOR3& n, float w) { return D3DXVec3Dot(&n, &p) - w > 0.0f; }

// Finds where the edge a to b meets the plane. With n·a = 2, n·b = 6 and w = 3, t is (3 - 2) / 4 =
// 0.25. Returns false and leaves `at` unset for an edge parallel to the plane.
bool crossing(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& n, float w, D3DXVECTOR3* at)
{
  const D3DXVECTOR3 d = b - a;
  const float denominator = D3DXVec3Dot(&n, &d);
  if (denominator == 0.0f) return false;
  const float t = (w - D3DXVec3Dot(&n, &a)) / denominator;
  // Written as a negated range so that a NaN is refused too.
  if (!(t >= 0.0f && t <= 1.0f)) return false;
  *at = a + d * t;
  return true;
}

bool same_coordinate(float polygon, float segment)
{
  // The tolerance grows with the coordinate but never drops below 0.001: at 5000 it is 5, at 0.5
  // it is 0.001. Neighbouring faces compute the shared cut point separately, so exact equality
  // would break the chain.
  return polygon == segment || std::fabs(polygon - segment) <= std::max(0.001f, 0.001f * std::fabs(segment));
}

bool same_point(const D3DXVECTOR3& polygon, const D3DXVECTOR3& segment)
{
  return same_coordinate(polygon.x, segment.x) && same_coordinate(polygon.y, segment.y) &&
         same_coordinate(polygon.z, segment.z);
}

// Links the cut's segments into one polygon; a segment that continues
// nothing is dropped.
ShadowPolygon link_segments(std::vector<ShadowPolygon> segments)
{
  ShadowPolygon polygon;
  while (!segments.empty() && segments.back().size() != 2) segments.pop_back();
  if (segments.empty()) return polygon;
  // The chain starts with both ends of one segment and grows only at its back, whichever way round
  // the next segment runs.
  polygon = segments.back();
  segments.pop_back();
  while (!segments.empty()) {
    for (size_t k = segments.size(); k-- > 0;) {
      const ShadowPolygon& s = segments[k];
      if (s.size() != 2) continue;
      const bool first = same_point(polygon.back(), s[0]);
      if (first || same_point(polygon.back(), s[1])) {
        polygon.push_back(first ? s[1] : s[0]);
        // The used segment is moved to the end so that the pop below removes it. When nothing
        // matched, the same pop drops an unrelated segment, which guarantees that the loop ends.
        std::swap(segments[k], segments.back());
        break;
      }
    }
    segments.pop_back();
  }
  // A closed chain ends on the point it began with, so the repeated last point is removed.
  polygon.pop_back();
  return polygon;
}

// Where the ray from p along dir leaves the box; false when it misses it.
bool ray_exit(const D3DXVECTOR3& p, const D3DXVECTOR3& dir, const ShadowSceneBox& box, D3DXVECTOR3* out)
{
  // Slab test: each axis narrows the range of t that lies inside the box. Low starts at 0, so a
  // box wholly behind the start is a miss. From x = 2 along +1 in a box from 0 to 10, t runs from
  // -2 to 8 and the exit is at 8.
  double low = 0.0, high = DBL_MAX;
  const float ps[3] = {p.z, p.y, p.x}, ds[3] = {dir.z, dir.y, dir.x};
  const float mins[3] = {box.min.z, box.min.y, box.min.x}, maxs[3] = {box.max.z, box.max.y, box.max.x};
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of sides can't be divided by its zero direction; it is either
    // between them all along or misses.
    if (ds[axis] == 0.0f) {
      if (ps[axis] < mins[axis] || ps[axis] > maxs[axis]) return false;
      continue;
    }
    double t0 = (double(mins[axis]) - ps[axis]) / ds[axis], t1 = (double(maxs[axis]) - ps[axis]) / ds[axis];
    if (t0 > t1) std::swap(t0, t1);
    low = std::max(low, t0);
    high = std::min(high, t1);
    if (low > high) return false;
  }
  const double t = high >= 0.0 ? high : low;
  *out = p + dir * float(t);
  return true;
}

// A flat range (a box of one point) gets a unit width instead of dividing by 0.
D3DXMATRIX ortho_off_centre(float l, float r, float b, float t, float zn, float zf)
{
  if (!(r > l)) r = l + 1.0f;
  if (!(t > b)) t = b + 1.0f;
  if (!(zf > zn)) zf = zn + 1.0f;
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  // Maps l..r and b..t to -1..1 and zn..zf to 0..1. For l = -2 and r = 6 the scale is 0.25 and the
  // shift -0.5, which takes -2 to -1 and 6 to 1.
  m._11 = 2.0f / (r - l);
  m._22 = 2.0f / (t - b);
  m._33 = 1.0f / (zf - zn);
  m._41 = (l + r) / (l - r);
  m._42 = (t + b) / (b - t);
  m._43 = zn / (zn - zf);
  return m;
}

ShadowSceneBox bounds_of(const std::vector<D3DXVECTOR3>& points, const D3DXMATRIX& m)
{
  ShadowSceneBox b{{FLT_MAX, FLT_MAX, FLT_MAX}, {-FLT_MAX, -FLT_MAX, -FLT_MAX}};
  for (const D3DXVECTOR3& p : points) {
    D3DXVECTOR3 q;
    D3DXVec3TransformCoord(&q, &p, &m);
    b.min = D3DXVECTOR3(std::min(b.min.x, q.x), std::min(b.min.y, q.y), std::min(b.min.z, q.z));
    b.max = D3DXVECTOR3(std::max(b.max.x, q.x), std::max(b.max.y, q.y), std::max(b.max.z, q.z));
  }
  // Without points the inverted start values would remain, so an empty list gives a zero box.
  if (points.empty()) b = {{0, 0, 0}, {0, 0, 0}};
  return b;
}

std::vector<D3DXVECTOR3> corners_of(const ShadowSceneBox& box)
{
  std::vector<D3DXVECTOR3> corners;
  for (int i = 0; i < 8; ++i)
    corners.emplace_back(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z);
  return corners;
}

}  // namespace

void clip_convex_object(ShadowConvexObject& object, const D3DXVECTOR3& n, float w)
{
  ShadowConvexObject clipped;
  std::vector<ShadowPolygon> segments;
  for (const ShadowPolygon& polygon : object) {
    if (polygon.size() < 3) continue;
    ShadowPolygon kept, segment;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const D3DXVECTOR3& a = polygon[i];
      const D3DXVECTOR3& b = polygon[(i + 1) % polygon.size()];
      // Each edge adds its end point if that is inside, preceded by the crossing when the edge
      // changes sides. A square from 0 to 10 cut at x = 4 becomes (4,0), (4,10), (0,10), (0,0),
      // and its two crossings form the segment for the closing face.
      const bool a_in = !outside(a, n, w), b_in = !outside(b, n, w);
      D3DXVECTOR3 at;
      if (a_in && b_in) {
        kept.push_back(b);
      } else if (a_in != b_in) {
        if (crossing(a, b, n, w, &at)) {
          kept.push_back(at);
          segment.push_back(at);
        }
        if (b_in) kept.push_back(b);
      }
    }
    if (!segment.empty()) segments.push_back(std::move(segment));
    if (!kept.empty()) clipped.push_back(std::move(kept));
  }
  if (segments.size() > 2) {
    ShadowPolygon closing = link_segments(std::move(segments));
    if (!closing.empty()) clipped.push_back(std::move(closing));
  }
  object = std::move(clipped);
}

std::vector<D3DXVECTOR3> shadow_focus_body(const D3DXMATRIX& inverse_view_projection, const ShadowSceneBox& box,
                                           const D3DXVECTOR3& light_direction)
{
  D3DXVECTOR3 c[8];
  for (int i = 0; i < 8; ++i) {
    // Direct3D clip space runs from 0 to 1 in depth but from -1 to 1 in x and y. The face lists
    // below rely on this bit order of the corners.
    const D3DXVECTOR3 ndc(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : 0.0f);
    D3DXVec3TransformCoord(&c[i], &ndc, &inverse_view_projection);
  }
  // Near face, far face, then the four sides.
  ShadowConvexObject object = {{c[0], c[1], c[3], c[2]}, {c[4], c[6], c[7], c[5]}, {c[0], c[2], c[6], c[4]},
                               {c[1], c[5], c[7], c[3]}, {c[0], c[4], c[5], c[1]}, {c[2], c[3], c[7], c[6]}};
  const std::pair<D3DXVECTOR3, float> planes[6] = {
      {{0, -1, 0}, std::fabs(box.min.y)}, {{0, 1, 0}, std::fabs(box.max.y)}, {{-1, 0, 0}, std::fabs(box.min.x)},
      {{1, 0, 0}, std::fabs(box.max.x)},  {{0, 0, 1}, std::fabs(box.max.z)}, {{0, 0, -1}, std::fabs(box.min.z)}};
  for (const auto& [n, w] : planes) clip_convex_object(object, n, w);
  std::vector<D3DXVECTOR3> body;
  for (const ShadowPolygon& polygon : object) body.insert(body.end(), polygon.begin(), polygon.end());
  // The count is fixed before the loop because the exit points are appended to the same vector and
  // must not be extended again.
  const size_t inside = body.size();
  const D3DXVECTOR3 away = light_direction * -1.0f;
  for (size_t i = 0; i < inside; ++i) {
    D3DXVECTOR3 exit;
    if (ray_exit(body[i], away, box, &exit)) body.push_back(exit);
  }
  return body;
}

ShadowLightMatrices fit_shadow_light(const D3DXVECTOR3& eye, const D3DXVECTOR3& look_at,
                                     const D3DXVECTOR3& light_direction, const D3DXMATRIX& view_projection,
                                     ShadowSceneBox& box)
{
  D3DXVECTOR3 v, l;
  const D3DXVECTOR3 to_target = look_at - eye;
  D3DXVec3Normalize(&v, &to_target);
  D3DXVec3Normalize(&l, &light_direction);
  box.min = D3DXVECTOR3(std::min(box.min.x, eye.x), std::min(box.min.y, eye.y), std::min(box.min.z, eye.z));
  box.max = D3DXVECTOR3(std::max(box.max.x, eye.x), std::max(box.max.y, eye.y), std::max(box.max.z, eye.z));
  D3DXMATRIX inverse;
  D3DXMatrixInverse(&inverse, nullptr, &view_projection);
  std::vector<D3DXVECTOR3> body = shadow_focus_body(inverse, box, l);
  D3DXVECTOR3 up;
  // This vector becomes the y axis of the light view, the direction along which the warp works.
  Vec3OrthogonalUnit(&up, &l, &v);
  ShadowLightMatrices out;
  D3DXVECTOR3 ahead = eye + l;
  D3DXMatrixLookAtLH(&out.view, &eye, &ahead, &up);
  D3DXMATRIX warp;
  D3DXMatrixIdentity(&warp);
  const double cos_gamma = D3DXVec3Dot(&v, &l);
  const double sin_gamma = std::sqrt(std::max(0.0, 1.0 - cos_gamma * cos_gamma));
  bool warped = false;
  // With sin_gamma at 0 the camera looks along the light and the divisions below have no result,
  // so the warp stays identity.
  if (!body.empty() && sin_gamma > 0.0) {
    const ShadowSceneBox in_light = bounds_of(body, out.view);
    const double d = std::fabs(double(in_light.max.y) - in_light.min.y);
    const double z_near = kWarpNear / sin_gamma;
    const double z_far = z_near + d * sin_gamma;
    // For a right angle and d = 30: z_near is 10, z_far 40, n = 10 + √400 = 30 and f = 60. A
    // smaller angle makes n larger, which weakens the warp.
    const double n = (z_near + std::sqrt(z_near * z_far)) / sin_gamma;
    const double f = n + d;
    if (std::isfinite(n) && std::isfinite(f) && f > n) {
      // Moves the light's viewpoint back along y, by 20 in that example, so that the body lies in
      // front of the warp's centre.
      const D3DXVECTOR3 moved = eye - up * float(n - kWarpNear);
      const D3DXVECTOR3 moved_ahead = moved + l;
      D3DXMatrixLookAtLH(&out.view, &moved, &moved_ahead, &up);
      // A perspective matrix along y: w becomes y, and n..f maps to -1..1. With n = 30 and f = 60
      // the entries are 3 and -120, so y = 30 gives -1 and y = 60 gives 1.
      warp._22 = float((f + n) / (f - n));
      warp._24 = 1.0f;
      warp._42 = float(-2.0 * f * n / (f - n));
      warp._44 = 0.0f;
      warped = true;
    }
  }
  // The bounds are taken after the warp, since its division by w changes the extent of all three
  // axes.
  const ShadowSceneBox fitted = warped ? bounds_of(body, out.view * warp) : bounds_of(corners_of(box), out.view);
  out.projection =
      warp * ortho_off_centre(fitted.min.x, fitted.max.x, fitted.min.y, fitted.max.y, fitted.min.z, fitted.max.z);
  return out;
}
