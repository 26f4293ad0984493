/*
 * Turns a triangle mesh into a walk area: shared edges become neighbour links, faces get normals,
 * planes and bounds, and vertices on unshared edges get the directions of the outline through
 * them. SetCollisionFromMesh runs the steps in that order, because the outline walk reads both the
 * neighbours and the edge normals. Areas are reference counted and listed while alive, so
 * releasing the current one can pass its role to another.
 */
#include "dungeon/field/walk/walk_area.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "foundation/log.h"

namespace {

constexpr float kTwoPi = 6.2831854820251465f;

std::vector<Collision*>& live_areas()
{
  static std::vector<Collision*> list;
  return list;
}
Collision* g_current = nullptr;

void log_line(const char* prefix, const char* text) { debug_log("Collision: %s: %s", prefix, text); }

D3DXVECTOR3 unit(const D3DXVECTOR3& v)
{
  const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return len > 0.0f ? v * (1.0f / len) : D3DXVECTOR3();
}

D3DXVECTOR3 flat_direction(const D3DXVECTOR3& from, const D3DXVECTOR3& to)
{
  return unit(D3DXVECTOR3(to.x - from.x, 0.0f, to.z - from.z));
}

D3DXVECTOR3 flat_unit(const D3DXVECTOR3& v) { return unit(D3DXVECTOR3(v.x, 0.0f, v.z)); }

// Tells how the outline bends at a vertex. On faces whose normal points up, the outer corner of a
// square gives 1 and a square notch gives -1. Zero is ambiguous: a straight outline has equal
// normals and stays 0, while one doubling back on itself has opposite normals and gives -1.
float corner_value(const PointInfo& p)
{
  const float corner = D3DXVec3Dot(&p.outNormal, &p.inDir);
  if (corner == 0.0f) {
    const float fold = D3DXVec3Dot(&p.outNormal, &p.inNormal);
    if (fold < 0.0f) return fold;
  }
  return corner;
}

}  // namespace

// The float nearest to a quarter turn lies slightly above it, so this is about -4.4e-8 and not
// exactly zero.
const float walkThreshold = float(std::cos(double(float(1.5707963267948966))));

float AngleOf(const D3DXVECTOR3& v)
{
  // atan2 gives negative angles for negative z: (0,0,-1) yields -pi/2 and becomes 3pi/2. A tiny
  // negative angle can round up to the full turn itself, which fmod brings back to 0.
  float a = std::atan2(v.z, v.x);
  while (a < 0.0f) a += kTwoPi;
  return std::fmod(a, kTwoPi);
}

Collision* Collision_Create()
{
  auto* c = new Collision;
  live_areas().push_back(c);
  return c;
}

void Collision_AddRef(Collision* c) { ++c->refCount; }

void Collision_Release(Collision* c)
{
  if (!c || --c->refCount != 0) return;
  auto& list = live_areas();
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
  // The role passes to the earliest created area still alive, or to null, so the global does not
  // keep pointing at the deleted one.
  if (g_current == c) g_current = list.empty() ? nullptr : list.front();
  delete c;
}

Collision* CurrentCollision() { return g_current; }
void SetCurrentCollision(Collision* c) { g_current = c; }

// Needed before a search that uses the edge marks, because CreatePointInfo leaves its own in
// visitedEdge. With best at the largest float, any smaller distance replaces it.
void ResetSearch(Collision* c)
{
  std::fill(c->visitedFace.begin(), c->visitedFace.end(), 0);
  std::fill(c->visitedEdge.begin(), c->visitedEdge.end(), 0);
  c->best = std::numeric_limits<float>::max();
}

std::vector<std::array<uint32_t, 3>> ComputeAdjacency(const std::vector<D3DXVECTOR3>& positions,
                                                      const std::vector<std::array<uint16_t, 3>>& faces)
{
  // Vertices at the same position count as one, as adjacency with epsilon 0 takes them.
  std::vector<uint32_t> same(positions.size());
  {
    struct key_hash {
      size_t operator()(const std::array<float, 3>& k) const
      {
        return std::hash<float>()(k[0]) * 31 ^ std::hash<float>()(k[1]) * 17 ^ std::hash<float>()(k[2]);
      }
    };
    std::unordered_map<std::array<float, 3>, uint32_t, key_hash> first;
    // emplace keeps an existing entry, so each vertex maps to the lowest index at its position.
    for (uint32_t v = 0; v < positions.size(); ++v)
      same[v] = first.emplace(std::array<float, 3>{positions[v].x, positions[v].y, positions[v].z}, v).first->second;
  }
  std::vector<std::array<uint32_t, 3>> out(faces.size(), {UINT32_MAX, UINT32_MAX, UINT32_MAX});
  std::unordered_map<uint64_t, uint32_t> open;  // edge key → face * 3 + edge waiting for its partner
  for (uint32_t f = 0; f < faces.size(); ++f)
    for (uint32_t k = 0; k < 3; ++k) {
      const uint32_t a = same[faces[f][k]], b = same[faces[f][(k + 1) % 3]];
      // An edge whose ends share a position gets no neighbour and so counts as outline.
      if (a == b) continue;
      // The smaller index goes into the high half, so 3 to 7 and 7 to 3 give one key whichever way
      // the faces wind.
      const uint64_t key = uint64_t(std::min(a, b)) << 32 | std::max(a, b);
      const auto it = open.find(key);
      if (it == open.end()) {
        // Face 5, edge 2 is stored as 17; 17 / 3 and 17 % 3 give both back.
        open.emplace(key, f * 3 + k);
      } else if (it->second / 3 != f) {
        out[f][k] = it->second / 3;
        out[it->second / 3][it->second % 3] = f;
        // A matched pair is closed, so a third face on the same edge does not join it but waits
        // for a fourth.
        open.erase(it);
      }
    }
  return out;
}

