/*
 * Turns world points into a ribbon of screen vertices. project_strip comes first, since the fog
 * colour and the vertex pairs are computed from its points; draw_strip then takes the finished
 * pairs in line order.
 */
#include "effects/screen_strip.h"

#include <cmath>

#include "backends/d3d_app.h"
#include "effects/effect_view.h"

namespace tobiro::effects {

uint64_t strip_draw_calls = 0;

void project_strip(const D3DXVECTOR3* points, int count, strip_point_t* out)
{
  const CEffectView& view = effect_view;
  for (int i = 0; i < count; ++i) {
    const clip_point_t c = project(points[i]);
    strip_point_t& p = out[i];
    // A w of 0 gives rhw 0 instead of a division by zero, and the point is marked behind.
    p.rhw = c.w != 0.0f ? 1.0f / c.w : 0.0f;
    p.behind = c.z < 0.0f || c.w == 0.0f;
    p.x = (c.x * p.rhw + view.offset_x) * view.half_width;
    p.y = (view.offset_y - c.y * p.rhw) * view.half_height;
    p.z = c.z * p.rhw;
    p.w = c.w;
  }
}

// With a 1920 pixel wide back buffer, q = 1 and a half width of 0.1 this gives 96; a point with
// rhw 0.1 is then 9.6 pixels to each side.
float strip_pixel_scale(float half_width)
{
  if (g_d3d_app == nullptr) return 0.0f;
  const D3DXMATRIX& p = g_d3d_app->projection;
  // The projected x over w of the point (1, 1, 1 / P34): for a plain
  // perspective projection the horizontal scale P11. Without perspective
  // there is no depth to scale by.
  if (p._34 == 0.0f) return 0.0f;
  const float q = (p._11 + p._21 + p._31 / p._34 + p._41) / (p._14 + p._24 + 1.0f + p._44);
  return 0.5f * float(g_d3d_app->present.BackBufferWidth) * q * half_width;
}

uint32_t strip_specular(const strip_point_t& p)
{
  const CEffectView& view = effect_view;
  return view.fog.enabled ? fog_vertex_factor(view.fog, p.w, 0) : 0;
}

void write_strip_pair(billboard_vertex_t* out, const strip_point_t& p, const strip_point_t& before,
                      const strip_point_t& after, float half, uint32_t colour, uint32_t specular, float u_min,
                      float u_max, float v)
{
  float dx = after.x - before.x, dy = after.y - before.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Coincident neighbours give no direction: both vertices on the point.
  if (length > 0.0f && std::isfinite(length)) {
    dx /= length;
    dy /= length;
  } else {
    dx = dy = 0.0f;
  }
  // The offset is the direction turned by 90 degrees: for a line running right, (1, 0), the first
  // vertex lies half below the point and the second half above.
  out[0] = {p.x - dy * half, p.y + dx * half, p.z, p.rhw, colour, specular, u_min, v};
  out[1] = {p.x + dy * half, p.y - dx * half, p.z, p.rhw, colour, specular, u_max, v};
}

void draw_strip(const billboard_vertex_t* vertices, int pairs)
{
  if (pairs < 2) return;
  ++strip_draw_calls;
  // Each pair after the first adds two triangles, so 3 pairs give 4.
  if (IDirect3DDevice9Ex* device = d3d_device())
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, UINT(2 * pairs - 2), vertices, kBillboardStride);
}

}  // namespace tobiro::effects
