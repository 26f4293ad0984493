/*
 * Vector and mesh geometry for placing, measuring and picking. The rotation helpers build on
 * AxisAngleBetween, which supplies an axis even for parallel directions, so the matrices built
 * from it stay defined. The mesh helpers lock a buffer for reading, gather vertex indices or a box
 * and unlock it again; the index list CollectSubsetVertices makes has the form IndexedBoundingBox
 * takes. ScreenToWorldRay turns a screen point into a ray of the origin and direction form that
 * the two hit tests accept.
 */
#include "backends/geometry_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "backends/d3d_app.h"
#include "platform/d3dx9_mesh.h"

namespace {

constexpr float kFloatMax = 3.4028235e38f;
constexpr float kPi = 3.14159265358979323846f;

// The rotation taking the unit direction f to the unit direction g.
D3DXMATRIX rotation_taking(const D3DXVECTOR3& f, const D3DXVECTOR3& g)
{
  D3DXVECTOR3 axis;
  float angle = 0.0f;
  AxisAngleBetween(f, g, &axis, &angle);
  D3DXMATRIX m;
  // The axis may have any length but zero here; D3DXMatrixRotationAxis normalises it.
  D3DXMatrixRotationAxis(&m, &axis, angle);
  return m;
}

void grow(D3DXVECTOR3* min, D3DXVECTOR3* max, const D3DXVECTOR3& p)
{
  min->x = std::min(min->x, p.x);
  min->y = std::min(min->y, p.y);
  min->z = std::min(min->z, p.z);
  max->x = std::max(max->x, p.x);
  max->y = std::max(max->y, p.y);
  max->z = std::max(max->z, p.z);
}

// Reads the position from the first 12 bytes of the vertex, so the format must begin with three
// floats. memcpy makes no demand on the alignment the stride gives.
D3DXVECTOR3 position_at(const uint8_t* vertices, size_t index, uint32_t stride)
{
  float p[3];
  std::memcpy(p, vertices + index * stride, 12);
  return D3DXVECTOR3(p[0], p[1], p[2]);
}

}  // namespace

// Both inputs must be of unit length, for then the cross product's length is the sine of the
// angle. The sine cannot tell 60 from 120 degrees; the sign of the dot product does. At 120
// degrees the length is 0.866, asin gives 60, and the negative dot turns that into 180 - 60 = 120.
void AxisAngleBetween(const D3DXVECTOR3& a, const D3DXVECTOR3& b, D3DXVECTOR3* axis, float* angle)
{
  D3DXVec3Cross(axis, &a, &b);
  const float length = D3DXVec3Length(axis);
  const bool opposite = D3DXVec3Dot(&a, &b) < 0.0f;
  if (length >= 1e-6f) {
    *angle = std::asin(std::min(length, 1.0f));
    if (opposite) *angle = kPi - *angle;
    return;
  }
  // For parallel inputs the cross product gives no usable axis, so one perpendicular to a is
  // taken: from up, or from forward when a itself is vertical.
  const D3DXVECTOR3 up(0, 1, 0), forward(0, 0, 1);
  D3DXVec3Cross(axis, &a, &up);
  if (D3DXVec3Length(axis) < 1e-6f) D3DXVec3Cross(axis, &a, &forward);
  *angle = opposite ? kPi : 0.0f;
}

D3DXMATRIX* quad_axis_rotation(D3DXMATRIX* out, const D3DXVECTOR3& axis, const D3DXVECTOR3& facing)
{
  const D3DXVECTOR3 up(0, 1, 0), front(0, 0, -1);
  D3DXVECTOR3 along, toward;
  D3DXVec3Normalize(&along, &axis);
  // Only the part of facing at right angles to the axis can be met, so up lands exactly on the
  // axis and front as near to facing as that allows.
  Vec3OrthogonalUnit(&toward, &along, &facing);
  return MatrixRotationBetween(out, &up, &front, &along, &toward);
}

