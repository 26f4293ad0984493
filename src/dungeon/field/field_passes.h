#pragma once
// The field's numbered passes in their fixed order. Every subset of a field
// model sits in one pass (0..31) at a draw level and carries a kind mask; a
// pass draw takes the subsets of a pass whose kind meets the mask, level by
// level. The sequence runs once for the reflection, once for the view under
// water and once for the main view of each frame, the pass mask of the field
// state telling which, and calls the scene's pass hook after certain passes.
#include <cstdint>

class CFieldMap;

// 1 when every stage ran, 0 when the pass hook stopped the sequence.
int render_field_passes(CFieldMap* map);
// The subsets of the pass drawn back to front: level by level, the farthest
// first within a level.
void draw_field_pass_sorted(int32_t pass, int32_t level, uint32_t mask, CFieldMap* map);
// Minification, magnification and anisotropy of samplers first..last.
void set_sampler_filters(uint32_t first, uint32_t last, uint32_t min_filter, uint32_t mag_filter, uint32_t anisotropy);