// Clears the area before checking the mesh, so a mesh refused by the checks here leaves it empty
// and not with its former faces.
HRESULT SetCollisionFromMesh(Collision* c, const WalkMesh& mesh)
{
  const char* prefix = "SetCollisionFromMesh: ";
  c->materials.clear();
  c->faces.clear();
  c->neighbours.clear();
  c->positions.clear();
  c->centroid.clear();
  c->boxCentre.clear();
  c->reach.clear();
  c->faceInfo.clear();
  c->plane.clear();
  c->points.clear();
  c->visitedFace.clear();
  c->visitedEdge.clear();
  const size_t face_count = mesh.indices.size() / 3;
  if (face_count == 0 || mesh.positions.empty()) {
    log_line(prefix, "invalid mesh-data.");
    return E_FAIL;
  }
  // With at most 65535 vertices the highest index is 65534, so the narrowing to uint16_t below
  // loses nothing.
  if (mesh.positions.size() > 65535) {
    log_line(prefix, "too many vertices for 16-bit indices.");
    return E_FAIL;
  }
  for (const uint32_t i : mesh.indices)
    if (i >= mesh.positions.size()) {
      log_line(prefix, "index beyond the vertices.");
      return E_FAIL;
    }
  c->materials = mesh.materials;
  c->faces.resize(face_count);
  for (size_t f = 0; f < face_count; ++f)
    for (size_t k = 0; k < 3; ++k) c->faces[f][k] = uint16_t(mesh.indices[f * 3 + k]);
  c->positions = mesh.positions;
  c->neighbours = ComputeAdjacency(c->positions, c->faces);
  c->visitedFace.assign(face_count, 0);
  c->visitedEdge.assign(face_count * 3, 0);
  if (!CreateFaceInfo(c) || !CreatePointInfo(c)) return E_FAIL;
  return S_OK;
}

bool CreateFaceInfo(Collision* c)
{
  const char* prefix = "CreateFaceInfo: ";
  if (c->faces.empty() || c->positions.empty() || c->materials.empty()) {
    log_line(prefix, "error.");
    return false;
  }
  const size_t n = c->faces.size();
  c->centroid.resize(n);
  c->boxCentre.resize(n);
  c->reach.resize(n);
  c->faceInfo.resize(n);
  c->plane.resize(n);
  for (uint32_t f = 0; f < n; ++f) {
    const D3DXVECTOR3 &p0 = c->corner(f, 0), &p1 = c->corner(f, 1), &p2 = c->corner(f, 2);
    c->centroid[f] = (p0 + p1 + p2) * 0.33333334f;
    const D3DXVECTOR3 lo(std::min({p0.x, p1.x, p2.x}), std::min({p0.y, p1.y, p2.y}), std::min({p0.z, p1.z, p2.z}));
    const D3DXVECTOR3 hi(std::max({p0.x, p1.x, p2.x}), std::max({p0.y, p1.y, p2.y}), std::max({p0.z, p1.z, p2.z}));
    c->boxCentre[f] = (lo + hi) * 0.5f;
    // Half the diagonal of the bounding box seen from above: a box 6 by 8 gives 5. A circle of
    // this radius around boxCentre covers the whole triangle in x and z.
    c->reach[f] = 0.5f * std::sqrt((hi.x - lo.x) * (hi.x - lo.x) + (hi.z - lo.z) * (hi.z - lo.z));
    FaceInfo& info = c->faceInfo[f];
    D3DXVECTOR3 e[3];
    // These edges run backwards, from corner k + 1 to corner k. Both factors of the cross product
    // are reversed, so the normal still points the same way as the plane's below.
    for (uint32_t k = 0; k < 3; ++k) e[k] = unit(c->corner(f, k) - c->corner(f, k + 1));
    D3DXVECTOR3 cross;
    D3DXVec3Cross(&cross, &e[0], &e[1]);
    info.normal = unit(cross);
    // Horizontal and at right angles to the edge. When the face normal points up, this points into
    // the face: the edge from (0,0,0) to (1,0,0) gives (0,0,-1).
    for (uint32_t k = 0; k < 3; ++k) info.edgeNormal[k] = unit(D3DXVECTOR3(-e[k].z, 0.0f, e[k].x));
    const D3DXVECTOR3 u = p1 - p0, v = p2 - p0;
    D3DXVec3Cross(&cross, &u, &v);
    const D3DXVECTOR3 pn = unit(cross);
    // Chosen so that normal · p + d is 0 on the face; an upward face at height 2 has d = -2.
    c->plane[f] = {pn.x, pn.y, pn.z, -D3DXVec3Dot(&pn, &p0)};
  }
  return true;
}

