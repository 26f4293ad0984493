#pragma once
// Strips of even pixel width through world points, as lightning bolts and
// beam trails draw them: every point is projected through the effect view
// and gives two pre-transformed vertices across the line's screen direction,
// so the strip keeps its width in pixels at any angle.
#include <cstdint>

#include "effects/billboard.h"

namespace tobiro::effects {

struct strip_point_t {
  float x = 0.0f, y = 0.0f, z = 0.0f, rhw = 0.0f;
  float w = 0.0f;       // the depth fog is computed from
  bool behind = false;  // at or behind the camera: not drawn
};

// Projects `count` points through the effect view into screen points.
void project_strip(const D3DXVECTOR3* points, int count, strip_point_t* out);

// Half the strip's width in pixels at depth 1 for a world half width:
// times a point's rhw it gives that point's half width on the screen.
float strip_pixel_scale(float half_width);

// The fog factor of the point's depth as a specular colour (0 without fog).
uint32_t strip_specular(const strip_point_t& p);

// Writes the point's two vertices, `half` pixels to each side of the unit
// screen direction from `before` to `after`.
void write_strip_pair(billboard_vertex_t* out, const strip_point_t& p, const strip_point_t& before,
                      const strip_point_t& after, float half, uint32_t colour, uint32_t specular, float u_min,
                      float u_max, float v);

// Draws `pairs` vertex pairs as one triangle strip; fewer than 2 draw
// nothing.
void draw_strip(const billboard_vertex_t* vertices, int pairs);

// Strips drawn, for tests and the benchmark to count by.
extern uint64_t strip_draw_calls;

}  // namespace tobiro::effects
