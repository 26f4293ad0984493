#pragma once
// Auras that go with a character while it chants or chains an action: the
// chant aura draws rays of light inwards and spreads a ring every 0.2 s; the
// combo aura, for about 0.4 s, sends streaks up around the character while
// ground rings pulse and light cylinders collapse onto the ground.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"
#include "effects/effect_spawn_param.h"

namespace efEffect {

class CAria : public tobiro::effects::CEffect {
 public:
  // Rays in the RGB of `a` (long) and `b`, `c` (short) for `lifetime`
  // seconds, the centre set back by 1 on z; plays its chant sound.
  CAria(const D3DXVECTOR3& position, uint32_t a, uint32_t b, uint32_t c, double lifetime, float size);
  void SetPosition(const D3DXVECTOR3& p) override { position = p; }
  void SetScale(float f) override { scale = f; }
  // The opacity 0..255 of every later ray and ring; 0 hides them without
  // ending the aura.
  void SetAlpha(int a) override;
  // Whether it spreads rings; answers the new setting.
  bool SetActive(int on, int) override { return pulsing = on != 0; }
  bool Update(double dt) override;

  double lifetime;
  D3DXVECTOR3 position;
  float radius;
  float scale = 1.0f;
  uint32_t colour_a, colour_b, colour_c;  // RGB
  int32_t alpha = 255;
  bool pulsing = true;

 private:
  void put_ring();
  void put_ray(uint32_t rgb, float length_base, float width_base);
  periodic_emission rings_;
  periodic_emission rays_;
};

// The chant aura in the colours of `type` (1..7; any other is white).
CAria* make_aria(const D3DXVECTOR3& position, int type, float size, double lifetime);
// make_aria with the type in the request's first value, its scale as the
// size and its second value as the lifetime (1.2 s when 0).
CAria* spawn_aria_by_type(const tobiro::effects::EffectSpawnParam& block);

class CCombo : public tobiro::effects::CEffect {
 public:
  // `kind` is the layer of everything it makes.
  CCombo(const D3DXVECTOR3& position, uint32_t colour1, uint32_t colour2, bool sound, int kind, float size);
  bool Update(double dt) override;

  static constexpr int kPulses = 4;
  static constexpr int kWidePulses = 3;

  double period = 0.35;
  D3DXVECTOR3 centre;
  float size;
  uint32_t colour1, colour2;
  int32_t kind;
  int32_t pulses = 0;
  int32_t wide_pulses = 0;
  bool sound;
  bool started = false;

 private:
  void put_streak();
  void put_pulse();
  void put_wide_pulse();
  periodic_emission streaks_;
  periodic_emission pulses_;
  periodic_emission wide_pulses_;
};

}  // namespace efEffect
