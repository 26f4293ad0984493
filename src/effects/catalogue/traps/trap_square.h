#pragma once
// Two emitters a holder moves, scales, pauses and switches off: a square
// trap of pulsing square quads in a colour of its own and a soft yellow
// flower light; the combo glow in a colour pair chosen by variant; and the
// small blue and orange hit bursts.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

// What both emitters share: SetPosition and the float setter move and size
// what is emitted next, SetActive pauses and resumes emission, SetAlpha(0)
// ends it at the next update and any other alpha keeps it.
class CFloorEmitter : public tobiro::effects::CEffect {
 public:
  CFloorEmitter(const D3DXVECTOR3& position, float scale);
  void SetPosition(const D3DXVECTOR3& p) override { position = p; }
  void SetScale(float s) override { scale = s; }
  void SetAlpha(int value) override { finished = value == 0; }
  bool SetActive(int flag, int) override
  {
    active = flag != 0;
    return active;
  }

  D3DXVECTOR3 position;
  float scale;
  bool active = true;
  bool finished = false;
};

class CSquareTrap : public CFloorEmitter {
 public:
  CSquareTrap(const D3DXVECTOR3& position, uint32_t colour, float scale);
  bool Update(double dt) override;

  uint32_t colour;

 private:
  periodic_emission shadows_, glows_, squares_;
};

class CFlowerLight : public CFloorEmitter {
 public:
  CFlowerLight(const D3DXVECTOR3& position, float scale);
  bool Update(double dt) override;

 private:
  void streak();
  void mote();
  periodic_emission glows_, rings_, streaks_, motes_;
};

// The combo glow in group 2 in the colour pair of the variant (grey for a
// variant outside 1..7).
void spawn_combo_by_variant(const D3DXVECTOR3& position, int variant, float scale);
// A flash, streaks and an impact ring, turned by `angle`.
void spawn_blue_hit_small(const D3DXVECTOR3& position, float scale, float angle);
void spawn_orange_hit_small(const D3DXVECTOR3& position, float scale, float angle);
// The larger bursts, with two impact rings, and the red one of streaks and
// shines.
void spawn_blue_hit_large(const D3DXVECTOR3& position, float scale, float angle);
void spawn_orange_hit_large(const D3DXVECTOR3& position, float scale, float angle);
void spawn_red_hit(const D3DXVECTOR3& position, float scale);

// A flash, eight ball streaks and twelve hit streaks, blue or orange.
void spawn_hit_burst_blue(const D3DXVECTOR3& position, float size, float angle);
void spawn_hit_burst_orange(const D3DXVECTOR3& position, float size, float angle, double delay);
// Hit streaks and two shines fading to red.
void spawn_streak_shine_burst(const D3DXVECTOR3& position, float size);

}  // namespace efEffect
