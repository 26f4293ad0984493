#include "app/camp_effect_link.h"

#include "backends/d3d_app.h"
#include "effects/catalogue/screen_model/rising_hit.h"
#include "effects/effect_table.h"
#include "runtime/draw.h"

void camp_effect_link_t::clear_all_effects() { tobiro::effects::clear_all_effects(); }

std::int32_t camp_effect_link_t::live_effect_count() { return tobiro::effects::live_effect_count(); }

namespace {

// The world point under the layout point (x, y), at the screen depth of the
// point the camera looks at.
D3DXVECTOR3 world_under_layout_point(const D3DApplication& app, float x, float y)
{
  D3DXVECTOR2 screen{x, y};
  if (const tobiro::draw::matrix_ptr& layout = tobiro::draw::viewport_transform())
    D3DXVec2TransformCoord(&screen, &screen, layout.get());
  D3DXVECTOR3 reference;
  D3DXVec3Project(&reference, &app.look_at, &app.viewport, &app.projection, &app.view, &app.world);
  const D3DVIEWPORT9& vp = app.viewport;
  // Back from the viewport to clip space, then through the inverse of the
  // world, view and projection.
  const D3DXVECTOR3 clip((screen.x - float(vp.X)) / (float(vp.Width) * 0.5f) - 1.0f,
                         1.0f - (screen.y - float(vp.Y)) / (float(vp.Height) * 0.5f),
                         (reference.z - vp.MinZ) / (vp.MaxZ - vp.MinZ));
  D3DXMATRIX to_clip, from_clip;
  D3DXMatrixMultiply(&to_clip, &app.world, &app.view);
  D3DXMatrixMultiply(&to_clip, &to_clip, &app.projection);
  if (D3DXMatrixInverse(&from_clip, nullptr, &to_clip) == nullptr) return app.look_at;
  D3DXVECTOR3 world;
  D3DXVec3TransformCoord(&world, &clip, &from_clip);
  return world;
}

}  // namespace

void camp_effect_link_t::spawn_rising_light(tobiro::camp::system_t&, float x, float y, std::uint32_t colour,
                                            float factor)
{
  const D3DXVECTOR3 at = g_d3d_app != nullptr ? world_under_layout_point(*g_d3d_app, x, y) : D3DXVECTOR3(0, 0, 0);
  new efEffect::CUpper(at, factor, colour, 1.0f, true, 5);
}