D3DXMATRIX* MatrixRotationBetween(D3DXMATRIX* out, const D3DXVECTOR3* from1, const D3DXVECTOR3* from2,
                                  const D3DXVECTOR3* to1, const D3DXVECTOR3* to2)
{
  const D3DXMATRIX r1 = rotation_taking(*from1, *to1);
  D3DXVECTOR3 turned;
  // The second turn must leave to1 where the first put it. That holds when both pairs are unit
  // vectors at right angles: turned and to2 are then both perpendicular to to1, and the turn
  // between them runs about to1.
  D3DXVec3TransformNormal(&turned, from2, &r1);
  D3DXVECTOR3 cross;
  D3DXVec3Cross(&cross, &turned, to2);
  D3DXMATRIX r2;
  // A half turn about any other axis than to1 would undo the first turn.
  if (D3DXVec3Length(&cross) < 1e-6f && D3DXVec3Dot(&turned, to2) < 0.0f)
    D3DXMatrixRotationAxis(&r2, to1, kPi);
  else
    r2 = rotation_taking(turned, *to2);
  *out = r1 * r2;
  return out;
}

D3DXVECTOR3* Vec3OrthogonalUnit(D3DXVECTOR3* out, const D3DXVECTOR3* n, const D3DXVECTOR3* v)
{
  // Takes away the part of w along n; along is their dot product, which is a true projection only
  // for an n of unit length.
  const auto without_n = [&](const D3DXVECTOR3& w, float along) { return w - *n * along; };
  D3DXVECTOR3 r = without_n(*v, D3DXVec3Dot(n, v));
  // A v parallel to n, or of no length, leaves nothing to normalise. Up is tried next, and forward
  // after it for a vertical n; the dot of n with those axes is just n->y or n->z.
  if (D3DXVec3Length(&r) < 1e-6f) r = without_n(D3DXVECTOR3(0, 1, 0), n->y);
  if (D3DXVec3Length(&r) < 1e-6f) r = without_n(D3DXVECTOR3(0, 0, 1), n->z);
  return D3DXVec3Normalize(out, &r);
}

int ScreenToWorldRay(D3DXVECTOR3* origin, D3DXVECTOR3* direction, float x, float y, const RECT* rect)
{
  // The matrices are the device record's: without one there is no ray.
  if (!g_d3d_app) return 0;
  const float w = rect ? float(rect->right - rect->left) : float(g_d3d_app->present.BackBufferWidth);
  const float h = rect ? float(rect->bottom - rect->top) : float(g_d3d_app->present.BackBufferHeight);
  const D3DXMATRIX& projection = g_d3d_app->projection;
  // x and y count from the rectangle's own top left corner, since its left and top are not
  // subtracted. At width 1280, x = 320 gives -0.5; y is flipped because screen rows run downward.
  const float xn = 2.0f * x / w - 1.0f, yn = 1.0f - 2.0f * y / h;
  const D3DXVECTOR3 view_direction(xn / projection._11, yn / projection._22, 1.0f);
  // The inverse covers the device's current world matrix too, so the ray comes out in the space
  // that matrix maps from. It equals world space while that matrix is the identity.
  D3DXMATRIX world_view = g_d3d_app->world * g_d3d_app->view, inverse;
  D3DXMatrixInverse(&inverse, nullptr, &world_view);
  // The direction is not normalised: before the transform it reaches to view depth 1.
  D3DXVec3TransformNormal(direction, &view_direction, &inverse);
  *origin = D3DXVECTOR3(inverse._41, inverse._42, inverse._43);
  return 1;
}

int PointInTriangleXZ(const D3DXVECTOR3* p, const D3DXVECTOR3* a, const D3DXVECTOR3* b, const D3DXVECTOR3* c)
{
  // d is twice the signed area in the xz plane, and heights are ignored. Dividing by it makes the
  // test work for either winding; points on an edge count as inside, and a triangle seen edge-on
  // from above contains nothing.
  const float d = (b->x - a->x) * (c->z - a->z) - (c->x - a->x) * (b->z - a->z);
  if (d == 0.0f) return 0;
  const float u = ((p->x - a->x) * (c->z - a->z) - (c->x - a->x) * (p->z - a->z)) / d;
  const float v = ((p->x - a->x) * (b->z - a->z) - (b->x - a->x) * (p->z - a->z)) / -d;
  return u >= 0.0f && v >= 0.0f && u + v <= 1.0f ? 1 : 0;
}

