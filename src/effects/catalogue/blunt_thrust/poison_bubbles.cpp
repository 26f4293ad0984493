/*
 * Sprays rounds of sprite-animated bubbles from one point for a fixed time. The constructor plays
 * the sounds and works out the turn matrix once; Update then puts ten bubbles for each round due.
 * A direction changed later would also need a new turn, as put_bubble uses both.
 */
#include "effects/catalogue/blunt_thrust/poison_bubbles.h"

#include <algorithm>
#include <cmath>

#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"

namespace efEffect {
namespace {

constexpr double kRoundPeriod = 0.1;
constexpr double kSprayTime = 1.0;
constexpr double kBubbleLife = 0.7;

}  // namespace

CBubblePoison::CBubblePoison(const D3DXVECTOR3& position_, const D3DXVECTOR3& direction_, uint32_t argb, float spread_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      direction(direction_),
      spread(spread_),
      colour(argb),
      turn(turn_up_onto(direction_))
{
  play_all({u"ef807z", u"ef703", u"ef061"});
}

bool CBubblePoison::Update(double dt)
{
  for (int n = rounds_.due(time, dt, kRoundPeriod, kNoEnd); n > 0; --n)
    for (int i = 0; i < 10; ++i) put_bubble();
  // Bubbles are billboards of their own with a 0.7 s life, so the last ones can be seen after the
  // spray stops.
  return time < kSprayTime;
}

void CBubblePoison::put_bubble()
{
  const sprite_animation_t animation = sprite_sheet(2, kBubbleLife, 2, 2, 4, ease::linear);
  const float half = 0.6f + 0.4f * effect_r();
  BillboardParam param;
  make_billboard_param(param, position, half, half, colour, uv_rect_t{}, 0.0f);
  CBillboard* bubble = emit_billboard(new CBBSprite(kBubbleLife, param, 2, animation), u"bubble_00");
  const float phi = kTwoPi * effect_r();
  const D3DXVECTOR3 flat(std::cos(phi), 0.0f, std::sin(phi));
  D3DXVECTOR3 across;
  // The turn carries the flat circle into the plane across the direction, so the offset widens the
  // cone evenly on all sides.
  D3DXVec3TransformCoord(&across, &flat, &turn);
  const float reach = (0.8f + 0.4f * effect_r()) * spread;
  const float lean = 0.6f * effect_r();
  if (bubble == nullptr) return;
  // With a unit direction, a lean of 0.6 opens the cone to about 31 degrees, and a spread of 5
  // gives a reach of 4 to 6.
  set_position_to(*bubble, ease::sqrt, position + (direction + across * lean) * reach);
  set_fade(*bubble, 0.1f, 0.7f);
}

}  // namespace efEffect
