#pragma once
// Two bombs that lie glowing on the ground for a fuse and then burst, with
// everything the burst sets off. The fire bomb bursts into a ring of flames,
// each of which throws a burning meteor when it burns out; the meteors blow
// up where they land. The ice bomb bursts into flames of its own colour and
// raises seven ice crystals one after another.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace tobiro::effects {
class CEffectBeam;
}  // namespace tobiro::effects

namespace efEffect {

class CLimeBomb : public tobiro::effects::CEffect {
 public:
  // The glowing ring closes in at once; the burst comes at 0.3 of the fuse.
  CLimeBomb(const D3DXVECTOR3& position, float size, double fuse);
  bool Update(double dt) override;

  double fuse;
  D3DXVECTOR3 position;
  float size;
};

class CLimeBombFire : public tobiro::effects::CEffect {
 public:
  // Without `no_trail` it leaves rising flame puffs while it burns; at its
  // end it throws a meteor that falls from above when `no_trail` is set and
  // that is heard when `loud` is.
  CLimeBombFire(double lifetime, const D3DXVECTOR3& position, float size, bool no_trail, bool loud);
  bool Update(double dt) override;

  double lifetime;
  D3DXVECTOR3 position;
  float size;
  bool no_trail;
  bool loud;

 private:
  periodic_emission trail_;
};

class CLimeBombMeteo : public tobiro::effects::CEffect {
 public:
  // Lands at `position` after `fall_time`: from `height` above it when
  // `from_above` is set (falling in the second half only), else rising from
  // it and falling back. Its trail beam is an effect of its own.
  CLimeBombMeteo(const D3DXVECTOR3& position, float height, bool from_above, bool loud, double fall_time, float size);
  bool Update(double dt) override;

  static constexpr double kLinger = 0.6;

  double fall_time;
  double linger = kLinger;
  D3DXVECTOR3 position;
  float size;
  float height;
  bool from_above;
  bool loud;
  tobiro::effects::CEffectBeam* trail;

 private:
  void land();

  periodic_emission sparks_;
};

class CSheenaBomb : public tobiro::effects::CEffect {
 public:
  // Three rings slide into the centre at once; the burst comes at 0.3 of the
  // fuse.
  CSheenaBomb(const D3DXVECTOR3& position, float size, double fuse);
  bool Update(double dt) override;

  double fuse;
  D3DXVECTOR3 position;
  float size;

 private:
  void burst();
};

class CSheenaBombFire : public tobiro::effects::CEffect {
 public:
  CSheenaBombFire(double lifetime, const D3DXVECTOR3& position, float size, uint32_t colour);
  bool Update(double dt) override;

  double lifetime;
  D3DXVECTOR3 position;
  float size;
  uint32_t colour;

 private:
  periodic_emission trail_;
};

class CCrushIce : public tobiro::effects::CEffect {
 public:
  // Grows a crystal along `direction` (a unit vector) once its start delay
  // has run, which shatters at the crystal's end; `centre` plays the
  // closing sounds.
  CCrushIce(double lifetime, const D3DXVECTOR3& position, const D3DXVECTOR3& direction, float size, uint8_t centre);
  bool Update(double dt) override;

  tobiro::effects::EffectResources resources;
  double lifetime;
  D3DXVECTOR3 position;
  D3DXVECTOR3 direction;
  float size;
  int32_t built = 0;
  uint8_t centre;

 private:
  void build();
};

// A "ball_02" flame puff that drifts out, turns back and rises ever faster;
// a negative start time delays it. Null when its manager refused it.
tobiro::effects::CBillboard* spawn_rising_flame_puff(const D3DXVECTOR3& centre, uint32_t argb, double lifetime,
                                                     float size, double start_time);
// A thin orange streak shooting up and out from a point near the position.
void spawn_meteor_spark(const D3DXVECTOR3& position, double time_factor, float size);

// 0 until 0.2, then linear to 1 at 0.5.
float ease_ramp_0_2_to_0_5(double t);

}  // namespace efEffect
