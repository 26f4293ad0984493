/*
 * Passes service calls on to the effect table, the view and the lights. The runtime's view must be
 * opened and closed by its caller, while the scenario's update does both itself and borrows the
 * shared update filter for one pass.
 */
#include "effects/effect_services.h"

#include "effects/effect_lights.h"
#include "effects/effect_table.h"
#include "effects/effect_view.h"
#include "platform/d3d9.h"

namespace tobiro::effects {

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
  // The 3D layers share this filter, so it goes back afterwards. Effects of other groups stay in
  // the pass, but with a step of 0.
  const uint32_t saved = filter;
  filter = kSceneGroup;
  update_all_effects(step);
  filter = saved;
  CEffectView::End();
}

bool scenario_effects_t::draw(IDirect3DDevice9Ex& device)
{
  // The counts include delayed effects, so true does not promise a visible picture.
  if (effect_layer_counts[kSceneLayer] == 0 && effect_layer_counts[3] == 0) return false;
  device.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  draw_effect_layer(kSceneLayer, kSceneGroup);
  return true;
}

void scenario_effects_t::clear() { clear_all_effects(); }

}  // namespace tobiro::effects
