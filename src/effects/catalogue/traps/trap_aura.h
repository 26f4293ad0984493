#pragma once
// The aura over a visible trap, the talisman seals slapped onto a point and
// the capture ring of two spinning ring emitters and falling sparks.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"
#include "effects/effect_models.h"

namespace efEffect {

// The streams' boundaries, counted so that a long step emits one element
// per boundary it passes.
struct trap_aura_streams {
  periodic_emission shades, rings, glows, sparks, crosses;
};

// Held by its requester, which feeds it position, size, colour and alpha
// and advances its time; alpha 0 silences it without ending it. Made
// outside the effect table.
class CTrap : public tobiro::effects::CEffect {
 public:
  CTrap(const D3DXVECTOR3& position, uint32_t colour, bool crosses, float size);
  ~CTrap() override;
  void SetPosition(const D3DXVECTOR3& p) override { position = p; }
  void SetScale(float s) override { size = s; }
  void SetParam(int argb) override { colour = uint32_t(argb); }
  void SetAlpha(int a) override { alpha = a; }
  bool Update(double dt) override;

  tobiro::effects::EffectResources resources;
  D3DXVECTOR3 position;
  float size;
  uint32_t colour;
  int32_t alpha = 255;
  int32_t kind = 5;
  bool crosses;
  bool tall_sparks = false;

 private:
  trap_aura_streams streams_;
};

// One update's emission of a trap aura over (time - dt, time].
void emit_trap_aura(trap_aura_streams& streams, const D3DXVECTOR3& position, int alpha, int kind, bool crosses,
                    bool tall, double time, double dt, uint32_t colour, float size);

// Talisman cards of the colour index falling onto the point; sealed ones
// stick and glow, others drop away. The time the follow-up begins.
double spawn_talisman_seal(const D3DXVECTOR3& position, int colour_index, float size, bool sealed, double delay);

// Spinning rings raised over the position for `duration` seconds.
class CHokaku : public tobiro::effects::CEffect {
 public:
  CHokaku(const D3DXVECTOR3& position, uint32_t colour, float spin_rate, double duration, float size);
  bool Update(double dt) override;

  double duration;
  D3DXVECTOR3 position;
  float size;
  uint32_t colour;
  float spin_rate;  // radians per second

 private:
  periodic_emission rings_;
};

// Sixty pairs of falling sparks and converging streaks, 0.01 s apart.
void spawn_capture_sparks(const D3DXVECTOR3& position, uint32_t colour, float size, double delay);

}  // namespace efEffect
