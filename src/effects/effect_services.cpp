#include "effects/effect_services.h"

#include "backends/d3d_app.h"
#include "effects/catalogue/rising_hit.h"
#include "effects/effect_lights.h"
#include "effects/effect_table.h"
#include "effects/effect_view.h"
#include "platform/d3d9.h"
#include "runtime/draw.h"

namespace {

// The group of the scene's own effects (its particle field), and the mask
// of what the scenario and the title draw.
constexpr uint32_t kSceneGroup = 0x80000000u;
constexpr int32_t kSceneLayer = 5;

}  // namespace

void effect_runtime_t::begin_view()
{
  CEffectView::Begin();
  apply_effect_lights();
}

void effect_runtime_t::end_view() { CEffectView::End(); }

void effect_runtime_t::update(double dt) { update_all_effects(dt); }

void effect_runtime_t::draw_layer(std::int32_t layer, std::uint32_t groups) { draw_effect_layer(layer, groups); }

void scenario_effects_t::update(double step)
{
  CEffectView::Begin();
  apply_effect_lights();
  uint32_t& filter = tobiro::core::effect_switches.update_filter;
  const uint32_t saved = filter;
  filter = kSceneGroup;
  update_all_effects(step);
  filter = saved;
  CEffectView::End();
}

bool scenario_effects_t::draw(IDirect3DDevice9Ex& device)
{
  if (effect_layer_counts[kSceneLayer] == 0 && effect_layer_counts[3] == 0) return false;
  device.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  draw_effect_layer(kSceneLayer, kSceneGroup);
  return true;
}

void scenario_effects_t::clear() { clear_all_effects(); }

void camp_effect_link_t::clear_all_effects() { ::clear_all_effects(); }

std::int32_t camp_effect_link_t::live_effect_count() { return ::live_effect_count(); }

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