// Turns around the vertex from face to face, leaving out the edge it came in by, until an edge at
// the vertex has no neighbour. Returns that edge's index and its face, or -1 and UINT32_MAX when
// the turn comes back to its start or cannot go on.
int NextOutlineEdge(Collision* c, uint32_t* outFace, uint32_t face, uint32_t excludedEdge, uint16_t vertex)
{
  uint32_t start = UINT32_MAX, current = face, excluded = excludedEdge;
  // A walk around one vertex enters each face at most once; more turns mean
  // a mesh whose faces around the vertex do not form a fan.
  for (size_t turns = 0; turns <= c->faces.size(); ++turns) {
    bool moved = false;
    for (uint32_t e = 0; e < 3 && !moved; ++e) {
      if (e == excluded) continue;
      if (current == start) break;
      if (c->faces[current][e] != vertex && c->faces[current][(e + 1) % 3] != vertex) continue;
      if (!c->has_neighbour(current, e)) {
        if (outFace) *outFace = current;
        return int(e);
      }
      const uint32_t next = c->neighbours[current][e];
      for (uint32_t j = 0; j < 3; ++j)
        if (c->neighbours[next][j] == current) {
          if (start == UINT32_MAX) start = current;
          current = next;
          excluded = j;
          moved = true;
          break;
        }
    }
    if (!moved) break;
  }
  if (outFace) *outFace = UINT32_MAX;
  return -1;
}

// Follows each outline from an unmarked edge without neighbour, so a hole gets a loop of its own.
// Vertices not on an outline keep a default PointInfo.
bool CreatePointInfo(Collision* c)
{
  const char* prefix = "CreatePointInfo: ";
  if (c->positions.empty() || c->faces.empty() || c->neighbours.size() != c->faces.size() ||
      c->faceInfo.size() != c->faces.size()) {
    log_line(prefix, "error.");
    return false;
  }
  c->points.assign(c->positions.size(), PointInfo{});
  c->visitedEdge.assign(c->faces.size() * 3, 0);
  for (uint32_t f = 0; f < c->faces.size(); ++f)
    for (uint32_t k = 0; k < 3; ++k) {
      if (c->has_neighbour(f, k) || c->visitedEdge[f * 3 + k]) continue;
      c->visitedEdge[f * 3 + k] = 1;
      const uint16_t a = c->faces[f][k];
      uint16_t b = c->faces[f][(k + 1) % 3];
      PointInfo& first = c->points[a];
      // Only the outgoing half is known here; the incoming half needs the last edge of the loop
      // and is filled in after it.
      first.outNormal = c->faceInfo[f].edgeNormal[k];
      first.outAngle = AngleOf(first.outNormal);
      first.outDir = flat_direction(c->positions[a], c->positions[b]);
      uint16_t prev = a, cur = b;
      uint32_t face = f, edge = k;
      bool ran_out = false;
      for (;;) {
        uint32_t next_face;
        const int e = NextOutlineEdge(c, &next_face, face, edge, cur);
        if (e < 0) {
          ran_out = true;
          break;
        }
        uint8_t& mark = c->visitedEdge[next_face * 3 + uint32_t(e)];
        // Reaching a marked edge ends the loop, normally the one it started from.
        if (mark) break;
        mark = 1;
        const uint16_t e0 = c->faces[next_face][uint32_t(e)], e1 = c->faces[next_face][(uint32_t(e) + 1) % 3];
        // Takes whichever end is not the current vertex, so the walk goes on even where a face
        // winds the other way.
        const uint16_t n = e0 == cur ? e1 : e0;
        const PointInfo before = c->points[prev];
        PointInfo& p = c->points[cur];
        p.inAngle = before.outAngle;
        p.outNormal = c->faceInfo[next_face].edgeNormal[uint32_t(e)];
        p.outAngle = AngleOf(p.outNormal);
        p.inNormal = before.outNormal;
        // Points back along the edge just walked: arriving in direction +x gives (-1,0,0).
        p.inDir = flat_unit(before.outDir * -1.0f);
        p.outDir = flat_direction(c->positions[cur], c->positions[n]);
        p.corner = corner_value(p);
        prev = cur;
        cur = n;
        face = next_face;
        edge = uint32_t(e);
      }
      // Both cases only warn; the start vertex is still completed from the last vertex reached.
      if (cur != a) log_line(prefix, "warning: The outline is not going around.");
      if (ran_out) log_line(prefix, "warning: The outline has run out.");
      const PointInfo before = c->points[prev];
      PointInfo& closing = c->points[a];
      closing.inAngle = before.outAngle;
      closing.inNormal = before.outNormal;
      closing.inDir = flat_unit(before.outDir * -1.0f);
      closing.corner = corner_value(closing);
    }
  return true;
}
