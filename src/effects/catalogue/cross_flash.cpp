/*
 * Layers two pulsing billboards, a star and a fainter ring, through one helper that sets the
 * tween, fade and delay.
 */
#include "effects/catalogue/cross_flash.h"

#include "effects/catalogue/effect_anatomy.h"

namespace {

void pulse(const D3DXVECTOR3& position, uint32_t argb, double lifetime, float start, float size, float roll,
           double delay, const char16_t* texture)
{
  BillboardParam param;
  make_billboard_param(param, position, start, start, argb, uv_rect_t{}, roll);
  CBillboard* b = emit_billboard(new CBillboard(lifetime, param, kWorldLayer), texture);
  if (b == nullptr) return;
  // The sine_half curve brings the size back to where it started, so one tween covers both
  // swelling and shrinking.
  b->size.callback = tween_float2;
  b->size.ease = ease_fn(ease::sine_half);
  b->size.p1[0] = b->size.p1[1] = size;
  set_fade(*b, 0.1f, 0.6f);
  b->depth_test = 0;
  set_delay(*b, delay);
}

}  // namespace

void spawn_cross_flash(const D3DXVECTOR3& position, uint32_t argb, double lifetime, float size, float roll,
                       double delay)
{
  pulse(position, argb, lifetime, 0.0f, size, roll, delay, u"cross_01");
  // Only the alpha byte is divided: 0xC0 becomes 0x40.
  pulse(position, with_alpha(argb, (argb >> 24) / 3u), lifetime, 0.3f * size, 0.4f * size, 0.0f, delay, u"circle_01");
}
