/*
 * Moves a walker over a triangle mesh whose open boundary edges act as walls. Placing snaps a
 * point to the nearest floor or inset wall edge and then runs one move to settle it. A move tests
 * its path against the inset walls, then, if none is crossed, against reflex corners; a hit
 * changes position and target, and the last step stands the walker on the ground at the target.
 * The local searches share the visited marks and best distance stored in the walk area and reset
 * them at the start, so two searches on one area must not overlap.
 */
#include "dungeon/field/walk/walker.h"

#include <cmath>
#include <limits>
#include <vector>

#include "backends/geometry_helpers.h"
#include "dungeon/field/walk/walk_area.h"

namespace {

constexpr float kTwoPi = 6.2831854820251465f;
constexpr int32_t kNone = -1;

D3DXVECTOR3 unit(const D3DXVECTOR3& v)
{
  const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return len > 0.0f ? v * (1.0f / len) : D3DXVECTOR3();
}
D3DXVECTOR3 flat(const D3DXVECTOR3& v) { return D3DXVECTOR3(v.x, 0.0f, v.z); }
float length2(const D3DXVECTOR3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
float flat_length2(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
  return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
}
float dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return D3DXVec3Dot(&a, &b); }

// The hit of the vertical line through q with a face's plane; false when
// the plane is vertical.
bool probe(const Collision& c, uint32_t face, const D3DXVECTOR3& q, D3DXVECTOR3* hit)
{
  const WalkPlane& p = c.plane[face];
  if (p.b == 0.0f) return false;
  *hit = q;
  // Solves ax + by + cz + d = 0 for y. The plane y = 2 has b = 1 and d = -2, which gives 2 for any
  // X and Z.
  hit->y = -(p.a * q.x + p.c * q.z + p.d) / p.b;
  return true;
}

bool in_face(const Collision& c, uint32_t face, const D3DXVECTOR3& q)
{
  return PointInTriangleXZ(&q, &c.corner(face, 0), &c.corner(face, 1), &c.corner(face, 2)) != 0;
}

// Works on a copy of the walker, so the caller's walker changes only where a function writes it
// back. The derived fields belong to the position held when set_target ran; after moving
// w.position, call set_target again before the next search relies on them.
struct MoveContext {
  CollisionWalker w;
  D3DXVECTOR3 target, delta, direction;
  float radius2 = 0, length = 0, lengthSq = 0, searchRadius = 0;

