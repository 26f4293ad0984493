/*
 * Builds the matrix with D3DX, then divides it by _34.
 */
#include "backends/perspective_projection.h"

D3DXMATRIX PerspectiveProjection(float fov, float aspect, float znear, float zfar)
{
  D3DXMATRIX m;
  D3DXMatrixPerspectiveFovLH(&m, fov, aspect, znear, zfar);
  if (m._34 != 0.0f && m._34 != 1.0f) {
    // Copied first, because the loop divides _34 too.
    const float k = m._34;
    for (auto& row : m.m)
      for (float& v : row) v /= k;
  }
  return m;
}
