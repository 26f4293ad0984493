/*
 * Emits short-lived quads on fixed periods for as long as the controller is held. The controller
 * keeps no pointer to what it emits, so quads already out finish their own fades after it ends.
 * The look of the emblem comes from many faint copies overlapping, while rings, streaks and motes
 * flip a toggle to alternate between a stronger and a weaker look.
 */
#include "effects/catalogue/healing_nature/yinyang.h"

#include <cmath>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

constexpr uint32_t kGrey = 0x808080u;
const D3DXVECTOR3 kUp(0.0f, 1.0f, 0.0f);

CBillboard* put_quad(const char16_t* texture, const D3DXVECTOR3& at, double lifetime, float width, float height,
                     float roll, uint32_t argb, int kind)
{
  BillboardParam param;
  make_billboard_param(param, at, width, height, argb, uv_rect_t{}, roll);
  return emit_billboard(new CPrimitive(lifetime, param, kind, kUp, false), texture);
}

}  // namespace

CYinyang::CYinyang(const D3DXVECTOR3& position_, float scale_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), position(position_), scale(scale_)
{
}

bool CYinyang::Update(double)
{
  // Tested before anything is emitted, so the last update adds nothing; a ring put just before it
  // still lasts its 2.4 s.
  if (let_go) return false;
  step_.advance(time);
  const int emblems = step_.ticks(0.03);
  // Gives each copy its own due time, so a long update that owes several still spaces their rolls
  // evenly, 0.015 radians apart.
  for (int i = 0; i < emblems; ++i) put_emblem(step_.from() + 0.03 * i);
  for (int n = step_.ticks(0.7); n > 0; --n) put_ring();
  for (int n = step_.ticks(0.05); n > 0; --n) put_streak();
  for (int n = step_.ticks(0.05); n > 0; --n) put_mote();
  return true;
}

void CYinyang::put_emblem(double at)
{
  const float roll = 0.5f * float(at);  // half a radian a second
  // A copy lasts 0.5 s and a new one comes every 0.03 s, so about sixteen overlap. That is why a
  // single copy can be as faint as alpha 36.
  CBillboard* emblem = put_quad(u"yinyang", position, 0.5, 0.9f * scale, 0.9f * scale, roll, 0x24FFFFFFu, 2);
  if (emblem == nullptr) return;
  set_roll_to(*emblem, ease::linear, roll + 0.1f);
  set_fade(*emblem, 0.3f, 0.7f);
}

void CYinyang::put_ring()
{
  const uint32_t alpha = ring_toggle == 0 ? 224u : 112u;
  const int kind = ring_toggle == 0 ? 6 : kWorldLayer;
  // Flipped before the quad is made, so a failed ring does not hold up the alternation.
  ring_toggle ^= 1u;
  CBillboard* ring = put_quad(u"circle_04", position, 2.4, 0.8f * scale, 0.8f * scale, 0.0f, alpha << 24 | kGrey, kind);
  if (ring == nullptr) return;
  set_size_to(*ring, ease::sqrt, 1.2f * scale, 1.2f * scale);
  set_fade(*ring, 0.1f, 0.7f);
}

void CYinyang::put_streak()
{
  const uint32_t alpha = streak_toggle == 0 ? 240u : 96u;
  const int kind = streak_toggle == 0 ? 6 : kWorldLayer;
  streak_toggle ^= 1u;
  const float size = (0.2f + 0.2f * effect_r()) * scale;
  const float r = (0.9f + 0.1f * effect_r()) * 0.9f * scale;
  const float a = kTwoPi * effect_r();
  const D3DXVECTOR3 start = position + D3DXVECTOR3(r * std::cos(a), 0.0f, r * std::sin(a));
  // The end lies an eighth farther out than the start and 0.9 to 1.35 scales higher. That height
  // keeps the difference from being zero for a nonzero scale, so it can be normalised into the
  // streak's axis.
  const D3DXVECTOR3 end = position + D3DXVECTOR3(1.125f * r * std::cos(a), (1.8f + 0.9f * effect_r()) * scale / 2.0f,
                                                 1.125f * r * std::sin(a));
  D3DXVECTOR3 axis = end - start;
  D3DXVec3Normalize(&axis, &axis);
  BillboardParam param;
  make_billboard_param(param, start, 0.1f * size, 2.0f * size, alpha << 24 | kGrey, uv_rect_t{}, 0.0f);
  auto* streak = new CPrimitive(1.2, param, kind, axis, true);
  streak->face_camera = true;
  if (emit_billboard(streak, u"ball_03") == nullptr) return;
  set_position_to(*streak, ease::linear, end);
  set_fade(*streak, 0.2f, 0.8f);
}

void CYinyang::put_mote()
{
  const bool first = mote_toggle == 0;
  mote_toggle ^= 1u;
  const uint32_t alpha = first ? 90u : 60u;
  const float a = kTwoPi * effect_r();
  // The distance is drawn evenly along the radius, not over the disc, so motes crowd toward the
  // centre.
  const float reach = effect_r() * scale;
  const D3DXVECTOR3 at = position + D3DXVECTOR3(reach * std::cos(a), 0.0f, reach * std::sin(a));
  const float size = (0.2f + 0.2f * effect_r()) * scale;
  BillboardParam param;
  make_billboard_param(param, at, size, 2.0f * size, alpha << 24 | kGrey, uv_rect_t{}, 0.0f);
  CBillboard* mote =
      emit_billboard(new CBillboard(1.4, param, first ? 6 : kWorldLayer), first ? u"ball_03" : u"ball_02");
  if (mote == nullptr) return;
  set_position_to(*mote, ease::linear, at + D3DXVECTOR3(0.0f, (2.0f + 0.5f * effect_r()) * scale, 0.0f));
  set_fade(*mote, 0.1f, 0.7f);
}

}  // namespace efEffect
