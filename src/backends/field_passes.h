#pragma once
// What a field map does with the registered models: the shared update on
// the field clock and the draw passes.
#include <cstdint>

#include "backends/field_model.h"

// Raises the field-update depth, steps the clock, updates every model with
// FLAG_UPDATED, lowers the depth (finishing queued skinning when outermost),
// then refreshes the draw levels.
void field_update(double step, void* context);
// Draws every model with FLAG_DRAWN; for kAllDrawLevels level by level up to
// the pass's highest level over all models.
HRESULT draw_field_pass(int32_t pass, int32_t level, uint32_t mask, void* context);
