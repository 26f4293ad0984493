/*
 * Matrix, vector, plane and quaternion arithmetic for row vectors: a point stands to the left of
 * its matrix, so translation lies in the fourth row and in a product a * b the effect of a comes
 * first. The rotation builders, the quaternion conversions and the composed transforms all keep to
 * this convention and must change together. Functions that work on arrays step through them by
 * byte strides and copy each element with memcpy, so the vectors may sit inside larger vertices.
 * Failure is reported by a null pointer or -1, depending on the function.
 */
#include "platform/d3dx9_math.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& o) const
{
  D3DXMATRIX r;
  D3DXMatrixMultiply(&r, this, &o);
  return r;
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out)
{
  *out = D3DXMATRIX();
  // Only the diagonal is written, so this relies on a default D3DXMATRIX holding zeros elsewhere.
  // The builders below start from here and set just the elements that differ.
  out->_11 = out->_22 = out->_33 = out->_44 = 1.0f;
  return out;
}

// Written out element by element on copies of the operands: the animated
// models multiply many matrices each update, and under the address and
// undefined-behaviour checkers each indexed access of a loop was checked on
// its own: 4 to 10 % of a play's processor time went here, and this form
// takes a quarter of the loop's time. The sums keep their order, so the
// results are the same to the bit. `out` may be `a` or `b`.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b)
{
  const D3DXMATRIX x = *a, y = *b;
  D3DXMATRIX r;
  r.m[0][0] = x.m[0][0] * y.m[0][0] + x.m[0][1] * y.m[1][0] + x.m[0][2] * y.m[2][0] + x.m[0][3] * y.m[3][0];
  r.m[0][1] = x.m[0][0] * y.m[0][1] + x.m[0][1] * y.m[1][1] + x.m[0][2] * y.m[2][1] + x.m[0][3] * y.m[3][1];
  r.m[0][2] = x.m[0][0] * y.m[0][2] + x.m[0][1] * y.m[1][2] + x.m[0][2] * y.m[2][2] + x.m[0][3] * y.m[3][2];
  r.m[0][3] = x.m[0][0] * y.m[0][3] + x.m[0][1] * y.m[1][3] + x.m[0][2] * y.m[2][3] + x.m[0][3] * y.m[3][3];
  r.m[1][0] = x.m[1][0] * y.m[0][0] + x.m[1][1] * y.m[1][0] + x.m[1][2] * y.m[2][0] + x.m[1][3] * y.m[3][0];
  r.m[1][1] = x.m[1][0] * y.m[0][1] + x.m[1][1] * y.m[1][1] + x.m[1][2] * y.m[2][1] + x.m[1][3] * y.m[3][1];
  r.m[1][2] = x.m[1][0] * y.m[0][2] + x.m[1][1] * y.m[1][2] + x.m[1][2] * y.m[2][2] + x.m[1][3] * y.m[3][2];
  r.m[1][3] = x.m[1][0] * y.m[0][3] + x.m[1][1] * y.m[1][3] + x.m[1][2] * y.m[2][3] + x.m[1][3] * y.m[3][3];
  r.m[2][0] = x.m[2][0] * y.m[0][0] + x.m[2][1] * y.m[1][0] + x.m[2][2] * y.m[2][0] + x.m[2][3] * y.m[3][0];
  r.m[2][1] = x.m[2][0] * y.m[0][1] + x.m[2][1] * y.m[1][1] + x.m[2][2] * y.m[2][1] + x.m[2][3] * y.m[3][1];
  r.m[2][2] = x.m[2][0] * y.m[0][2] + x.m[2][1] * y.m[1][2] + x.m[2][2] * y.m[2][2] + x.m[2][3] * y.m[3][2];
  r.m[2][3] = x.m[2][0] * y.m[0][3] + x.m[2][1] * y.m[1][3] + x.m[2][2] * y.m[2][3] + x.m[2][3] * y.m[3][3];
  r.m[3][0] = x.m[3][0] * y.m[0][0] + x.m[3][1] * y.m[1][0] + x.m[3][2] * y.m[2][0] + x.m[3][3] * y.m[3][0];
  r.m[3][1] = x.m[3][0] * y.m[0][1] + x.m[3][1] * y.m[1][1] + x.m[3][2] * y.m[2][1] + x.m[3][3] * y.m[3][1];
  r.m[3][2] = x.m[3][0] * y.m[0][2] + x.m[3][1] * y.m[1][2] + x.m[3][2] * y.m[2][2] + x.m[3][3] * y.m[3][2];
  r.m[3][3] = x.m[3][0] * y.m[0][3] + x.m[3][1] * y.m[1][3] + x.m[3][2] * y.m[2][3] + x.m[3][3] * y.m[3][3];
  *out = r;
  return out;
}

