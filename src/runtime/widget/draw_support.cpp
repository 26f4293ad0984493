/*
 * Supplies the drawing steps that widgets share, from final colours and points to fans sent to the
 * device. Transforms are applied on the CPU, so the vertices reach the device already in screen
 * space. Device state is changed under guards that put it back on return, and without a device the
 * fan functions do nothing.
 */
#include "runtime/widget/draw_support.h"

#include "backends/d3d_app.h"
#include "backends/graphics_defaults.h"
#include "backends/render_guards.h"
#include "foundation/numeric_helpers.h"

#include <algorithm>
#include <cmath>

namespace tobiro::widget::detail {

bool visible_colour(uint32_t c, double alpha, const draw::draw_state_t& state, uint32_t& out)
{
  const double f = alpha * state.alpha;
  if (f == 1.0) {
    out = c;
  } else {
    // The product is cut, not rounded: 255 at 0.5 becomes 127, and 1 at 0.5 becomes 0, which
    // counts as invisible. NaN is turned into 0 and the rest clamped before the conversion, which
    // would be undefined for values out of range.
    const double a = std::trunc(double(c >> 24) * f);
    const uint32_t byte = std::isnan(a) ? 0u : uint32_t(std::clamp(a, 0.0, 255.0));
    out = (c & 0x00FFFFFFu) | (byte << 24);
  }
  return (out >> 24) != 0;
}

D3DXVECTOR3 transformed(const draw::draw_state_t& state, float x, float y, bool snap)
{
  D3DXVECTOR3 p(x, y, 0.0f);
  if (state.transform && state.transform != graphic::identity_matrix()) {
    const D3DXVECTOR3 in = p;
    D3DXVec3TransformCoord(&p, &in, state.transform.get());
  }
  if (snap) {
    p.x = round_half_even(p.x);
    p.y = round_half_even(p.y);
  }
  return p;
}

void draw_plain_fan(const menu2::SPlainVertex* vertices, int count)
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (!dev) return;
  texture_guard_t texture(true);
  fvf_guard_t fvf;
  dev->SetFVF(menu2::kPlainFvf);
  // A fan of n vertices holds n - 2 triangles, so 4 corners make 2; count must be at least 3.
  dev->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, uint32_t(count - 2), vertices, sizeof(menu2::SPlainVertex));
}

void draw_textured_fan(IDirect3DBaseTexture9* texture, const menu2::STexturedVertex* vertices, int count, bool linear)
{
  IDirect3DDevice9Ex* dev = d3d_device();
  if (!dev) return;
  texture_guard_t saved(false);
  fvf_guard_t fvf;
  // Declared outside the condition so that the filter lasts until the fan is drawn.
  std::optional<CFilterGuard> filter;
  if (linear) filter.emplace(D3DTEXF_LINEAR);
  dev->SetTexture(0, texture);
  dev->SetFVF(menu2::kTexturedFvf);
  dev->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, uint32_t(count - 2), vertices, sizeof(menu2::STexturedVertex));
}

bool transform_tracker_t::update(const draw::draw_state_t& state)
{
  const draw::decomposition_t d = draw::decompose(state);
  // A failed decomposition keeps the last good values. A first call with an identity transform
  // also returns false, as it equals the defaults, so users must force their first layout
  // themselves.
  if (!d.ok) return false;
  const bool moved = d.scale.x != scale.x || d.scale.y != scale.y || d.scale.z != scale.z ||
                     d.translation.x != translation.x || d.translation.y != translation.y ||
                     d.translation.z != translation.z;
  scale = d.scale;
  translation = d.translation;
  return moved;
}

framed_area_t framed_area(const rect_t& r, const transform_tracker_t& transform)
{
  const D3DXVECTOR3& s = transform.scale;
  const D3DXVECTOR3& t = transform.translation;
  // The size is rounded apart from the position, so translation cannot change it: 10 to 110 at
  // scale 1.5, moved by 0.3, starts at 15 and is 150 wide.
  return {round_half_even(s.x * r.left + t.x), round_half_even(s.y * r.top + t.y),
          round_half_even((r.right - r.left) * s.x), round_half_even((r.bottom - r.top) * s.y)};
}

}  // namespace tobiro::widget::detail
