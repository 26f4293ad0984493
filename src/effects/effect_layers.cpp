/*
 * Draws one layer of the effect table, first under the layer's own device states and, for layers
 * 1, 2, 4 and 5, a second time without them. draw_effect_layer puts the layer and mask in
 * effect_draw_layer and effect_draw_mask before each walk of the table. It keeps the world matrix
 * from before the walks and puts it back afterwards.
 */
#include <cstddef>
#include <optional>

#include "backends/d3d_app.h"
#include "backends/render_guards.h"
#include "effects/effect_table.h"

#include <cstddef>
#include "effects/effect_view.h"

namespace tobiro::effects {

namespace {

void draw_effect_list()
{
  effect_table_t& table = effect_table();
  // The count is taken once, so an effect appended during the walk waits for a later one.
  const size_t count = table.entries.size();
  for (size_t i = 0; i < count; ++i)
    if (CEffect* effect = table.entries[i]) draw_effect(effect);
}

// The layer's own states, held while its first list is drawn.
struct layer_states {
  explicit layer_states(int32_t layer)
  {
    if (layer == 0) {
      alpha_test.emplace(D3DRS_ALPHATESTENABLE, TRUE);
      alpha_ref.emplace(D3DRS_ALPHAREF, 8);
      alpha_func.emplace(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
      blend.emplace(D3DRS_ALPHABLENDENABLE, TRUE);
      source.emplace(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
      dest.emplace(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    } else if (layer == 4 || layer == 5) {
      colour_op.emplace(D3DTSS_COLOROP, D3DTOP_MODULATE2X);
    } else if (layer == 7) {
      specular.emplace(D3DRS_SPECULARENABLE, FALSE);
      fog.emplace(D3DRS_FOGENABLE, FALSE);
      lighting.emplace(D3DRS_LIGHTING, FALSE);
    }
  }
  // A guard that was not emplaced changes nothing; the others end with this object.
  std::optional<ScopedRenderState> alpha_test, alpha_ref, alpha_func, blend, source, dest;
  std::optional<ScopedTextureStageState> colour_op;
  std::optional<ScopedRenderState> specular, fog, lighting;
};

bool layer_has_effects(int32_t layer)
{
  if (effect_layer_counts[layer] != 0) return true;
  // Layers 2 and 5 draw layer 3's effects in their second walk, so those alone make them worth
  // drawing.
  return (layer == 2 || layer == 5) && effect_layer_counts[3] != 0;
}

}  // namespace

bool draw_effect_layer(int32_t layer, uint32_t mask)
{
  if (layer < 0 || layer >= kEffectLayerCount || !layer_has_effects(layer)) return true;
  const effect_table_t& table = effect_table();
  // As many free slots as entries means the table holds no effect.
  if (table.entries.empty() || table.free_slots.size() == table.entries.size()) return true;

  CEffectView::Begin();
  const std::optional<D3DXMATRIX> world =
      g_d3d_app != nullptr ? std::optional<D3DXMATRIX>(g_d3d_app->world) : std::nullopt;
  effect_draw_layer = layer;
  effect_draw_mask = mask;
  {
    // The inner block ends the layer's states before the second walk begins.
    const layer_states states(layer);
    draw_effect_list();
  }
  if (layer == 1 || layer == 2 || layer == 4 || layer == 5) {
    if (layer == 2 || layer == 5) effect_draw_layer = 3;
    draw_effect_list();
    effect_draw_layer = layer;
  }
  if (world) {
    g_d3d_app->world = *world;
    if (IDirect3DDevice9Ex* device = d3d_device()) device->SetTransform(D3DTS_WORLD, &*world);
  }
  effect_view.active = false;
  return true;
}

}  // namespace tobiro::effects