// Inverts by cofactors: inv receives the transposed cofactor matrix, which is then divided by the
// determinant. Because inv is separate storage, out may be the same matrix as mat.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* mat)
{
  // Reads the matrix as sixteen floats in row order, so m[4] is _21 and m[12] is _41.
  const float* m = &mat->_11;
  float inv[16];
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] -
           m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] +
           m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] -
           m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] +
            m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
            m[8] * m[2] * m[5];
  // Expands along the first row, reusing the four cofactors in the first column of inv. For a
  // scaling by 2, 4 and 5, inv[0] is 4 * 5 * 1 = 20 and det is 2 * 20 = 40, so the first element
  // of the result becomes 20 / 40 = 0.5.
  const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  if (determinant) *determinant = det;
  // The determinant has been reported by now even if it is zero, while out is left untouched. The
  // test is for exact zero, so a nearly singular matrix still gets an inverse, with very large
  // elements.
  if (det == 0.0f || !std::isfinite(det)) return nullptr;
  float* o = &out->_11;
  for (int i = 0; i < 16; ++i) o[i] = inv[i] / det;
  return out;
}

D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m)
{
  // Built aside, because writing straight into out would overwrite elements still to be read when
  // out is m.
  D3DXMATRIX r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = m->m[j][i];
  *out = r;
  return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z)
{
  D3DXMatrixIdentity(out);
  out->_41 = x;
  out->_42 = y;
  out->_43 = z;
  return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z)
{
  D3DXMatrixIdentity(out);
  out->_11 = x;
  out->_22 = y;
  out->_33 = z;
  return out;
}

// Angles are in radians. A positive quarter turn takes +y to +z, as the second row becomes (0, 0,
// 1).
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float a)
{
  D3DXMatrixIdentity(out);
  const float c = std::cos(a), s = std::sin(a);
  out->_22 = c;
  out->_23 = s;
  out->_32 = -s;
  out->_33 = c;
  return out;
}

// A positive quarter turn takes +z to +x and +x to -z, which is why the minus sits in the first
// row here.
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float a)
{
  D3DXMatrixIdentity(out);
  const float c = std::cos(a), s = std::sin(a);
  out->_11 = c;
  out->_13 = -s;
  out->_31 = s;
  out->_33 = c;
  return out;
}

// A positive quarter turn takes +x to +y.
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float a)
{
  D3DXMatrixIdentity(out);
  const float c = std::cos(a), s = std::sin(a);
  out->_11 = c;
  out->_12 = s;
  out->_21 = -s;
  out->_22 = c;
  return out;
}

D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* out, float yaw, float pitch, float roll)
{
  D3DXMATRIX z, x, y, zx;
  D3DXMatrixRotationZ(&z, roll);
  D3DXMatrixRotationX(&x, pitch);
  D3DXMatrixRotationY(&y, yaw);
  // Roll is applied first, then pitch, then yaw. Matrix products don't commute, so another order
  // gives another orientation; D3DXQuaternionRotationYawPitchRoll follows the same order.
  D3DXMatrixMultiply(&zx, &z, &x);
  return D3DXMatrixMultiply(out, &zx, &y);
}

// The field of view is the full vertical angle in radians; aspect must not be zero and zn must
// differ from zf, since both are divided by.
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovy, float aspect, float zn, float zf)
{
  *out = D3DXMATRIX();
  const float y = 1.0f / std::tan(fovy / 2.0f);
  out->_11 = y / aspect;
  out->_22 = y;
  // Together with _43 this maps depth zn to 0 and zf to w. With zn = 1 and zf = 101, _33 is 1.01
  // and _43 is -1.01: z = 1 gives 0, and z = 101 gives 102.01 - 1.01 = 101, which equals w because
  // _34 copies z into it.
  out->_33 = zf / (zf - zn);
  out->_34 = 1.0f;
  out->_43 = -zn * zf / (zf - zn);
  return out;
}

