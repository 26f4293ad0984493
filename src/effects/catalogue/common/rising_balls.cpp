/*
 * Scatters thirty stretched balls over a disc and gives each its own rise, growth, brightening and
 * delay.
 */
#include "effects/catalogue/common/rising_balls.h"

#include <cmath>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"

namespace efEffect {

void spawn_rising_balls(const D3DXVECTOR3& position, uint32_t argb, float radius, int kind, double delay)
{
  // Only the starting alpha is lowered, rounded down: 128 becomes 76, and the colour tween brings
  // it back to 128.
  const uint32_t start_argb = with_alpha(argb, uint32_t(0.6 * double(argb >> 24)));
  for (int i = 0; i < 30; ++i) {
    const float theta = kTwoPi * effect_r();
    // Without a square root the balls gather towards the centre.
    const float rho = radius * effect_r();
    const D3DXVECTOR3 start = position + D3DXVECTOR3(rho * std::cos(theta), 0.0f, rho * std::sin(theta));
    const float z = (0.2f + 0.2f * effect_r()) * radius;
    CBillboard* ball = flash_billboard(u"ball_02", 0.7, kind, start, z, 2.0f * z, 0.0f, start_argb);
    if (ball == nullptr) continue;
    set_position_to(*ball, ease::square, start + D3DXVECTOR3(0.0f, (6.0f + 1.5f * effect_r()) * radius, 0.0f));
    set_size_to(*ball, ease::linear, 3.0f * z, 6.0f * z);
    set_colour_to(*ball, ease::linear, argb);
    set_fade(*ball, 0.1f, 0.7f);
    // The last ball starts 0.29 s after the first.
    set_delay(*ball, delay + 0.01 * i);
  }
}

}  // namespace efEffect
