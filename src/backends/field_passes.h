#pragma once
// What a field map does with the registered models: the shared update on
// the field clock, the draw levels per render pass, the material callback
// the models prepare their records with, and the draw passes.
#include <cstdint>

#include "backends/field_model.h"

// Seconds the field updates have stepped.
extern double field_clock;
// Called by CModel::Load for every material with faces. The default keeps
// render pass 1, level 0 and no callbacks, and lets every mask meet it.
extern CModelMaterialCallback field_material_callback;
// While set, refresh_model_draw_levels does nothing.
extern bool model_draw_levels_suspended;

// Raises the field-update depth, steps the clock, updates every model with
// FLAG_UPDATED, lowers the depth (finishing queued skinning when outermost),
// then refreshes the draw levels.
void field_update(double step, void* context);
void refresh_model_draw_levels();
// The highest draw level of the pass over all models, -1 when none.
int32_t field_highest_draw_level(int32_t pass);
// Draws every model with FLAG_DRAWN; for kAllDrawLevels level by level up to
// the pass's highest level over all models.
HRESULT field_draw_pass(int32_t pass, int32_t level, uint32_t mask, void* context);