D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at, const D3DXVECTOR3* up)
{
  // Builds the camera's axes: z looks from eye to at, x is perpendicular to up and z, and y
  // completes the set. y needs no normalizing, as z and x are already perpendicular unit vectors.
  // up must not be parallel to the view direction, or the cross product vanishes and leaves no x
  // axis.
  D3DXVECTOR3 z = *at - *eye, x, y;
  D3DXVec3Normalize(&z, &z);
  D3DXVec3Cross(&x, up, &z);
  D3DXVec3Normalize(&x, &x);
  D3DXVec3Cross(&y, &z, &x);
  D3DXMatrixIdentity(out);
  // The axes go into the columns, not the rows: that is the transpose of the camera's rotation and
  // therefore its inverse, as a view matrix needs.
  out->_11 = x.x;
  out->_21 = x.y;
  out->_31 = x.z;
  out->_12 = y.x;
  out->_22 = y.y;
  out->_32 = y.z;
  out->_13 = z.x;
  out->_23 = z.y;
  out->_33 = z.z;
  // Moves the eye to the origin, measured along the camera's own axes.
  out->_41 = -D3DXVec3Dot(&x, eye);
  out->_42 = -D3DXVec3Dot(&y, eye);
  out->_43 = -D3DXVec3Dot(&z, eye);
  return out;
}

float D3DXVec3Length(const D3DXVECTOR3* v) { return std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z); }

float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b) { return a->x * b->x + a->y * b->y + a->z * b->z; }

D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b)
{
  // Complete before out is written, so out may be either operand.
  const D3DXVECTOR3 r(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x);
  *out = r;
  return out;
}

D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v)
{
  // A vector of zero length, or whose length is NaN, yields a default vector instead of being
  // divided.
  const float len = D3DXVec3Length(v);
  *out = len > 0.0f ? D3DXVECTOR3(v->x / len, v->y / len, v->z / len) : D3DXVECTOR3();
  return out;
}

D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m)
{
  const float x = v->x * m->_11 + v->y * m->_21 + v->z * m->_31 + m->_41;
  const float y = v->x * m->_12 + v->y * m->_22 + v->z * m->_32 + m->_42;
  const float z = v->x * m->_13 + v->y * m->_23 + v->z * m->_33 + m->_43;
  // The divide makes projective matrices work: (2, 4, 6) with w = 2 becomes (1, 2, 3). When w is
  // exactly zero the coordinates are returned undivided.
  const float w = v->x * m->_14 + v->y * m->_24 + v->z * m->_34 + m->_44;
  *out = w != 0.0f ? D3DXVECTOR3(x / w, y / w, z / w) : D3DXVECTOR3(x, y, z);
  return out;
}

D3DXVECTOR3* D3DXVec3Project(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DVIEWPORT9* viewport,
                             const D3DXMATRIX* projection, const D3DXMATRIX* view, const D3DXMATRIX* world)
{
  // The point goes through each matrix in turn, which costs less than
  // multiplying the matrices first.
  float p[4] = {v->x, v->y, v->z, 1.0f};
  for (const D3DXMATRIX* m : {world, view, projection}) {
    // A null matrix counts as the identity.
    if (!m) continue;
    float q[4];
    // Each component of q needs the whole old p, so p is replaced only after all four are done.
    for (int c = 0; c < 4; ++c) q[c] = p[0] * m->m[0][c] + p[1] * m->m[1][c] + p[2] * m->m[2][c] + p[3] * m->m[3][c];
    std::memcpy(p, q, sizeof p);
  }
  // After this divide, x and y from -1 to 1 span the viewport, with y turned over. In a 640 by 480
  // viewport at the origin, (0, 0) lands on (320, 240).
  if (p[3] != 0.0f)
    for (int c = 0; c < 3; ++c) p[c] /= p[3];
  *out = D3DXVECTOR3(float(viewport->X) + (1.0f + p[0]) * float(viewport->Width) * 0.5f,
                     float(viewport->Y) + (1.0f - p[1]) * float(viewport->Height) * 0.5f,
                     viewport->MinZ + p[2] * (viewport->MaxZ - viewport->MinZ));
  return out;
}

