/*
 * Draws one field map through a fixed order of numbered passes on the Direct3D 9 device, changing
 * render states between them. render_field_passes gives the shared field_material its shadow data
 * and starts a pass_run, which goes through the opaque stages once, or three times with shadows,
 * and then lays the blended passes over them. The order matters because stages build on render
 * states, depths and stencil marks left by earlier ones. Sorted passes collect the subsets of all
 * drawn models first, so that subsets of different models can be put in one order.
 */
#include "dungeon/field/field_passes.h"

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "backends/field_map.h"
#include "backends/field_passes.h"
#include "backends/material_draw.h"
#include "backends/shadow_map.h"
#include "backends/skinning_pool.h"
#include "dungeon/field/field_state.h"
#include "foundation/log.h"

namespace {

constexpr uint32_t kOpaque = 9;  // kinds 1 and 8
// Together they make 0x30000000, the value of feature_shadow. A shadow round sets one of them in
// pass_mask so that the draws, the hook and shadow_matrices can tell which round is running.
constexpr uint32_t kCaster = 0x10000000, kReceiver = 0x20000000;

// Both shadow passes place objects by world × view with the pass's own
// projection; the receivers also need the light's matrices.
void shadow_matrices() { SetShadowObjectMatrices(shadow_map, false, (field_state().pass_mask & kReceiver) != 0); }

// The states of one run of the sequence.
class pass_run {
 public:
  explicit pass_run(CFieldMap* map) : map_(map), s_(field_state()), device_(d3d_device()) {}

  int run();

 private:
  void state(D3DRENDERSTATETYPE type, uint32_t value) { device_->SetRenderState(type, value); }
  uint32_t read(D3DRENDERSTATETYPE type)
  {
    uint32_t value = 0;
    device_->GetRenderState(type, &value);
    return value;
  }
  void blend(uint32_t source, uint32_t destination)
  {
    state(D3DRS_SRCBLEND, source);
    state(D3DRS_DESTBLEND, destination);
  }
  // Samplers 0 and 1 both get the filters read from sampler 0, capped at linear and with
  // anisotropy 0; own_filters gives both the uncapped values.
  void plain_filters() { set_sampler_filters(0, 1, g_, l_, 0); }
  void own_filters() { set_sampler_filters(0, 1, d_, e_, f_); }
  bool hook(int32_t pass)
  {
    return !field_pass_hook.fn || field_pass_hook.fn(pass, s_.pass_mask, map_, field_pass_hook.context) != 0;
  }
  bool has_levels(int32_t pass) const { return field_highest_draw_level(pass) != -1; }
  void draw(int32_t pass, uint32_t mask)
  {
    field_material.pass_flags = s_.pass_mask;
    draw_field_pass(pass, kAllDrawLevels, mask, map_);
  }
  void sorted(int32_t pass, uint32_t mask)
  {
    field_material.pass_flags = s_.pass_mask;
    draw_field_pass_sorted(pass, kAllDrawLevels, mask, map_);
  }
  void save_lighting()
  {
    fog_ = read(D3DRS_FOGENABLE);
    specular_ = read(D3DRS_SPECULARENABLE);
    lighting_ = read(D3DRS_LIGHTING);
  }
  void restore_lighting()
  {
    state(D3DRS_FOGENABLE, fog_);
    state(D3DRS_SPECULARENABLE, specular_);
    state(D3DRS_LIGHTING, lighting_);
  }
  void unlit(bool fog_off)
  {
    if (fog_off) state(D3DRS_FOGENABLE, FALSE);
    state(D3DRS_SPECULARENABLE, FALSE);
    state(D3DRS_LIGHTING, FALSE);
  }
  void stencil_marking();
  bool opaque_stages(int iteration);