// s and t are not clamped: 0 is the line's first point, 1 its second, and the result may lie
// beyond both. Lines (0,0,0)-(1,0,0) and (0.5,1,-1)-(0.5,1,1) give a = 1, b = 0, c = 4, d = -0.5,
// e = 2, hence s = t = 0.5. A return of 0 marks the fallback, where the two points need not face
// each other.
int ClosestPointsOfLines(D3DXVECTOR3* on1, D3DXVECTOR3* on2, float* s, float* t, const D3DXVECTOR3* p0,
                         const D3DXVECTOR3* p1, const D3DXVECTOR3* q0, const D3DXVECTOR3* q1)
{
  const D3DXVECTOR3 u = *p1 - *p0, v = *q1 - *q0, w = *p0 - *q0;
  const float a = D3DXVec3Dot(&u, &u), b = D3DXVec3Dot(&u, &v), c = D3DXVec3Dot(&v, &v);
  const float d = D3DXVec3Dot(&u, &w), e = D3DXVec3Dot(&v, &w);
  const float det = a * c - b * b;
  int result = 1;
  if (std::fabs(det) > 1.1754944e-38f) {
    *s = (b * e - c * d) / det;
    *t = (a * e - b * d) / det;
  } else {
    // Parallel, or a line of no length: each start projected on the other line.
    *s = a > 0.0f ? -d / a : 0.0f;
    *t = c > 0.0f ? e / c : 0.0f;
    result = 0;
  }
  *on1 = *p0 + u * *s;
  *on2 = *q0 + v * *t;
  return result;
}

HRESULT MeshBoundingBox(ID3DXMesh* mesh, D3DXVECTOR3* min, D3DXVECTOR3* max, const D3DXMATRIX* matrix)
{
  void* data = nullptr;
  HRESULT hr = mesh->LockVertexBuffer(D3DLOCK_READONLY, &data);
  if (FAILED(hr)) return hr;
  const auto* bytes = static_cast<const uint8_t*>(data);
  const uint32_t stride = mesh->GetNumBytesPerVertex();
  if (!matrix) {
    hr = D3DXComputeBoundingBox(reinterpret_cast<const D3DXVECTOR3*>(bytes), mesh->GetNumVertices(), stride, min, max);
  } else {
    *min = D3DXVECTOR3(kFloatMax, kFloatMax, kFloatMax);
    *max = D3DXVECTOR3(-kFloatMax, -kFloatMax, -kFloatMax);
    // Moving every vertex, not just the corners of an unmoved box, keeps the box tight under
    // rotation. A mesh without vertices leaves min above max.
    for (uint32_t i = 0; i < mesh->GetNumVertices(); ++i) {
      const D3DXVECTOR3 p = position_at(bytes, i, stride);
      D3DXVECTOR3 moved;
      D3DXVec3TransformCoord(&moved, &p, matrix);
      grow(min, max, moved);
    }
  }
  mesh->UnlockVertexBuffer();
  return hr;
}

HRESULT IndexedBoundingBox(ID3DXMesh* mesh, const std::vector<uint16_t>& vertices, D3DXVECTOR3* min, D3DXVECTOR3* max)
{
  *min = D3DXVECTOR3(kFloatMax, kFloatMax, kFloatMax);
  *max = D3DXVECTOR3(-kFloatMax, -kFloatMax, -kFloatMax);
  void* data = nullptr;
  const HRESULT hr = mesh->LockVertexBuffer(D3DLOCK_READONLY, &data);
  if (FAILED(hr)) return hr;
  const uint32_t stride = mesh->GetNumBytesPerVertex();
  // An empty list still returns success with min above max, as the starting values stay; a caller
  // must allow for that inverted box.
  for (const uint16_t v : vertices)
    if (v < mesh->GetNumVertices()) grow(min, max, position_at(static_cast<const uint8_t*>(data), v, stride));
  mesh->UnlockVertexBuffer();
  return hr;
}