// Undoes D3DXVec3Project for many points, with the matrices combined and inverted once for the
// whole array. Strides are in bytes.
D3DXVECTOR3* D3DXVec3UnprojectArray(D3DXVECTOR3* out, uint32_t out_stride, const D3DXVECTOR3* v, uint32_t v_stride,
                                    const D3DVIEWPORT9* viewport, const D3DXMATRIX* projection, const D3DXMATRIX* view,
                                    const D3DXMATRIX* world, uint32_t count)
{
  D3DXMATRIX combined;
  D3DXMatrixIdentity(&combined);
  // Multiplies in the order a point would pass through them. Passing combined as both operand and
  // result works because D3DXMatrixMultiply copies its operands.
  for (const D3DXMATRIX* m : {world, view, projection})
    if (m) D3DXMatrixMultiply(&combined, &combined, m);
  D3DXMATRIX inverse;
  // When the matrices can't be inverted the call still returns out, but every point in it is NaN;
  // callers must look at the values, not the pointer.
  const bool invertible = D3DXMatrixInverse(&inverse, nullptr, &combined) != nullptr;
  const float depth_range = viewport->MaxZ - viewport->MinZ;
  auto* to = reinterpret_cast<uint8_t*>(out);
  const auto* from = reinterpret_cast<const uint8_t*>(v);
  for (uint32_t i = 0; i < count; ++i) {
    D3DXVECTOR3 p, r;
    std::memcpy(&p, from + size_t(i) * v_stride, sizeof p);
    if (invertible) {
      // Reverses the viewport mapping: at x = 320 in a viewport 640 wide from 0, this gives 320 *
      // 2 / 640 - 1 = 0. A viewport without depth range takes 0 as depth, to avoid dividing by
      // zero; its width and height must not be zero.
      const D3DXVECTOR3 clip((p.x - float(viewport->X)) * 2.0f / float(viewport->Width) - 1.0f,
                             1.0f - (p.y - float(viewport->Y)) * 2.0f / float(viewport->Height),
                             depth_range != 0.0f ? (p.z - viewport->MinZ) / depth_range : 0.0f);
      D3DXVec3TransformCoord(&r, &clip, &inverse);
    } else {
      r = D3DXVECTOR3(NAN, NAN, NAN);
    }
    std::memcpy(to + size_t(i) * out_stride, &r, sizeof r);
  }
  return out;
}

// Chooses d so that a * x + b * y + c * z + d is zero on the plane: the point (0, 5, 0) with
// normal (0, 1, 0) gives d = -5. The normal is taken as it comes, without normalizing.
D3DXPLANE* D3DXPlaneFromPointNormal(D3DXPLANE* out, const D3DXVECTOR3* point, const D3DXVECTOR3* normal)
{
  *out = {normal->x, normal->y, normal->z, -D3DXVec3Dot(point, normal)};
  return out;
}

D3DXVECTOR3* D3DXPlaneIntersectLine(D3DXVECTOR3* out, const D3DXPLANE* plane, const D3DXVECTOR3* v1,
                                    const D3DXVECTOR3* v2)
{
  const D3DXVECTOR3 normal(plane->a, plane->b, plane->c);
  const D3DXVECTOR3 direction = *v2 - *v1;
  const float along = D3DXVec3Dot(&normal, &direction);
  // The line runs parallel to the plane, or lies in it, so there is no single crossing; out stays
  // unwritten.
  if (along == 0.0f) return nullptr;
  // t isn't limited to 0..1, so the crossing may lie beyond v1 or v2. For the plane (0, 1, 0, -5)
  // and a line from the origin to (0, 10, 0), t is 5 / 10 = 0.5 and the result (0, 5, 0).
  const float t = -(D3DXVec3Dot(&normal, v1) + plane->d) / along;
  *out = *v1 + direction * t;
  return out;
}

// Uses only the upper 3x3 part, so translation has no effect on a direction. The result isn't
// normalized, and under uneven scaling a surface normal stays perpendicular only if m is the
// inverse transpose.
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m)
{
  const D3DXVECTOR3 r(v->x * m->_11 + v->y * m->_21 + v->z * m->_31, v->x * m->_12 + v->y * m->_22 + v->z * m->_32,
                      v->x * m->_13 + v->y * m->_23 + v->z * m->_33);
  *out = r;
  return out;
}