  explicit MoveContext(const CollisionWalker& walker) : w(walker) { set_target(w.position); }
  void set_target(const D3DXVECTOR3& t)
  {
    target = t;
    radius2 = w.radius * w.radius;
    delta = t - w.position;
    direction = unit(delta);
    lengthSq = length2(delta);
    length = std::sqrt(lengthSq);
    // The search circle is centred on the target, so it has to reach back past the walker's
    // position. A horizontal move of (3, 4) with radius 2 gives 5 + 2 + 1 = 8, the 1 being slack.
    searchRadius = std::sqrt(delta.x * delta.x + delta.z * delta.z) + w.radius + 1.0f;
  }
};

// The inset edge of boundary edge k of a face: the boundary moved inward by r.
void inset_edge(const Collision& c, uint32_t face, uint32_t k, float r, D3DXVECTOR3* a, D3DXVECTOR3* b)
{
  // The edge normals are horizontal, so both inset ends keep the heights of their corners. For k =
  // 2 the second end wraps to corner 0.
  const D3DXVECTOR3& n = c.faceInfo[face].edgeNormal[k];
  *a = c.corner(face, k) + n * r;
  *b = c.corner(face, k + 1) + n * r;
}

// Depth-first over the faces reachable from `start` whose bounding circle can
// reach the target, each entered once; `test` sees every face entered.
template <class Test>
void flood(Collision& c, const MoveContext& m, uint32_t start, Test&& test)
{
  ResetSearch(&c);
  std::vector<uint32_t> stack{start};
  while (!stack.empty()) {
    const uint32_t f = stack.back();
    stack.pop_back();
    // A face can be pushed by several neighbours before it is first popped; the later copies are
    // dropped here.
    if (c.visitedFace[f]) continue;
    c.visitedFace[f] = 1;
    const float dx = c.boxCentre[f].x - m.target.x, dz = c.boxCentre[f].z - m.target.z;
    const float reach = c.reach[f] + m.searchRadius;
    // A face out of reach is neither tested nor expanded, so the flood does not pass through it,
    // even when it is the start face.
    if (dx * dx + dz * dz > reach * reach) continue;
    test(f);
    // Pushed in reverse so that the neighbour across edge 0 is popped first. The order matters for
    // ties, because candidate keeps the earlier of two equal distances.
    for (int k = 2; k >= 0; --k)
      if (c.has_neighbour(f, uint32_t(k)) && !c.visitedFace[c.neighbours[f][uint32_t(k)]])
        stack.push_back(c.neighbours[f][uint32_t(k)]);
  }
}

// Lowers the shared best distance as a side effect, so callers test it last, after all other
// conditions hold. The negated comparison also turns away a NaN distance.
bool candidate(Collision& c, float d2)
{
  if (!(d2 < c.best)) return false;
  c.best = d2;
  return true;
}

// Scans all faces, since it is used when no start face is known.
int32_t find_floor_face(Collision& c, const D3DXVECTOR3& p, float height, float* d2_out)
{
  int32_t found = kNone;
  float best = std::numeric_limits<float>::max();
  const D3DXVECTOR3 up(0.0f, height, 0.0f);
  for (uint32_t f = 0; f < c.face_count(); ++f) {
    if (!IsWalkable(c, f) || !in_face(c, f, p)) continue;
    D3DXVECTOR3 hit;
    if (!probe(c, f, p - up, &hit)) continue;
    // The hit shares X and Z with p, so this is the squared height gap. With floors at 0 and 10
    // and p at height 3, 9 beats 49 and the lower floor wins.
    const float d2 = length2(hit - p);
    if (d2 < best) best = d2, found = int32_t(f);
  }
  if (d2_out) *d2_out = best;
  return found;
}

int32_t find_nearest_inset_edge(const Collision& c, const MoveContext& m, D3DXVECTOR3* point, float* d2_out)
{
  int32_t found = kNone;
  float best = std::numeric_limits<float>::max();
  const D3DXVECTOR3& p = m.w.position;
  for (uint32_t f = 0; f < c.face_count(); ++f)
    for (uint32_t k = 0; k < 3; ++k) {
      if (c.has_neighbour(f, k)) continue;
      D3DXVECTOR3 a, b;
      inset_edge(c, f, k, m.w.radius, &a, &b);
      const D3DXVECTOR3 ab = flat(b - a);
      const float len2 = length2(ab);
      // The nearest point is chosen in the horizontal plane and clamped to the edge; an inset edge
      // without horizontal length uses its first end.
      float t = len2 > 0.0f ? dot(flat(p - a), ab) / len2 : 0.0f;
      t = std::fmin(1.0f, std::fmax(0.0f, t));
      const D3DXVECTOR3 q = a + (b - a) * t;
      // Compared in three dimensions, so a wall directly above or below loses to one on the
      // walker's own level.
      const float d2 = length2(q - p);
      if (d2 < best) best = d2, found = int32_t(f), *point = q;
    }
  *d2_out = best;
  return found;
}

int32_t snap_to_walk_area(Collision& c, const MoveContext& m, D3DXVECTOR3* out)
{
  float ground_d2 = 0, edge_d2 = 0;
  const int32_t g = find_floor_face(c, m.w.position, m.w.height, &ground_d2);
  D3DXVECTOR3 edge_point;
  const int32_t e = find_nearest_inset_edge(c, m, &edge_point, &edge_d2);
  if (g == kNone && e == kNone) return kNone;
  // The floor wins only when strictly nearer than the inset edge; on a tie the edge point is used.
  const bool ground = g != kNone && (e == kNone || edge_d2 > ground_d2);
  const uint32_t f = uint32_t(ground ? g : e);
  D3DXVECTOR3 q = ground ? m.w.position : edge_point;
  const float r = m.w.radius;
  const float ny = c.faceInfo[f].normal.y;
  for (uint32_t k = 0; k < 3; ++k) {
    if (c.has_neighbour(f, k)) continue;
    const D3DXVECTOR3& en = c.faceInfo[f].edgeNormal[k];
    D3DXVECTOR3 a, b, on1, on2;
    inset_edge(c, f, k, r, &a, &b);
    // The segment runs from q to r further in along the normal, and it meets the inset line when q
    // is closer than r to the wall. With r = 1 and q at 0.3 from the wall it spans 1.3 to 0.3,
    // crosses at 1, and q moves there. Later edges see the corrected q.
    const D3DXVECTOR3 p0 = flat(q + en * r), p1 = flat(q), q0 = flat(a), q1 = flat(b);
    float s = 0, t = 0;
    ClosestPointsOfLines(&on1, &on2, &s, &t, &p0, &p1, &q0, &q1);
    if (s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f && length2(on1 - on2) <= (r / ny) * (r / ny))
      q.x = on1.x, q.z = on1.z;
  }
  for (uint32_t v = 0; v < c.points.size(); ++v) {
    if (!(c.points[v].corner < 0.0f)) continue;
    const D3DXVECTOR3 away = q - c.positions[v];
    // Pushes q out to the radius circle of the first reflex corner it is too close to; the
    // remaining corners are not looked at.
    if (length2(away) < r * r) {
      q = c.positions[v] + unit(away) * r;
      break;
    }
  }
  *out = q;
  return int32_t(f);
}

// Finds the walkable face that contains the target in X and Z, taking the one nearest in height
// where floors overlap.
int32_t find_floor_near(Collision& c, const MoveContext& m, uint32_t start)
{
  int32_t found = kNone;
  flood(c, m, start, [&](uint32_t f) {
    D3DXVECTOR3 hit;
    if (IsWalkable(c, f) && in_face(c, f, m.target) && probe(c, f, m.target, &hit) &&
        candidate(c, length2(hit - m.target)))
      found = int32_t(f);
  });
  return found;
}

// Unlike find_floor_near this does not ask that the face contain the target: planes are extended
// beyond their triangles and the nearest in height wins. It still gives a height when the target
// lies just outside the faces.
int32_t find_height_near(Collision& c, const MoveContext& m, uint32_t start, D3DXVECTOR3* hit_out)
{
  int32_t found = kNone;
  flood(c, m, start, [&](uint32_t f) {
    D3DXVECTOR3 hit;
    if (IsWalkable(c, f) && probe(c, f, m.target, &hit) && candidate(c, length2(hit - m.target))) {
      found = int32_t(f);
      *hit_out = hit;
    }
  });
  return found;
}

struct EdgeHit {
  int32_t face = kNone;
  uint32_t edge = 0;
};

EdgeHit find_wall_crossing(Collision& c, const MoveContext& m, const D3DXVECTOR3& seg_start, const D3DXVECTOR3& seg_end,
                           const D3DXVECTOR3& dir_xz, uint32_t start)
{
  EdgeHit found;
  const float r = m.w.radius;
  flood(c, m, start, [&](uint32_t f) {
    for (uint32_t k = 0; k < 3; ++k) {
      // The normals point inward, so a negative product means the move heads out through this
      // edge. Walls that the move leaves or runs along are skipped, which lets a walker touching a
      // wall walk away from it.
      if (c.has_neighbour(f, k) || !(dot(c.faceInfo[f].edgeNormal[k], dir_xz) < 0.0f)) continue;
      D3DXVECTOR3 a, b, on1, on2;
      inset_edge(c, f, k, r, &a, &b);
      const D3DXVECTOR3 p0 = flat(seg_start), p1 = flat(seg_end), q0 = flat(a), q1 = flat(b);
      float s = 0, t = 0;
      ClosestPointsOfLines(&on1, &on2, &s, &t, &p0, &p1, &q0, &q1);
      if (s < 0.0f || s > 1.0f || t < 0.0f || t > 1.0f) continue;
      const float y_move = seg_start.y + s * (seg_end.y - seg_start.y);
      const float y_wall = c.corner(f, k).y + t * (c.corner(f, k + 1).y - c.corner(f, k).y);
      // At a true crossing the horizontal part is close to zero, so what counts is the height gap
      // between path and wall. This keeps walls on another level from stopping the move.
      const float d2 = length2(on1 - on2) + (y_move - y_wall) * (y_move - y_wall);
      // The allowed gap grows with the slope: r on level ground, 2r where the normal's Y is 0.5.
      const float limit = r / c.faceInfo[f].normal.y;
      if (d2 <= limit * limit && candidate(c, d2)) found = {int32_t(f), k};
    }
  });
  return found;
}

struct CornerHit {
  int32_t face = kNone;
  uint32_t edge = 0;
  D3DXVECTOR3 point;
};

CornerHit find_corner_hit(Collision& c, const MoveContext& m, const D3DXVECTOR3& seg_start, const D3DXVECTOR3& seg_end,
                          uint32_t start)
{
  CornerHit found;
  const D3DXVECTOR3 seg = flat(seg_end - seg_start);
  const float seg2 = length2(seg);
  flood(c, m, start, [&](uint32_t f) {
    for (uint32_t k = 0; k < 3; ++k) {
      const uint16_t v = c.faces[f][k];
      if (!(c.points[v].corner < 0.0f)) continue;
      const D3DXVECTOR3& pv = c.positions[v];
      // Takes the point of the path nearest to the corner, clamped to the path's ends. A path
      // without horizontal length uses its start.
      float t = seg2 > 0.0f ? dot(flat(pv - seg_start), seg) / seg2 : 0.0f;
      t = std::fmin(1.0f, std::fmax(0.0f, t));
      D3DXVECTOR3 q = seg_start + seg * t;
      const float h2 = flat_length2(q, pv);
      // Strict, so a walker standing exactly on the radius circle is not caught by the corner
      // again.
      if (!(h2 < m.radius2)) continue;
      q.y = seg_start.y + t * (seg_end.y - seg_start.y);
      // Height enters only the ranking of the hits. Faces sharing the vertex give the same
      // distance, and the first one visited is kept.
      if (candidate(c, h2 + (q.y - pv.y) * (q.y - pv.y))) found = {int32_t(f), k, q};
    }
  });
  return found;
}

// The point of `p` on the line through `origin` along the horizontal unit
// `dir`, in X and Z; the height stays p's.
D3DXVECTOR3 project_on_line(const D3DXVECTOR3& p, const D3DXVECTOR3& origin, const D3DXVECTOR3& dir)
{
  const float t = dot(flat(p - origin), dir);
  return D3DXVECTOR3(origin.x + dir.x * t, p.y, origin.z + dir.z * t);
}

// Slides along the crossed wall; the target becomes the stop point on it.
void slide_along_wall(Collision& c, MoveContext& m, CollisionWalker* w, const EdgeHit& wall, const D3DXVECTOR3& dir3)
{
  const float r = m.w.radius;
  D3DXVECTOR3 a, b;
  inset_edge(c, uint32_t(wall.face), wall.edge, r, &a, &b);
  const D3DXVECTOR3 ab = flat(b - a);
  // Not clamped: below 0 or above 1 the target has run past an end of the wall, which the corner
  // loop below relies on to detect.
  const float t = dot(flat(m.target - a), ab) / length2(ab);
  const D3DXVECTOR3 p = a + (b - a) * t;
  // Written back to the caller's walker before the rest of the move, because Collision_Move falls
  // back to this position when it finds no ground afterwards.
  m.w.position = p;
  m.w.face = wall.face;
  m.w.wallFace = wall.face;
  m.w.wallEdge = int32_t(wall.edge);
  *w = m.w;

  D3DXVECTOR3 stop = p;
  for (uint32_t end = 0; end < 2; ++end) {
    const uint16_t v = c.faces[uint32_t(wall.face)][(wall.edge + end) % 3];
    uint32_t f2 = 0;
    const int e2 = NextOutlineEdge(&c, &f2, uint32_t(wall.face), wall.edge, v);
    const PointInfo& point = c.points[v];
    if (e2 < 0 || point.corner <= 0.001f) continue;
    D3DXVECTOR3 q0, q1;
    inset_edge(c, f2, uint32_t(e2), r, &q0, &q1);
    if (c.faces[f2][uint32_t(e2)] != v) std::swap(q0, q1);
    D3DXVECTOR3 on1, on2;
    const D3DXVECTOR3 fa = flat(a), fb = flat(b), fc = flat(q0), fd = flat(q1);
    float s = 0, u = 0;
    ClosestPointsOfLines(&on1, &on2, &s, &u, &fa, &fb, &fc, &fd);
    // s is where the inset lines of both walls meet, measured along this wall. On a wall of length
    // 10 with r = 1 and a square corner at its far end, s is 0.9: a target at t = 1.2 stops there,
    // while one at 0.5 is left alone.
    if (end == 0 ? t >= s : s >= t) continue;
    stop = D3DXVECTOR3((on1.x + on2.x) * 0.5f, a.y + s * (b.y - a.y), (on1.z + on2.z) * 0.5f);
    // Nudges the stop along the first of the corner's two directions that the original move does
    // not oppose, so the walker leaves the corner point instead of resting on it.
    if (dot(dir3, point.inDir) >= 0.0f)
      stop = stop + point.inDir * 0.17f;
    else if (dot(dir3, point.outDir) >= 0.0f)
      stop = stop + point.outDir * 0.17f;
    break;
  }
  m.set_target(stop);
}

// Rounds a reflex corner on the radius circle; the target becomes where the
// move goes on from there.
void round_corner(Collision& c, MoveContext& m, CollisionWalker* w, const CornerHit& hit, const D3DXVECTOR3& dir3)
{
  const uint16_t v = c.faces[uint32_t(hit.face)][hit.edge];
  const D3DXVECTOR3& pv = c.positions[v];
  const PointInfo& point = c.points[v];
  const auto wrap = [](float a) {
    while (a < 0.0f) a += kTwoPi;
    return std::fmod(a, kTwoPi);
  };
  float theta = AngleOf(unit(hit.point - pv));
  float a0 = wrap(point.inAngle), a1 = wrap(point.outAngle);
  // The arc passes angle 0, so its end and any angle before that end are raised by a turn. In
  // degrees, an arc from 350 to 20 becomes 350 to 380, and an angle of 10 becomes 370.
  if (a0 > a1) {
    if (a1 > theta) theta += kTwoPi;
    a1 += kTwoPi;
  }
  if (theta < a0 || theta > a1) {
    const auto angular = [](float x, float y) {
      const float d = std::fmod(std::fabs(x - y), kTwoPi);
      return d > kTwoPi * 0.5f ? kTwoPi - d : d;
    };
    // Moves theta by a turn so that it lies just beyond the nearer end; the ratio below then comes
    // out negative past a0 and above 1 past a1. In degrees, with an arc from 10 to 90 and theta
    // 350, theta becomes -10 and the ratio -0.25.
    const float to0 = angular(theta, a0), to1 = angular(theta, a1);
    if (to1 > to0 && std::fabs(a0 - theta) > std::fabs(a1 - theta))
      theta -= kTwoPi;
    else if (to1 <= to0 && std::fabs(a1 - theta) > std::fabs(a0 - theta))
      theta += kTwoPi;
  }
  const float clamped = std::fmin(a1, std::fmax(a0, theta));
  const float ratio = (theta - a0) / (a1 - a0);
  const float r = m.w.radius;
  m.w.position = D3DXVECTOR3(pv.x + r * std::cos(clamped), pv.y, pv.z + r * std::sin(clamped));
  m.w.face = hit.face;
  *w = m.w;

  // While the angle is within the arc the target stays on the circle and the rest of the move is
  // dropped; only beyond an end is it carried on along the wall.
  D3DXVECTOR3 next = m.w.position;
  const auto carry = [&](const D3DXVECTOR3& dir, const D3DXVECTOR3& normal) {
    // Reads the move's old target, so it must run before set_target. The remaining distance goes
    // along the wall, on the line kept r away from it.
    const float rem = std::sqrt(flat_length2(m.w.position, m.target));
    next = project_on_line(m.w.position + dir * rem, pv + normal * r, dir);
  };
  if (ratio < 0.0f && dot(point.inDir, dir3) >= 0.0f)
    carry(point.inDir, point.inNormal);
  else if (ratio > 1.0f && dot(point.outDir, dir3) >= 0.0f)
    carry(point.outDir, point.outNormal);
  m.set_target(next);
}

bool usable(const CollisionWalker& w) { return w.radius > 0.0f && w.height != 0.0f; }

}  // namespace

