#pragma once
// One frame of a field scene: the targets and effects the field maps and
// the settings ask for, the mirrored view into the reflection target, the
// view under water, the background, the field passes and the glare.
#include <cstdint>
#include <vector>

#include "platform/win_types.h"

class CFieldMap;
class D3DTexture;
struct SFieldSetting;

// The side the field's square targets derive from: the smallest power of
// two of at least 256 and at least the smaller side of the back buffer.
uint32_t field_target_side(uint32_t width, uint32_t height);

struct field_target_sizes_t {
  uint32_t reflection, under_water, glare, shadow;
};
field_target_sizes_t field_target_sizes(uint32_t width, uint32_t height, int32_t reflect_level, int32_t reduce);

// One draw of the glare target: where it goes and in which grey.
struct glare_draw_t {
  float rect[4];  // left, top, right, bottom
  uint32_t colour;
};
// The glare draws over a rectangle for `directions` directions of `steps`
// steps, grown by `spread` of the back buffer (width, height) and in
// `intensity` shared among the draws.
std::vector<glare_draw_t> glare_draws(int32_t directions, int32_t steps, float spread, float intensity,
                                      const float rect[4], float width, float height);

// Makes or drops the targets and effects the settings and features ask for.
void prepare_field_targets(const SFieldSetting& settings);
// Draws the frame into `target` (null: the render target current on entry)
// within `viewport` (null: the whole target). Null settings: the last given;
// null map: the first field map.
int render_field_scene(D3DTexture* target, const SFieldSetting* settings, const RECT* viewport, CFieldMap* map);
// The ground plane of background mode 3 under the horizon, in `colour`.
void draw_ground_plane(const RECT& rect, const SFieldSetting& settings, uint32_t colour, CFieldMap* map);