D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* out, const D3DXQUATERNION* q)
{
  const float length = std::sqrt(q->x * q->x + q->y * q->y + q->z * q->z + q->w * q->w);
  // A zero quaternion stays zero rather than turning into NaN, so the result isn't a unit
  // quaternion in that case.
  if (length == 0.0f) {
    *out = {0.0f, 0.0f, 0.0f, 0.0f};
    return out;
  }
  *out = {q->x / length, q->y / length, q->z / length, q->w / length};
  return out;
}

void D3DXQuaternionToAxisAngle(const D3DXQUATERNION* q, D3DXVECTOR3* axis, float* angle)
{
  // The axis is the raw vector part, not a unit vector: for a unit quaternion its length is the
  // sine of half the angle, and zero for no rotation.
  if (axis) *axis = D3DXVECTOR3(q->x, q->y, q->z);
  // Rounding can push w slightly past 1, where acos would return NaN.
  if (angle) *angle = 2.0f * std::acos(std::clamp(q->w, -1.0f, 1.0f));
}

// Expects a pure rotation without scale; D3DXMatrixDecompose divides the scale out before it calls
// this.
D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* out, const D3DXMATRIX* m)
{
  const float trace = m->_11 + m->_22 + m->_33;
  // Each branch takes its square root for a component that is well away from zero, and s is four
  // times that component, so the divisions stay accurate. The identity has trace 3, s = 4 and w =
  // 1. A half turn about x has trace -1 and goes to the next branch, where s = 4 and x = 1.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    *out = {(m->_23 - m->_32) / s, (m->_31 - m->_13) / s, (m->_12 - m->_21) / s, 0.25f * s};
  } else if (m->_11 > m->_22 && m->_11 > m->_33) {
    const float s = std::sqrt(1.0f + m->_11 - m->_22 - m->_33) * 2.0f;
    *out = {0.25f * s, (m->_12 + m->_21) / s, (m->_31 + m->_13) / s, (m->_23 - m->_32) / s};
  } else if (m->_22 > m->_33) {
    const float s = std::sqrt(1.0f + m->_22 - m->_11 - m->_33) * 2.0f;
    *out = {(m->_12 + m->_21) / s, 0.25f * s, (m->_23 + m->_32) / s, (m->_31 - m->_13) / s};
  } else {
    const float s = std::sqrt(1.0f + m->_33 - m->_11 - m->_22) * 2.0f;
    *out = {(m->_31 + m->_13) / s, (m->_23 + m->_32) / s, 0.25f * s, (m->_12 - m->_21) / s};
  }
  return out;
}

// Splits a matrix into scale, then rotation, then translation. The scales are the lengths of the
// first three rows; shear has no output of its own, so a sheared matrix can't be rebuilt from the
// parts.
long D3DXMatrixDecompose(D3DXVECTOR3* scale, D3DXQUATERNION* rotation, D3DXVECTOR3* translation, const D3DXMATRIX* m)
{
  *translation = D3DXVECTOR3(m->_41, m->_42, m->_43);
  D3DXVECTOR3 rows[3] = {D3DXVECTOR3(m->_11, m->_12, m->_13), D3DXVECTOR3(m->_21, m->_22, m->_23),
                         D3DXVECTOR3(m->_31, m->_32, m->_33)};
  float s[3] = {D3DXVec3Length(&rows[0]), D3DXVec3Length(&rows[1]), D3DXVec3Length(&rows[2])};
  D3DXVECTOR3 cross;
  D3DXVec3Cross(&cross, &rows[0], &rows[1]);
  // A negative triple product means the matrix mirrors, which no rotation can express, so the x
  // scale takes the sign. Scaling by (-2, 3, 4) gives lengths 2, 3, 4 and a product of -24, so
  // s[0] becomes -2. A mirroring along y is also booked on x, and the rotation makes up the
  // difference.
  if (D3DXVec3Dot(&cross, &rows[2]) < 0.0f) s[0] = -s[0];
  *scale = D3DXVECTOR3(s[0], s[1], s[2]);
  // A flattened axis leaves no direction to recover, so the rotation falls back to the identity.
  // Scale and translation are already filled in when -1 is returned.
  if (s[0] == 0.0f || s[1] == 0.0f || s[2] == 0.0f) {
    *rotation = {0.0f, 0.0f, 0.0f, 1.0f};
    return -1;
  }
  D3DXMATRIX r;
  D3DXMatrixIdentity(&r);
  for (int i = 0; i < 3; ++i) {
    r.m[i][0] = rows[i].x / s[i];
    r.m[i][1] = rows[i].y / s[i];
    r.m[i][2] = rows[i].z / s[i];
  }
  D3DXQuaternionRotationMatrix(rotation, &r);
  return 0;
}

