/*
 * Spares an allocation at zero offset; that result is shared, so callers must not modify it.
 */
#include "backends/translation_matrix.h"

#include "backends/graphics_defaults.h"

std::shared_ptr<D3DXMATRIXA16> make_translation_matrix(float x, float y)
{
  if (x == 0.0f && y == 0.0f) return tobiro::graphic::identity_matrix();
  auto m = std::make_shared<D3DXMATRIXA16>();
  D3DXMatrixTranslation(m.get(), x, y, 0.0f);
  return m;
}