CollisionWalker Collision_InitWalker(float radius, float height, const D3DXVECTOR3& position)
{
  CollisionWalker w;
  w.position = position;
  w.radius = radius;
  w.height = height;
  return w;
}

// Works on copies and writes the walker only after the final move has succeeded.
int32_t Collision_Place(Collision* c, CollisionWalker* w, const D3DXVECTOR3& point)
{
  if (!c || !w || !usable(*w) || c->faces.empty()) return kNone;
  CollisionWalker start = *w;
  start.position = point;
  MoveContext m(start);
  D3DXVECTOR3 q;
  const int32_t f = snap_to_walk_area(*c, m, &q);
  if (f == kNone) return kNone;
  m.set_target(q);
  const int32_t g = find_floor_near(*c, m, uint32_t(f));
  CollisionWalker placed = m.w;
  // When no reachable floor lies under the snapped point, the centroid of the snapped face serves
  // as the standing point.
  placed.position = g != kNone ? q : c->centroid[uint32_t(f)];
  placed.face = g != kNone ? g : f;
  const int32_t result = Collision_Move(c, &placed, D3DXVECTOR3());
  if (result == kNone) return kNone;
  *w = placed;
  return result;
}

int32_t Collision_Move(Collision* c, CollisionWalker* w, const D3DXVECTOR3& displacement)
{
  if (!c || !w || !usable(*w) || c->faces.empty()) return kNone;
  MoveContext m(*w);
  m.w.wallFace = m.w.wallEdge = kNone;
  // A walker without a valid face starts from the centroid of the face found under it, not from
  // the point where it stood.
  if (m.w.face < 0 || uint32_t(m.w.face) >= c->face_count()) {
    const int32_t f = find_floor_face(*c, m.w.position, m.w.height, nullptr);
    if (f == kNone) return kNone;
    m.w.face = f;
    m.w.position = c->centroid[uint32_t(f)];
  }
  m.set_target(m.w.position + displacement);
  const D3DXVECTOR3 dir3 = m.direction;
  const D3DXVECTOR3 dir_xz = unit(flat(dir3));
  const float r = m.w.radius;

  // Starts as the current face, so an unhindered move goes straight to the final ground step. Only
  // settle can turn it into kNone.
  int32_t h = m.w.face;
  const auto settle = [&] {
    D3DXVECTOR3 hit;
    h = find_height_near(*c, m, uint32_t(m.w.face), &hit);
    if (h != kNone) m.w.position = hit, m.w.face = h;
  };
  // The path starts one radius behind the walker, so a wall is still found when the walker already
  // stands on its inset line or slightly past it.
  const EdgeHit wall = find_wall_crossing(*c, m, m.w.position - dir3 * r, m.target, dir_xz, uint32_t(m.w.face));
  if (wall.face != kNone) {
    slide_along_wall(*c, m, w, wall, dir3);
    settle();
  } else {
    const CornerHit corner = find_corner_hit(*c, m, m.w.position, m.target, uint32_t(m.w.face));
    if (corner.face != kNone) {
      round_corner(*c, m, w, corner, dir3);
      settle();
    }
  }
  // Reached only after a slide or a rounding, both of which have already stored a valid position
  // and face in the walker.
  if (h == kNone) return w->face;

  int32_t result = kNone;
  const int32_t g = find_floor_near(*c, m, uint32_t(h));
  D3DXVECTOR3 hit;
  if (g != kNone) {
    m.w.face = g;
    if (probe(*c, uint32_t(g), m.target, &hit)) {
      m.w.position = hit;
      result = g;
    }
  } else {
    result = find_height_near(*c, m, uint32_t(m.w.face), &hit);
    if (result != kNone) m.w.position = hit;
  }
  m.w.face = result;
  if (result == kNone) m.w.position = w->position;
  *w = m.w;
  return result;
}

std::vector<float> SteppedMoveLengths(float length, float radius)
{
  // With radius 1 a length of 2 gives 0.9, 0.9 and 0.2. The radius must be above 0, which
  // Collision_MoveStepped checks first.
  const float step = 0.9f * radius;
  if (step >= length) return {length};
  const float rest = std::fmod(length, step);
  // The quotient is whole in exact arithmetic; rounding keeps float error
  // from dropping a step.
  const long whole = std::lround((length - rest) / step);
  std::vector<float> out(size_t(whole), step);
  out.push_back(rest);
  return out;
}

int32_t Collision_MoveStepped(Collision* c, CollisionWalker* w, const D3DXVECTOR3& displacement)
{
  if (!c) c = CurrentCollision();
  if (!c || !w || !usable(*w)) return kNone;
  const float len = std::sqrt(length2(displacement));
  const D3DXVECTOR3 dir = unit(displacement);
  int32_t result = kNone;
  // A zero displacement still makes one move, which refreshes the ground. A failed step does not
  // end the loop: it leaves the face at -1, so the next step looks for a floor anew. The result is
  // that of the last step.
  for (const float step : SteppedMoveLengths(len, w->radius))
    result = Collision_Move(c, w, step >= len ? displacement : dir * step);
  return result;
}