  CFieldMap* map_;
  field_state_t& s_;
  IDirect3DDevice9Ex* device_;
  uint32_t d_ = 0, e_ = 0, f_ = 0, g_ = 0, l_ = 0, c_ = 0;
  uint32_t fog_ = 0, specular_ = 0, lighting_ = 0;
  bool shadow_ = false;
};

void pass_run::stencil_marking()
{
  const uint32_t shade = read(D3DRS_SHADEMODE);
  state(D3DRS_SHADEMODE, D3DSHADE_FLAT);
  state(D3DRS_ZENABLE, FALSE);
  state(D3DRS_ZWRITEENABLE, FALSE);
  state(D3DRS_STENCILENABLE, TRUE);
  // The first fragment on a pixel holding 0 passes and raises it to 1; a second finds 1, fails and
  // keeps it. Overlapping subsets therefore still leave 1, the value the window test in
  // opaque_stages compares with.
  state(D3DRS_STENCILREF, 0);
  state(D3DRS_STENCILMASK, 0xFFFFFFFFu);
  state(D3DRS_STENCILWRITEMASK, 0xFFFFFFFFu);
  state(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
  state(D3DRS_STENCILPASS, D3DSTENCILOP_INCR);
  state(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP);
  state(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
  plain_filters();
  // The marking touches the stencil only: blending keeps every colour.
  state(D3DRS_ALPHABLENDENABLE, TRUE);
  blend(D3DBLEND_ZERO, D3DBLEND_ONE);
  draw(1, material_clip);
  state(D3DRS_ALPHABLENDENABLE, FALSE);
  own_filters();
  state(D3DRS_SHADEMODE, shade);
  state(D3DRS_ZENABLE, TRUE);
  state(D3DRS_ZWRITEENABLE, TRUE);
  state(D3DRS_STENCILENABLE, FALSE);
}

// Round 0 draws the normal view, round 1 fills the shadow map and round 2 draws the shadow
// receivers; without shadows only round 0 runs. False means the hook stopped the sequence.
bool pass_run::opaque_stages(int r)
{
  state(D3DRS_CULLMODE, c_);
  state(D3DRS_ALPHABLENDENABLE, FALSE);
  state(D3DRS_ALPHATESTENABLE, FALSE);
  blend(D3DBLEND_ONE, D3DBLEND_ZERO);
  if (r == 1) {
    plain_filters();
    // The shadow scene opened here stays open through round 2; run() closes it after the last
    // round.
    BeginShadowScene();
    BeginShadowMapPass();
    s_.pass_mask |= kCaster;
  } else if (r == 2) {
    BeginShadowReceivePass();
    s_.pass_mask |= kReceiver;
  }
  if (s_.features & feature_stencil_window) {
    if (r == 1) {
      draw(1, material_poket);
    } else {
      state(D3DRS_STENCILENABLE, TRUE);
      state(D3DRS_STENCILREF, 1);
      state(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
      // KEEP leaves the marks as they are, so round 2 can test against them again.
      state(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
      if (r == 2) {
        draw(1, material_poket);
      } else {
        state(D3DRS_ALPHABLENDENABLE, TRUE);
        blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
        draw(1, material_poket);
        state(D3DRS_ALPHABLENDENABLE, FALSE);
        blend(D3DBLEND_ONE, D3DBLEND_ZERO);
      }
      state(D3DRS_STENCILENABLE, FALSE);
    }
  }
  draw(1, kOpaque);
  state(D3DRS_CULLMODE, D3DCULL_NONE);
  state(D3DRS_ALPHATESTENABLE, TRUE);
  if (has_levels(4)) {
    // Round 1 switches to the plain filters and nothing here switches back, so just round 0 has to
    // change and restore them.
    if (r == 0) plain_filters();
    draw(4, kOpaque);
    if (r == 0) own_filters();
  }
  draw(7, kOpaque);
  state(D3DRS_CULLMODE, c_);
  if (!hook(1)) return false;
  if (r == 0) blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
  state(D3DRS_ALPHABLENDENABLE, TRUE);
  state(D3DRS_ALPHATESTENABLE, FALSE);
  sorted(2, kOpaque);
  state(D3DRS_CULLMODE, D3DCULL_NONE);
  if (has_levels(3)) {
    state(D3DRS_ALPHATESTENABLE, TRUE);
    if (r == 0) plain_filters();
    draw(3, kOpaque);
    if (r == 0) own_filters();
    state(D3DRS_ALPHATESTENABLE, FALSE);
  }
  if (r == 1 && (s_.features & feature_see_through)) {
    state(D3DRS_CULLMODE, c_);
    state(D3DRS_ALPHATESTENABLE, TRUE);
    sorted(9, material_trans);
    state(D3DRS_ALPHATESTENABLE, FALSE);
  }
  if (r == 1) {
    s_.pass_mask &= ~kCaster;
    EndShadowMapPass();
  } else if (r == 2) {
    s_.pass_mask &= ~kReceiver;
    EndShadowReceivePass();
  }
  return true;
}

int pass_run::run()
{
  if (!device_) return 1;
  // A mirrored view turns the triangles' winding round, so the reflection culls the opposite side.
  field_material.flip_winding = (s_.pass_mask & field_pass_reflection) != 0;
  state(D3DRS_CULLMODE, field_material.flip_winding ? D3DCULL_CW : D3DCULL_CCW);
  // 32 lies past the last pass number, 31: this call comes before the first draw. Filters and
  // culling are read after it, so what the hook sets there holds for the run.
  if (!hook(32)) return 0;
  device_->GetSamplerState(0, D3DSAMP_MINFILTER, &d_);
  device_->GetSamplerState(0, D3DSAMP_MAGFILTER, &e_);
  device_->GetSamplerState(0, D3DSAMP_MAXANISOTROPY, &f_);
  g_ = d_ > D3DTEXF_LINEAR ? uint32_t(D3DTEXF_LINEAR) : d_;
  l_ = e_ > D3DTEXF_LINEAR ? uint32_t(D3DTEXF_LINEAR) : e_;
  c_ = read(D3DRS_CULLMODE);
  state(D3DRS_ZWRITEENABLE, TRUE);
  // Equal depths have to pass so that round 2 can draw over the surfaces round 0 already wrote.
  state(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
  state(D3DRS_ALPHABLENDENABLE, FALSE);
  state(D3DRS_ALPHATESTENABLE, FALSE);
  if (s_.features & feature_stencil_mark) stencil_marking();

  // Either bit of feature_shadow is enough, but the state must own a shadow record, shadow_map
  // must be set, and the reflection and under-water runs go without.
  shadow_ =
      s_.shadow && shadow_map && (s_.features & feature_shadow) && !(s_.pass_mask & field_pass_reflection_or_water);
  if (shadow_) device_->GetLight(0, &shadow_map->light);
  const int rounds = shadow_ ? 3 : 1;
  for (int r = 0; r < rounds; ++r)
    if (!opaque_stages(r)) return 0;
  // Sets what round 0 leaves behind by itself, so pass 5 starts from the same states with or
  // without shadows.
  if (shadow_) {
    EndShadowScene();
    state(D3DRS_CULLMODE, D3DCULL_NONE);
    state(D3DRS_ALPHABLENDENABLE, TRUE);
    state(D3DRS_ALPHATESTENABLE, FALSE);
    blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
  }
  draw(5, kOpaque);
  if (!hook(5)) return 0;
  plain_filters();
  state(D3DRS_CULLMODE, D3DCULL_NONE);
  blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
  // From here on depth is tested but no longer written, so blended surfaces do not hide one
  // another.
  state(D3DRS_ZWRITEENABLE, FALSE);
  sorted(8, kOpaque);
  state(D3DRS_CULLMODE, D3DCULL_NONE);
  if (!hook(8)) return 0;
  save_lighting();
  unlit(false);
  blend(D3DBLEND_SRCALPHA, D3DBLEND_ONE);
  draw(12, kOpaque);
  if (!hook(12)) return 0;
  restore_lighting();
  state(D3DRS_CULLMODE, D3DCULL_NONE);
  state(D3DRS_ZWRITEENABLE, FALSE);
  // Multiplies the picture by the source colour: 0.25 keeps a quarter of what is there. Pass 14
  // uses the inverse, so the same 0.25 keeps three quarters.
  blend(D3DBLEND_ZERO, D3DBLEND_SRCCOLOR);
  if (has_levels(6)) draw(6, kOpaque);
  if (!hook(6)) return 0;
  unlit(true);
  blend(D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR);
  draw(14, kOpaque);
  if (!hook(14)) return 0;
  restore_lighting();
  state(D3DRS_CULLMODE, D3DCULL_NONE);
  blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
  state(D3DRS_ZWRITEENABLE, FALSE);
  // Pass 9 is split by kind: the plain subsets come here, the see-through ones after pass 11.
  sorted(9, material_plain);
  state(D3DRS_CULLMODE, D3DCULL_NONE);
  if (!hook(9)) return 0;
  if (has_levels(7)) {
    state(D3DRS_ALPHATESTENABLE, TRUE);
    // Pass 7 was already drawn among the opaque stages; the reversed test now blends in the texels
    // below the alpha reference. With a reference of 128, alpha 60 is drawn here and 200 is left
    // out. GREATEREQUAL is then set for the tests that follow.
    state(D3DRS_ALPHAFUNC, D3DCMP_LESS);
    draw(7, kOpaque);
    state(D3DRS_ALPHATESTENABLE, FALSE);
    state(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  }
  sorted(10, kOpaque);
  state(D3DRS_CULLMODE, D3DCULL_NONE);
  if (!hook(10)) return 0;
  unlit(true);
  blend(D3DBLEND_SRCALPHA, D3DBLEND_ONE);
  draw(13, kOpaque);
  if (!hook(13)) return 0;
  restore_lighting();
  blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
  sorted(11, kOpaque);
  state(D3DRS_CULLMODE, D3DCULL_NONE);
  if (!hook(11)) return 0;
  if (s_.features & feature_see_through) {
    for (int r = 0; r < (shadow_ ? 2 : 1); ++r) {
      if (r == 1) {
        BeginShadowScene();
        BeginShadowReceivePass();
        s_.pass_mask |= kReceiver;
      }
      state(D3DRS_CULLMODE, c_);
      if (r == 0) blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
      sorted(9, material_trans);
      state(D3DRS_ALPHATESTENABLE, FALSE);
      if (r == 1) {
        s_.pass_mask &= ~kReceiver;
        EndShadowReceivePass();
        EndShadowScene();
      }
    }
  }
  own_filters();
  field_material.pass_flags = s_.pass_mask;
  return 1;
}

}  // namespace

int render_field_passes(CFieldMap* map)
{
  field_material.shadow_effect = shadow_map ? shadow_map->effect : nullptr;
  if (shadow_map) field_material.shadow_strength = shadow_map->strength;
  field_material.shadow_object_matrices = &shadow_matrices;
  return pass_run(map).run();
}

void draw_field_pass_sorted(int32_t pass, int32_t level, uint32_t mask, CFieldMap* map)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device || !g_d3d_app) return;
  if (skinning_pending()) D3DObject::FinishSkinning();
  model_selection.pass = pass;
  model_selection.level = level;
  model_selection.mask = mask;
  model_selection.context = map;
  // A pass no model uses has nothing to collect: most of the sorted passes
  // of a frame are empty, and collecting walks every subset.
  if (level == kAllDrawLevels && field_highest_draw_level(pass) == -1) return;
  CModelDrawList list;
  list.matrix = g_d3d_app->view;
  const std::vector<CModel*> models = CModel::all();
  for (size_t i = 0; i < models.size(); ++i) {
    prefetch_model_ahead(models, i);
    if (models[i]->flags & CModel::FLAG_DRAWN) models[i]->Collect(&list);
  }
  // The level sort comes second and must keep equal items in order, or the far-first order within
  // a level is lost: two items of level 1 at depths 5 and 9 have to leave as 9, 5.
  sort_far_first(list.items);
  if (level == kAllDrawLevels) sort_by_draw_level(list.items);
  const D3DMesh* placed = nullptr;
  for (const CModelDrawItem& item : list.items) {
    if (item.mesh != placed) {
      if (FAILED(D3DMesh::SetWorldTransform(item.frame, item.mesh))) return;
      placed = item.mesh;
    }
    CModel* model = item.model;
    D3DMeshMaterialRecord* record = item.record;
    // Nonzero from the callback skips the subset, and with it the closing call that passes 0.
    if (model->draw_callback &&
        model->draw_callback(model, 1, record->render_pass, record->draw_level, record->mask, map, model->draw_user))
      continue;
    HRESULT drawn = S_OK;
    // A record without a draw routine, or whose routine returns false, falls back to the mesh's
    // own material and texture; an index past the texture list draws untextured.
    if (!record->draw || !record->draw(model, item.frame, item.mesh, record, map)) {
      const uint32_t i = record->material_index;
      device->SetMaterial(&item.mesh->pMaterials[i].MatD3D);
      D3DTexture* texture = i < item.mesh->textures.size() ? item.mesh->textures[i] : nullptr;
      const HRESULT set = device->SetTexture(0, texture ? texture->texture : nullptr);
      if (FAILED(set)) log_hresult("D3D_SetTexture", set);
      drawn = item.mesh->mesh()->DrawSubset(i);
    }
    // The closing call is made even when the draw failed; after it the failure ends the whole
    // pass.
    if (model->draw_callback)
      model->draw_callback(model, 0, record->render_pass, record->draw_level, record->mask, map, model->draw_user);
    if (FAILED(drawn)) return;
  }
}

void set_sampler_filters(uint32_t first, uint32_t last, uint32_t min_filter, uint32_t mag_filter, uint32_t anisotropy)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device) return;
  for (uint32_t i = first; i <= last; ++i) {
    device->SetSamplerState(i, D3DSAMP_MINFILTER, min_filter);
    device->SetSamplerState(i, D3DSAMP_MAGFILTER, mag_filter);
    device->SetSamplerState(i, D3DSAMP_MAXANISOTROPY, anisotropy);
  }
}