HRESULT CollectSubsetVertices(ID3DXMesh* mesh, const std::vector<D3DXATTRIBUTERANGE>& table, uint32_t material,
                              std::vector<uint16_t>* out)
{
  out->clear();
  void* data = nullptr;
  HRESULT hr = mesh->LockIndexBuffer(D3DLOCK_READONLY, &data);
  if (FAILED(hr)) return hr;
  const bool wide = (mesh->GetOptions() & D3DXMESH_32BIT) != 0;
  const uint64_t index_count = uint64_t(mesh->GetNumFaces()) * 3;
  for (const D3DXATTRIBUTERANGE& range : table) {
    if (range.AttribId != material) continue;
    // Ranges count faces, three indices to each: FaceStart 10 with FaceCount 2 covers indices 30
    // to 35. The 64-bit arithmetic keeps large counts from wrapping before the end is cut to the
    // buffer.
    const uint64_t first = uint64_t(range.FaceStart) * 3;
    const uint64_t end = std::min(index_count, first + uint64_t(range.FaceCount) * 3);
    for (uint64_t i = first; i < end; ++i) {
      uint32_t index;
      if (wide)
        std::memcpy(&index, static_cast<const uint8_t*>(data) + i * 4, 4);
      else
        index = static_cast<const uint16_t*>(data)[i];
      // The result holds 16-bit indices, so a larger one fails the call rather than being cut to a
      // wrong vertex. The loop runs on to reach the unlock, and the list is emptied at the end.
      if (index > 0xFFFF)
        hr = E_FAIL;
      else
        out->push_back(uint16_t(index));
    }
  }
  mesh->UnlockIndexBuffer();
  // std::unique drops only neighbouring duplicates, hence the sort first.
  std::sort(out->begin(), out->end());
  out->erase(std::unique(out->begin(), out->end()), out->end());
  if (FAILED(hr)) out->clear();
  return hr;
}

bool RayHitsBox(const D3DXVECTOR3& origin, const D3DXVECTOR3& direction, const D3DXVECTOR3& min, const D3DXVECTOR3& max)
{
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {direction.x, direction.y, direction.z};
  const float lo[3] = {min.x, min.y, min.z};
  const float hi[3] = {max.x, max.y, max.z};
  // Starting at 0 rejects boxes behind the origin, while an origin inside the box counts as a hit.
  float enter = 0.0f;
  float leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of planes hits if it starts between them; dividing would give
    // 0/0 for an origin on a plane.
    if (d[axis] == 0.0f) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - o[axis]) / d[axis];
    float t1 = (hi[axis] - o[axis]) / d[axis];
    // A negative direction meets the high plane first. On one axis, origin 5 and direction -2
    // against -1..1 give 3 and 2, swapped to enter at 2 and leave at 3.
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

bool RayHitsTriangle(const D3DXVECTOR3& origin, const D3DXVECTOR3& direction, const D3DXVECTOR3& a,
                     const D3DXVECTOR3& b, const D3DXVECTOR3& c)
{
  const D3DXVECTOR3 edge1 = b - a;
  const D3DXVECTOR3 edge2 = c - a;
  D3DXVECTOR3 p, q;
  D3DXVec3Cross(&p, &direction, &edge2);
  const float det = D3DXVec3Dot(&edge1, &p);
  // det nears 0 as the ray turns parallel to the plane or the triangle loses its area. Taking its
  // absolute value lets both faces be hit.
  if (std::fabs(det) < 1e-12f) return false;
  const float inverse = 1.0f / det;
  const D3DXVECTOR3 s = origin - a;
  const float u = D3DXVec3Dot(&s, &p) * inverse;
  if (u < 0.0f || u > 1.0f) return false;
  D3DXVec3Cross(&q, &s, &edge1);
  const float v = D3DXVec3Dot(&direction, &q) * inverse;
  if (v < 0.0f || u + v > 1.0f) return false;
  // The last product is the distance along the ray in units of direction; a negative one puts the
  // triangle behind the origin.
  return D3DXVec3Dot(&edge2, &q) * inverse >= 0.0f;
}