// Holds for unit quaternions only; other lengths bring in scale and skew. The signs agree with the
// axis rotations above: for a turn about x, _23 is 2 * x * w, the sine of the angle.
D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* out, const D3DXQUATERNION* q)
{
  const float x = q->x, y = q->y, z = q->z, w = q->w;
  D3DXMatrixIdentity(out);
  out->_11 = 1.0f - 2.0f * (y * y + z * z);
  out->_12 = 2.0f * (x * y + z * w);
  out->_13 = 2.0f * (x * z - y * w);
  out->_21 = 2.0f * (x * y - z * w);
  out->_22 = 1.0f - 2.0f * (x * x + z * z);
  out->_23 = 2.0f * (y * z + x * w);
  out->_31 = 2.0f * (x * z + y * w);
  out->_32 = 2.0f * (y * z - x * w);
  out->_33 = 1.0f - 2.0f * (x * x + y * y);
  return out;
}

D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* out, const D3DXQUATERNION* a, const D3DXQUATERNION* b, float t)
{
  float cosine = a->x * b->x + a->y * b->y + a->z * b->z + a->w * b->w;
  float sign = 1.0f;
  // A quaternion and its negative are the same rotation. Flipping the sign of one end when the dot
  // product is negative takes the shorter way round.
  if (cosine < 0.0f) {
    cosine = -cosine;
    sign = -1.0f;
  }
  float wa = 1.0f - t, wb = t;
  // Nearly equal rotations interpolate linearly: the sine would vanish.
  if (cosine < 0.9999f) {
    const float angle = std::acos(cosine);
    const float inv = 1.0f / std::sin(angle);
    // The weights move along the arc at constant speed. With a cosine of 0 and t = 0.5 both are
    // sin(45 degrees), about 0.7071.
    wa = std::sin((1.0f - t) * angle) * inv;
    wb = std::sin(t * angle) * inv;
  }
  wb *= sign;
  *out = {wa * a->x + wb * b->x, wa * a->y + wb * b->y, wa * a->z + wb * b->z, wa * a->w + wb * b->w};
  // Linear weights cut across the arc and fall slightly short of unit length, so the result is
  // brought back to it.
  return D3DXQuaternionNormalize(out, out);
}

// The axis may have any length except zero, since it is normalized first.
D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle)
{
  D3DXVECTOR3 n;
  D3DXVec3Normalize(&n, axis);
  const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
  D3DXMatrixIdentity(out);
  out->_11 = t * n.x * n.x + c;
  out->_12 = t * n.x * n.y + s * n.z;
  out->_13 = t * n.x * n.z - s * n.y;
  out->_21 = t * n.x * n.y - s * n.z;
  out->_22 = t * n.y * n.y + c;
  out->_23 = t * n.y * n.z + s * n.x;
  out->_31 = t * n.x * n.z + s * n.y;
  out->_32 = t * n.y * n.z - s * n.x;
  out->_33 = t * n.z * n.z + c;
  return out;
}

long D3DXComputeBoundingBox(const D3DXVECTOR3* first, uint32_t count, uint32_t stride, D3DXVECTOR3* min,
                            D3DXVECTOR3* max)
{
  // Each position takes 12 bytes, so a smaller stride would make neighbours overlap.
  if (!first || !min || !max || stride < 12) return -1;
  const auto* bytes = reinterpret_cast<const uint8_t*>(first);
  *min = D3DXVECTOR3(3.4028235e38f, 3.4028235e38f, 3.4028235e38f);
  *max = D3DXVECTOR3(-3.4028235e38f, -3.4028235e38f, -3.4028235e38f);
  // With a count of 0 the call succeeds and leaves min above max, an inverted box that callers
  // must expect.
  for (uint32_t i = 0; i < count; ++i) {
    float p[3];
    std::memcpy(p, bytes + size_t(i) * stride, 12);
    // The running bound has to be the first argument: std::min and std::max return that one when
    // the comparison with a NaN fails, so NaN coordinates are passed over.
    min->x = std::min(min->x, p[0]);
    min->y = std::min(min->y, p[1]);
    min->z = std::min(min->z, p[2]);
    max->x = std::max(max->x, p[0]);
    max->y = std::max(max->y, p[1]);
    max->z = std::max(max->z, p[2]);
  }
  return 0;
}

