/*
 * Builds the world matrix for row vectors, turning about the local origin before translating, so
 * that a roll never swings the billboard around the world origin.
 */
#include "effects/world_orientation.h"

#include "backends/geometry_helpers.h"

namespace tobiro::effects {

D3DXMATRIX oriented_world(const D3DXVECTOR3& position, float roll, bool orient, const D3DXVECTOR3& axis)
{
  D3DXMATRIX m, step;
  D3DXMatrixIdentity(&m);
  if (orient) {
    if (roll != 0.0f) D3DXMatrixRotationY(&m, roll);
    D3DXVECTOR3 along, turn_axis;
    D3DXVec3Normalize(&along, &axis);
    float angle = 0.0f;
    AxisAngleBetween(D3DXVECTOR3(0, 1, 0), along, &turn_axis, &angle);
    D3DXMatrixRotationAxis(&step, &turn_axis, angle);
    // The left factor acts first: the roll happens while local up is still +Y.
    m = m * step;
  } else if (roll != 0.0f) {
    D3DXMatrixRotationAxis(&m, &axis, roll);
  }
  D3DXMatrixTranslation(&step, position.x, position.y, position.z);
  return m * step;
}

}  // namespace tobiro::effects
