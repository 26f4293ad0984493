/*
 * Computes the placement of menu parts and runs their build-then-draw step. GetTransform makes the
 * matrix on first use and keeps it, and the shared identity matrix's address marks an unplaced
 * part.
 */
#include "menu_toolkit/appearance.h"

#include "backends/graphics_defaults.h"
#include "menu_toolkit/menu_objects.h"

namespace menu2 {

// The cast truncates toward zero, so the half is added by sign: 2.5 gives 3 and -2.5 gives -3.
float RoundHalfAway(float v)
{
  return static_cast<float>(v >= 0.0f ? static_cast<std::int32_t>(v + 0.5f) : static_cast<std::int32_t>(v - 0.5f));
}

const D3DXMATRIX* SAppearanceParam::identity() { return tobiro::graphic::identity_matrix().get(); }

const D3DXMATRIX* SAppearanceParam::GetTransform()
{
  if (transform) return transform;
  if (x == 0.0f && y == 0.0f && scale == 1.0f) return transform = identity();
  D3DXMATRIX scaling, translation;
  D3DXMatrixScaling(&scaling, scale, scale, 1.0f);
  D3DXMatrixTranslation(&translation, x, y, 0.0f);
  // Scaling comes first, so the offset itself is not scaled: a point at 10 with scale 2 and x 5
  // lands at 25.
  D3DXMatrixMultiply(&matrix, &scaling, &translation);
  return transform = &matrix;
}

SFloatRect SAppearanceParam::TransformRect(float ox, float oy, float w, float h)
{
  const D3DXMATRIX* m = GetTransform();
  if (m == identity()) return {ox, oy, ox + w, oy + h};
  const D3DXVECTOR3 corners[2] = {{ox, oy, 0.0f}, {ox + w, oy + h, 0.0f}};
  D3DXVECTOR3 a, b;
  D3DXVec3TransformCoord(&a, &corners[0], m);
  D3DXVec3TransformCoord(&b, &corners[1], m);
  return {a.x, a.y, b.x, b.y};
}

std::uint32_t SAppearanceParam::AlphaColor() const
{
  if (alpha <= 0.0f) return 0x00FFFFFFu;
  if (alpha >= 1.0f) return 0xFFFFFFFFu;
  // The added half rounds to nearest: 0.5 gives 128, hence 0x80FFFFFF.
  std::int32_t a = static_cast<std::int32_t>(alpha * 255.0f + 0.5f);
  a = a < 0 ? 0 : a > 255 ? 255 : a;
  return (static_cast<std::uint32_t>(a) << 24) | 0xFFFFFFu;
}

CAppearance::CAppearance() : id(NewMenuObjectId()) {}
CAppearance::~CAppearance() { ReleaseMenuObjectId(); }

bool DrawAppearance(CAppearance& appearance, SAppearanceParam& param)
{
  if (appearance.dirty) {
    // Cleared before Build, so a Build that marks the part dirty again gets another run at the
    // next draw.
    appearance.dirty = false;
    appearance.Build();
  }
  return appearance.Draw(param);
}

}  // namespace menu2
