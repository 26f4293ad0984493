#pragma once
// Matrix and vector helpers in the shape the drawing code calls them. Row
// vectors, left-handed; a matrix maps v to v * M.
#include "platform/d3d9_types.h"

struct D3DXVECTOR2 {
  float x, y;
};
struct D3DXVECTOR3 : D3DVECTOR {
  D3DXVECTOR3() : D3DVECTOR{0, 0, 0} {}
  D3DXVECTOR3(float x_, float y_, float z_) : D3DVECTOR{x_, y_, z_} {}
  D3DXVECTOR3 operator+(const D3DXVECTOR3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  D3DXVECTOR3 operator-(const D3DXVECTOR3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  D3DXVECTOR3 operator*(float s) const { return {x * s, y * s, z * s}; }
};
struct D3DXVECTOR4 {
  float x, y, z, w;
};
struct D3DXQUATERNION {
  float x, y, z, w;
};
// The plane a x + b y + c z + d = 0.
struct D3DXPLANE {
  float a, b, c, d;
};
struct D3DXMATRIX : D3DMATRIX {
  D3DXMATRIX() : D3DMATRIX{} {}
  D3DXMATRIX(const D3DMATRIX& m) : D3DMATRIX(m) {}
  D3DXMATRIX operator*(const D3DXMATRIX& o) const;
  float& operator()(int r, int c) { return m[r][c]; }
  float operator()(int r, int c) const { return m[r][c]; }
};
using D3DXMATRIXA16 = D3DXMATRIX;

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b);
// Null when `m` cannot be inverted; `determinant` receives it when given.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m);
D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m);
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z);
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z);
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle);
// Rotation by `angle` about `axis` (normalised first), left-handed as the others.
D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle);
// Roll about z first, then pitch about x, then yaw about y (row vectors).
D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* out, float yaw, float pitch, float roll);
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovy, float aspect, float zn, float zf);
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at, const D3DXVECTOR3* up);

float D3DXVec3Length(const D3DXVECTOR3* v);
// The box of `count` positions, each the first three floats of a vertex `stride` bytes long.
long D3DXComputeBoundingBox(const D3DXVECTOR3* first, uint32_t count, uint32_t stride, D3DXVECTOR3* min,
                            D3DXVECTOR3* max);
// The centre (mean of the positions) and radius (largest distance from it)
// of `count` positions laid out as for D3DXComputeBoundingBox; fails (-1)
// without positions or when one is not finite.
long D3DXComputeBoundingSphere(const D3DXVECTOR3* first, uint32_t count, uint32_t stride, D3DXVECTOR3* centre,
                               float* radius);
float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b);
D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b);
D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v);
// (x, y, z, 1) * M divided by the resulting w.
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m);
// D3DXVec3TransformCoord for `count` vectors; each stride is in bytes and
// only the first three floats of each element are read or written.
D3DXVECTOR3* D3DXVec3TransformCoordArray(D3DXVECTOR3* out, uint32_t out_stride, const D3DXVECTOR3* v, uint32_t v_stride,
                                         const D3DXMATRIX* m, uint32_t count);
// (x, y, 0, 1) * M divided by the resulting w.
D3DXVECTOR2* D3DXVec2TransformCoord(D3DXVECTOR2* out, const D3DXVECTOR2* v, const D3DXMATRIX* m);
// (x, y, z, 1) * M for `count` vectors; each stride is in bytes.
D3DXVECTOR4* D3DXVec3TransformArray(D3DXVECTOR4* out, uint32_t out_stride, const D3DXVECTOR3* v, uint32_t v_stride,
                                    const D3DXMATRIX* m, uint32_t count);
// (x, y, z, 0) * M.
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m);
// The point through world, view and projection (each may be null for
// none) onto the viewport: x and y in pixels, z in the viewport's depth range.
D3DXVECTOR3* D3DXVec3Project(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DVIEWPORT9* viewport,
                             const D3DXMATRIX* projection, const D3DXMATRIX* view, const D3DXMATRIX* world);
// The inverse of D3DXVec3Project for `count` points (strides in bytes, only
// the first three floats of each element read or written): pixels and
// viewport depth back through the inverted world × view × projection. A
// product that cannot be inverted gives NaN points.
D3DXVECTOR3* D3DXVec3UnprojectArray(D3DXVECTOR3* out, uint32_t out_stride, const D3DXVECTOR3* v, uint32_t v_stride,
                                    const D3DVIEWPORT9* viewport, const D3DXMATRIX* projection, const D3DXMATRIX* view,
                                    const D3DXMATRIX* world, uint32_t count);

// The plane through the point with the normal (not normalised here).
D3DXPLANE* D3DXPlaneFromPointNormal(D3DXPLANE* out, const D3DXVECTOR3* point, const D3DXVECTOR3* normal);
// Where the line through v1 and v2 (not only the segment) meets the plane;
// null, with `out` untouched, when the line is parallel to it.
D3DXVECTOR3* D3DXPlaneIntersectLine(D3DXVECTOR3* out, const D3DXPLANE* plane, const D3DXVECTOR3* v1,
                                    const D3DXVECTOR3* v2);

// Spherical interpolation of unit quaternions along the shorter arc.
D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* out, const D3DXQUATERNION* a, const D3DXQUATERNION* b, float t);
// The rotation by `angle` about `axis` (normalised first).
D3DXQUATERNION* D3DXQuaternionRotationAxis(D3DXQUATERNION* out, const D3DXVECTOR3* axis, float angle);
// Roll about z first, then pitch about x, then yaw about y.
D3DXQUATERNION* D3DXQuaternionRotationYawPitchRoll(D3DXQUATERNION* out, float yaw, float pitch, float roll);
// The rotation `a` followed by the rotation `b`.
D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* out, const D3DXQUATERNION* a, const D3DXQUATERNION* b);
D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* out, const D3DXQUATERNION* q);
D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* out, const D3DXQUATERNION* q);
// The axis (x, y, z) and the angle 2 acos(w) of a unit quaternion.
void D3DXQuaternionToAxisAngle(const D3DXQUATERNION* q, D3DXVECTOR3* axis, float* angle);
D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* out, const D3DXMATRIX* m);
// Scaling about `scaling_centre` along the axes turned by `scaling_rotation`,
// then `rotation` about `rotation_centre`, then `translation`; any argument
// may be null for none.
D3DXMATRIX* D3DXMatrixTransformation(D3DXMATRIX* out, const D3DXVECTOR3* scaling_centre,
                                     const D3DXQUATERNION* scaling_rotation, const D3DXVECTOR3* scaling,
                                     const D3DXVECTOR3* rotation_centre, const D3DXQUATERNION* rotation,
                                     const D3DXVECTOR3* translation);
// Splits an affine matrix into scale, rotation and translation; a negative
// determinant negates the x scale. Fails (E_FAIL-shaped -1) when a scale is 0.
long D3DXMatrixDecompose(D3DXVECTOR3* scale, D3DXQUATERNION* rotation, D3DXVECTOR3* translation, const D3DXMATRIX* m);
