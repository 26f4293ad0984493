#pragma once
// Elemental strikes in a row, a ring's triple blink and the resonance: seven
// pulses through a seven-colour palette, each a growing ring and a widening
// cone.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

// One strike of an element at a point, `delay` seconds late.
using element_strike = void (*)(const D3DXVECTOR3& position, float size, double delay);

// The strike of an element, or null for an element that has none here.
element_strike element_strike_of(int element);

// The strike at the point and, from level 2, weaker and later ones to both
// sides along x, spaced by max(4, size).
void spawn_strike_row(const D3DXVECTOR3& position, float size, int level, element_strike strike);

// The strike at the point and, from level 2, weaker ones to both sides
// along x, spaced by max(4, size), with the row's sounds. An element
// without a strike makes nothing at all.
void spawn_element_row(const D3DXVECTOR3& position, int element, float size, int level);

// The strikes of the elements, each under its own sounds.
void spawn_element_fire(const D3DXVECTOR3& position, float size, double delay);
void spawn_element_blue(const D3DXVECTOR3& position, float size, double delay);
void spawn_element_ice(const D3DXVECTOR3& position, float size, double delay);
void spawn_element_thunder(const D3DXVECTOR3& position, float size, double delay);
void spawn_element_rock(const D3DXVECTOR3& position, float size, double delay);
void spawn_element_wind(const D3DXVECTOR3& position, float size, double delay);

// Three quick flashes of a white ring and a fainter disc.
void spawn_ring_blink(const D3DXVECTOR3& position, float size);

// The resonance's impact: rings, two flashes, streaks and a lightning
// burst, 0.1 s after the delay.
void spawn_resonance_hit(const D3DXVECTOR3& position, float size, double delay);

class CResonance : public tobiro::effects::CEffect {
 public:
  CResonance(const D3DXVECTOR3& position, float size);
  bool Update(double dt) override;

  static constexpr int kPulses = 7;

  D3DXVECTOR3 position;
  float size;
  int32_t pulse = 0;

 private:
  void put_pulse();
  periodic_emission pulses_;
};

}  // namespace efEffect