// The centre is the mean of the points, so the sphere holds them all but needn't be the smallest.
// Points at x = 0, 0 and 3 give centre 1 and radius 2, where 1.5 would do.
long D3DXComputeBoundingSphere(const D3DXVECTOR3* first, uint32_t count, uint32_t stride, D3DXVECTOR3* centre,
                               float* radius)
{
  if (!first || !centre || !radius || stride < 12 || count == 0) return -1;
  const auto* bytes = reinterpret_cast<const uint8_t*>(first);
  const auto point = [&](uint32_t i) {
    D3DXVECTOR3 p;
    std::memcpy(&p, bytes + size_t(i) * stride, 12);
    return p;
  };
  float sum[3] = {0, 0, 0};
  for (uint32_t i = 0; i < count; ++i) {
    const D3DXVECTOR3 p = point(i);
    // Unlike the bounding box, one infinite or NaN coordinate fails the whole call, and neither
    // output has been written yet.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return -1;
    sum[0] += p.x, sum[1] += p.y, sum[2] += p.z;
  }
  const float n = float(count);
  const D3DXVECTOR3 c(sum[0] / n, sum[1] / n, sum[2] / n);
  float largest = 0;
  // A second pass is needed because the distances depend on the finished mean.
  for (uint32_t i = 0; i < count; ++i) {
    const D3DXVECTOR3 p = point(i);
    const D3DXVECTOR3 d(p.x - c.x, p.y - c.y, p.z - c.z);
    largest = std::max(largest, D3DXVec3Length(&d));
  }
  *centre = c;
  *radius = largest;
  return 0;
}

// Strides are in bytes, and only the 12 bytes of each output vector are written, so other vertex
// data between them survives. Working in place is possible with equal strides, since each element
// is read before it is written.
D3DXVECTOR3* D3DXVec3TransformCoordArray(D3DXVECTOR3* out, uint32_t out_stride, const D3DXVECTOR3* v, uint32_t v_stride,
                                         const D3DXMATRIX* m, uint32_t count)
{
  auto* to = reinterpret_cast<uint8_t*>(out);
  const auto* from = reinterpret_cast<const uint8_t*>(v);
  for (uint32_t i = 0; i < count; ++i) {
    D3DXVECTOR3 p, r;
    std::memcpy(&p, from + size_t(i) * v_stride, sizeof p);
    D3DXVec3TransformCoord(&r, &p, m);
    std::memcpy(to + size_t(i) * out_stride, &r, sizeof r);
  }
  return out;
}

// Treats the point as having z = 0, so the third row of the matrix plays no part.
D3DXVECTOR2* D3DXVec2TransformCoord(D3DXVECTOR2* out, const D3DXVECTOR2* v, const D3DXMATRIX* m)
{
  const float x = v->x * m->_11 + v->y * m->_21 + m->_41;
  const float y = v->x * m->_12 + v->y * m->_22 + m->_42;
  const float w = v->x * m->_14 + v->y * m->_24 + m->_44;
  *out = w != 0.0f ? D3DXVECTOR2{x / w, y / w} : D3DXVECTOR2{x, y};
  return out;
}

// Keeps all four components without dividing by w. Each result takes 16 bytes, so out_stride must
// be at least 16, and writing over tightly packed 12-byte input would destroy points still to be
// read.
D3DXVECTOR4* D3DXVec3TransformArray(D3DXVECTOR4* out, uint32_t out_stride, const D3DXVECTOR3* v, uint32_t v_stride,
                                    const D3DXMATRIX* m, uint32_t count)
{
  auto* to = reinterpret_cast<uint8_t*>(out);
  const auto* from = reinterpret_cast<const uint8_t*>(v);
  for (uint32_t i = 0; i < count; ++i) {
    float p[3];
    std::memcpy(p, from + size_t(i) * v_stride, sizeof p);
    const float r[4] = {
        p[0] * m->_11 + p[1] * m->_21 + p[2] * m->_31 + m->_41, p[0] * m->_12 + p[1] * m->_22 + p[2] * m->_32 + m->_42,
        p[0] * m->_13 + p[1] * m->_23 + p[2] * m->_33 + m->_43, p[0] * m->_14 + p[1] * m->_24 + p[2] * m->_34 + m->_44};
    std::memcpy(to + size_t(i) * out_stride, r, sizeof r);
  }
  return out;
}

