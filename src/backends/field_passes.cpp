/*
 * Walks the model list for a time step or a draw pass, working on a copy of it. An update finishes
 * queued skinning once its outermost call is through, then recomputes the draw levels that a later
 * kAllDrawLevels pass counts up to.
 */
#include "backends/field_passes.h"

#include <algorithm>

#include "backends/skinning_pool.h"

void field_update(double step, void* context)
{
  ++field_update_depth;
  field_clock += step;
  // The list may change while a callback runs: walk a snapshot.
  const std::vector<CModel*> models = CModel::all();
  for (size_t i = 0; i < models.size(); ++i) {
    prefetch_model_ahead(models, i);
    if (models[i]->flags & CModel::FLAG_UPDATED) models[i]->Update(step, context);
  }
  if (--field_update_depth == 0 && skinning_pending()) D3DObject::FinishSkinning();
  refresh_model_draw_levels();
}

HRESULT draw_field_pass(int32_t pass, int32_t level, uint32_t mask, void* context)
{
  if (skinning_pending()) D3DObject::FinishSkinning();
  const std::vector<CModel*> models = CModel::all();
  HRESULT result = S_OK;
  const auto draw_level = [&](int32_t l) {
    for (size_t i = 0; i < models.size(); ++i) {
      prefetch_model_ahead(models, i);
      CModel* model = models[i];
      if (!(model->flags & CModel::FLAG_DRAWN)) continue;
      const HRESULT hr = model->Draw(pass, l, mask, context);
      // The walk goes on past a failing model; the caller gets the last failure.
      if (FAILED(hr)) result = hr;
    }
  };
  if (level != kAllDrawLevels) {
    draw_level(level);
    return result;
  }
  // A highest level of 2 walks the list three times, so level 0 of every model comes before level
  // 1 of another; -1 draws nothing.
  for (int32_t l = 0; l <= field_highest_draw_level(pass); ++l) draw_level(l);
  return result;
}
