#include "backends/field_passes.h"

#include <algorithm>

#include "backends/skinning_pool.h"

double field_clock = 0.0;
bool model_draw_levels_suspended = false;

namespace {

// Without material definitions every material stays in pass 1 and meets
// every mask.
HRESULT plain_material(CModel*, D3DObjectFrame*, D3DMesh*, D3DMeshMaterialRecord* record, void*) {
  record->mask = ~0u;
  return S_OK;
}

int32_t highest_levels[kModelRenderPasses] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                              -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

}  // namespace

CModelMaterialCallback field_material_callback = &plain_material;

void field_update(double step, void* context) {
  ++field_update_depth;
  field_clock += step;
  // The list may change while a callback runs: walk a snapshot.
  const std::vector<CModel*> models = CModel::all();
  for (CModel* model : models)
    if (model->flags & CModel::FLAG_UPDATED) model->Update(step, context);
  if (--field_update_depth == 0 && skinning_pending()) D3DObject::FinishSkinning();
  refresh_model_draw_levels();
}

void refresh_model_draw_levels() {
  if (model_draw_levels_suspended) return;
  std::fill(std::begin(highest_levels), std::end(highest_levels), -1);
  for (CModel* model : CModel::all()) {
    CModelBounds* b = model->bounds();
    if (!b) continue;
    std::fill(std::begin(b->highest_level), std::end(b->highest_level), -1);
    model->UpdateDrawLevels(model->object->root);
    for (int32_t pass = 0; pass < kModelRenderPasses; ++pass)
      highest_levels[pass] = std::max(highest_levels[pass], b->highest_level[pass]);
  }
}

int32_t field_highest_draw_level(int32_t pass) {
  return pass >= 0 && pass < kModelRenderPasses ? highest_levels[pass] : -1;
}

HRESULT field_draw_pass(int32_t pass, int32_t level, uint32_t mask, void* context) {
  if (skinning_pending()) D3DObject::FinishSkinning();
  const std::vector<CModel*> models = CModel::all();
  HRESULT result = S_OK;
  const auto draw_level = [&](int32_t l) {
    for (CModel* model : models) {
      if (!(model->flags & CModel::FLAG_DRAWN)) continue;
      const HRESULT hr = model->Draw(pass, l, mask, context);
      if (FAILED(hr)) result = hr;
    }
  };
  if (level != kAllDrawLevels) {
    draw_level(level);
    return result;
  }
  for (int32_t l = 0; l <= field_highest_draw_level(pass); ++l) draw_level(l);
  return result;
}
