#pragma once
// The dagger and sword-swipe hits: a blade flash that comes up three times
// at the swing's angle, opening to its width while it thins, and the rings,
// stars, sparks and glowing balls built around it.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"
#include "platform/d3dx9_math.h"

namespace efEffect {

// Flashes at 0.04, 0.08 and 0.12 s (the due ones of a long frame at once,
// never more than three) and ends with the third.
class CKnifeSkill : public tobiro::effects::CEffect {
 public:
  CKnifeSkill(const D3DXVECTOR3& position, float width, uint32_t colour, float roll, float length);
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  float width;
  uint32_t color;
  float roll;
  float length;  // the flash starts width / 20 x length thick
  int32_t flash_count = 0;
  periodic_emission flashes;
};

// The colour with its alpha a replaced by 4 trunc(a / 5) or 3 trunc(a / 5)
// (halved: half_alpha).
uint32_t alpha_four_fifths(uint32_t argb);
uint32_t alpha_three_fifths(uint32_t argb);

void spawn_knife_hit(const D3DXVECTOR3& position, uint32_t colour, float size);
void spawn_knife_hit_blue(const D3DXVECTOR3& position, float size);
// Balls of fixed sizes spread with the size, and a blade flash.
void spawn_knife_burst(const D3DXVECTOR3& position, uint32_t colour, float size, float width, float roll);
void spawn_knife_strike(const D3DXVECTOR3& position, uint32_t colour, float size, float roll);
// The angle in degrees, folded and mirrored as the slash hits do.
void spawn_knife_strike_blue(const D3DXVECTOR3& position, float size, float angle, float mirror);
void spawn_knife_strike_orange(const D3DXVECTOR3& position, float size, float angle, float mirror);
// The burst without its blade, every element `delay` seconds late.
void spawn_knife_sparks(const D3DXVECTOR3& position, float size, double delay);
void spawn_knife_impact(const D3DXVECTOR3& position, float size);
void spawn_knife_cross(const D3DXVECTOR3& position, float size);

}  // namespace efEffect