D3DXQUATERNION* D3DXQuaternionRotationAxis(D3DXQUATERNION* out, const D3DXVECTOR3* axis, float angle)
{
  D3DXVECTOR3 n;
  D3DXVec3Normalize(&n, axis);
  // Quaternions hold half the angle: a half turn about x comes out as (1, 0, 0, 0).
  const float s = std::sin(angle * 0.5f);
  *out = {n.x * s, n.y * s, n.z * s, std::cos(angle * 0.5f)};
  return out;
}

// The expanded product of three half-angle quaternions, applying roll, then pitch, then yaw.
D3DXQUATERNION* D3DXQuaternionRotationYawPitchRoll(D3DXQUATERNION* out, float yaw, float pitch, float roll)
{
  const float sy = std::sin(yaw * 0.5f), cy = std::cos(yaw * 0.5f);
  const float sp = std::sin(pitch * 0.5f), cp = std::cos(pitch * 0.5f);
  const float sr = std::sin(roll * 0.5f), cr = std::cos(roll * 0.5f);
  *out = {cy * sp * cr + sy * cp * sr, sy * cp * cr - cy * sp * sr, cy * cp * sr - sy * sp * cr,
          cy * cp * cr + sy * sp * sr};
  return out;
}

D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* out, const D3DXQUATERNION* a, const D3DXQUATERNION* b)
{
  // The Hamilton product b * a: a's rotation comes first.
  const D3DXQUATERNION r = {
      b->w * a->x + b->x * a->w + b->y * a->z - b->z * a->y, b->w * a->y - b->x * a->z + b->y * a->w + b->z * a->x,
      b->w * a->z + b->x * a->y - b->y * a->x + b->z * a->w, b->w * a->w - b->x * a->x - b->y * a->y - b->z * a->z};
  *out = r;
  return out;
}

// Composes, in this order: scaling about its centre along optionally turned axes, rotation about
// its own centre, and translation. A null argument leaves its step out, and a null centre means
// the origin.
D3DXMATRIX* D3DXMatrixTransformation(D3DXMATRIX* out, const D3DXVECTOR3* scaling_centre,
                                     const D3DXQUATERNION* scaling_rotation, const D3DXVECTOR3* scaling,
                                     const D3DXVECTOR3* rotation_centre, const D3DXQUATERNION* rotation,
                                     const D3DXVECTOR3* translation)
{
  const D3DXVECTOR3 sc = scaling_centre ? *scaling_centre : D3DXVECTOR3();
  const D3DXVECTOR3 rc = rotation_centre ? *rotation_centre : D3DXVECTOR3();
  D3DXMATRIX m, step;
  D3DXMatrixTranslation(&m, -sc.x, -sc.y, -sc.z);
  if (scaling) {
    D3DXMATRIX turn, back;
    if (scaling_rotation) {
      D3DXMatrixRotationQuaternion(&turn, scaling_rotation);
      // The transpose undoes the turn, provided scaling_rotation is a unit quaternion. Turning
      // back, scaling and turning again stretches along the turned axes instead of the main ones.
      D3DXMatrixTranspose(&back, &turn);
      m = m * back;
    }
    D3DXMatrixScaling(&step, scaling->x, scaling->y, scaling->z);
    m = m * step;
    if (scaling_rotation) m = m * turn;
  }
  // One move both leaves the scaling centre and goes to the rotation centre.
  D3DXMatrixTranslation(&step, sc.x - rc.x, sc.y - rc.y, sc.z - rc.z);
  m = m * step;
  if (rotation) {
    D3DXMatrixRotationQuaternion(&step, rotation);
    m = m * step;
  }
  // Puts the rotation centre back in place. For a centre of (1, 0, 0) and a quarter turn about z,
  // the origin goes to (-1, 0, 0), then (0, -1, 0), and ends at (1, -1, 0).
  D3DXMatrixTranslation(&step, rc.x, rc.y, rc.z);
  m = m * step;
  if (translation) {
    D3DXMatrixTranslation(&step, translation->x, translation->y, translation->z);
    m = m * step;
  }
  *out = m;
  return out;
}
