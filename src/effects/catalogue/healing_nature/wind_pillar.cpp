/*
 * Builds the whole pillar in one call and keeps no controller: the delay given to a piece decides
 * when it shows. Rings and crosses get delays that grow with their height, which makes still
 * pieces read as a rising column. The two cures are set apart by their clocks instead.
 */
#include "effects/catalogue/healing_nature/wind_pillar.h"

#include <cmath>

#include "effects/catalogue/auras_marks/cure_bad_status.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "foundation/random.h"

namespace efEffect {

namespace {

void put_wind_rings(const D3DXVECTOR3& p, float s)
{
  for (int c = 0; c < 100; ++c) {
    // One fraction sets both height and delay: step 50 lies 6 units up and shows at 0.5 s, with
    // its second ring at 0.8 s.
    const double f = c / 100.0;
    const float r0 = (4.0f + 2.0f * effect_r()) * s;
    const D3DXVECTOR3 at(p.x, p.y + 12.0f * float(f), p.z);
    for (int i = 0; i < 2; ++i) {
      CBillboard* ring = flash_billboard(u"wind_00", 0.5, 2, at, r0, r0, effect_r() * kTwoPi, 0x3CFFFFFFu);
      const float rate = 0.5f + 0.5f * effect_r();
      const float sign = (effect_u32() & 1u) != 0 ? 1.0f : -1.0f;
      // Rate and sign are drawn before this test, so a failed ring uses up as many random numbers
      // as a built one.
      if (ring == nullptr) continue;
      set_size_to(*ring, ease::sqrt, 4.0f * r0, 4.0f * r0);
      set_spin(*ring, sign * rate);
      set_fade(*ring, 0.2f, 0.6f);
      ring->depth_test = 1;
      set_delay(*ring, f + 0.3 * i);
    }
  }
}

void put_spark_streams(const D3DXVECTOR3& p)
{
  for (int k = 0; k < 30; ++k) {
    const double base = 0.05 * k;
    const float phi0 = effect_r() * kTwoPi;
    const float radius = (0.8f + 0.40000004f * effect_r()) * 11.0f;
    for (int g = 0; g < 50; ++g) {
      const double tau = base + 0.007 * g;
      // The factor is three pi, one and a half turns for a full 1.7 s. A stream spans 0.147 s of
      // that, so its last cross sits about 0.82 radians past its first.
      const float alpha = float(0.003 * g / 1.7) * 9.424778f + phi0;
      const float y = p.y + 12.0f * float(tau / 1.7);
      // Throws the cross to one of two opposite sides, so a stream climbs as two facing strands.
      const float side = random_int(0, 2147483647) % 2 != 0 ? 1.0f : -1.0f;
      const D3DXVECTOR3 at(p.x + side * radius * std::cos(alpha), y, p.z + side * radius * std::sin(alpha));
      const double life = (0.5 + 0.3 * effect_r()) * 2.0;
      const float z = (0.4f + 0.6f * effect_r()) * 0.6f;
      const float roll = effect_r() * kTwoPi;
      CBillboard* spark = flash_billboard(u"cross_00", life, kWorldLayer, at, z, z, roll, 0xC86464C8u);
      if (spark == nullptr) continue;
      set_position_to(*spark, ease::square, at - D3DXVECTOR3(0.0f, 1.0f + effect_r(), 0.0f));
      const float sign = (effect_u32() & 1u) != 0 ? -1.0f : 1.0f;
      set_roll_to(*spark, ease::linear, roll + sign * (kTwoPi - kPi * effect_r()));
      spark->opacity.callback = tween_float;
      spark->opacity.ease = ease_pulse5;
      // Integer arithmetic: 128..254 scaled by 200/255 gives 100..199, so the value lies between
      // about 0.39 and 0.78.
      spark->opacity.p1[0] = float((128u + effect_u32() % 127u) * 200u / 255u) / 255.0f;
      spark->depth_test = 1;
      spark->time_scale = 1.5;
      set_delay(*spark, tau);
    }
  }
}

}  // namespace

void spawn_wind_pillar(const D3DXVECTOR3& position, float size)
{
  put_wind_rings(position, size);
  put_spark_streams(position);
  for (int i = 0; i < 2; ++i) {
    auto* cure = new efEffect::CCureBadStatus(position + D3DXVECTOR3(0.0f, 3.6f * float(i), 0.0f), 2.0f * size,
                                              0x78FFFFFFu, 16.0f * size);
    // A negative clock holds the second, higher cure back by half a second.
    cure->time = -0.5 * i;
  }
  play_all({u"ef048", u"ef071", u"ef075", u"ef121"});
  play_se(u"ef108", 100, 0.3);
  play_se(u"ef112", 100, 0.3);
}

}  // namespace efEffect
