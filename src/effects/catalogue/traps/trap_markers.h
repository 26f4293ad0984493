#pragma once
// Markers that stand on a floor cell until the object that asked for them
// deletes them: a glowing trap circle, a twinkling spot, a smoke vent, an
// encounter haze and a magic barrier. They are made outside the effect
// table; their owner enters them (owned elsewhere), steers them through the
// setters and deletes them. They draw nothing themselves: each update they
// emit billboards and ground quads at a steady rate per second, so the look
// does not depend on the frame rate.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"
#include "effects/effect_models.h"

namespace efEffect {

// What the circle markers share: where, how big, what colour, and the alpha
// (0..255) that pauses emission at 0.
class CCircleMarker : public tobiro::effects::CEffect {
 public:
  CCircleMarker(const D3DXVECTOR3& position, float size, uint32_t colour);
  ~CCircleMarker() override;
  void SetPosition(const D3DXVECTOR3& p) override { position = p; }
  void SetScale(float s) override { size = s; }
  void SetParam(int argb) override { colour = uint32_t(argb); }
  void SetAlpha(int a) override { alpha = a; }

  // The marker's effective alpha: colour alpha x alpha / 255.
  uint32_t effective_alpha() const;

  tobiro::effects::EffectResources resources;
  D3DXVECTOR3 position;
  float size;
  uint32_t colour;
  int32_t alpha = 255;

 protected:
  // The frame step, or 0 while the marker's update group is paused.
  double group_step(double dt) const;
};

// A trap circle: ground shadows, spinning rings, a spreading wave and
// rising motes. It starts as if it had been running for a second.
class CCircleTrap : public CCircleMarker {
 public:
  CCircleTrap(const D3DXVECTOR3& position, float size);
  bool Update(double dt) override;

  int32_t kind = 5;

 private:
  void emit(double t, double dt);
  periodic_emission shadows_, rings_, waves_, motes_;
  // The streams' images, looked up once: a floor of markers emits dozens of
  // quads a frame.
  texture_ref shadow_image_, ring_image_, wave_image_, mote_image_;
};

// A spot of twinkling crosses rising from the floor.
class CTwinkle : public CCircleMarker {
 public:
  CTwinkle(const D3DXVECTOR3& position, float size);
  bool Update(double dt) override;

  int32_t kind = 5;

 private:
  void sparkle();
  periodic_emission sparkles_;
};

// A vent of smoke clusters drawn back towards its axis as they rise.
class CSmokeTest : public CCircleMarker {
 public:
  CSmokeTest(const D3DXVECTOR3& position, float size);
  bool Update(double dt) override;

  double speed = 1.0;

 private:
  void cluster();
  periodic_emission clusters_;
};

// An encounter haze of rising grey sparks in four layers. It keeps emitting
// whatever alpha it is given.
class CEncount : public tobiro::effects::CEffect {
 public:
  CEncount(const D3DXVECTOR3& position, float size);
  void SetPosition(const D3DXVECTOR3& p) override { position = p; }
  void SetScale(float s) override { size = s; }
  void SetAlpha(int a) override { alpha = a; }
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  float size;
  int32_t alpha = 255;

 private:
  periodic_emission layers_[4];
};

// A barrier of runes swelling above the marker. Built with its pre-roll,
// the last few seconds' runes already stand when it is first drawn.
class CMagicBarrier : public tobiro::effects::CEffect {
 public:
  CMagicBarrier(const D3DXVECTOR3& position, float size, bool preroll = true);
  void SetPosition(const D3DXVECTOR3& p) override { position = p; }
  void SetScale(float s) override { size = s; }
  void SetParam(int argb) override { colour = uint32_t(argb); }
  void SetAlpha(int a) override { alpha = a; }
  bool Update(double dt) override;
  // The sixty runes of the past 18 s, the i-th aged i x 0.3 s.
  void preroll();

  D3DXVECTOR3 position;
  float size;
  uint32_t colour = 0xC8C85032u;
  int32_t alpha = 255;

 private:
  periodic_emission runes_;
};

// One rune of the barrier, `start_time` seconds into its life.
void spawn_barrier_rune(const CMagicBarrier& barrier, double start_time);

// Two smoke puffs over the position (one beside it), and one slow smoke
// column that starts part-way into its life.
void spawn_smoke_puff(const D3DXVECTOR3& position, float size);
void spawn_smoke_single(const D3DXVECTOR3& position, float size);

}  // namespace efEffect
