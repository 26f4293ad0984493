/*
 * Spawns one flash from a table of billboards: each row gives a part's texture, sizes, roll,
 * colour and timing, and a single loop turns the rows into tracks. A refused part is skipped and
 * the rest still appear.
 */
#include "effects/catalogue/healing_nature/magic_flash.h"

#include <cmath>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"

namespace efEffect {

float ease_hold_fade(double t)
{
  // The pieces meet at 1 on both joins. Past t = 1 the value would turn negative, so callers
  // should stay within 0 to 1.
  if (t < 0.15) return static_cast<float>(std::sqrt(t / 0.15));
  if (t < 0.6) return 1.0f;
  return static_cast<float>(1.0 - (t - 0.6) / 0.4);
}

void spawn_magic_flash(const D3DXVECTOR3& position, uint32_t argb, float size)
{
  struct part {
    const char16_t* texture;
    double lifetime;
    float from_width, from_height, to_width, to_height;  // times the size
    float roll;
    uint32_t colour;
    float fade_rise;
    double delay;
  };
  // A third of the caller's alpha: 0xC0 becomes 0x40.
  const uint32_t glow = with_alpha(argb, (argb >> 24) / 3);
  // Half the alpha over white.
  const uint32_t ring = (argb >> 1) | 0x00FFFFFFu;
  const part parts[] = {
      {u"cross_01", 1.0, 0.0f, 0.0f, 1.2f, 1.2f, 0.25f * kPi, argb, 0.1f, 0.0},
      {u"shine_00", 1.0, 0.0f, 0.0f, 0.3f, 1.0f, 0.25f * kPi, argb, 0.1f, 0.0},
      {u"shine_00", 1.0, 0.0f, 0.0f, 0.3f, 1.0f, -0.25f * kPi, argb, 0.1f, 0.0},
      {u"circle_01", 1.0, 0.2f, 0.2f, 0.3f, 0.3f, 0.0f, glow, 0.1f, 0.0},
      {u"ring00", 0.9, 0.8f, 0.8f, 0.9f, 0.9f, 0.0f, ring, 0.3f, 0.05},
  };
  for (const part& p : parts) {
    CBillboard* b = flash_billboard(p.texture, p.lifetime, kWorldLayer, position, p.from_width * size,
                                    p.from_height * size, p.roll, p.colour);
    if (b == nullptr) continue;
    // The ease ends at 0, so parts return to their starting size: the ring goes from 0.8 to 0.9
    // and back.
    set_size_to(*b, ease_hold_fade, p.to_width * size, p.to_height * size);
    set_fade(*b, p.fade_rise, 0.6f);
    b->depth_test = 0;
    set_delay(*b, p.delay);
  }
  play_se(u"ef906", 100, 0.0);
}

}  // namespace efEffect
