#pragma once
// A thrown object flying a smooth curve from its start through a middle
// point to its end in a given flight time: a model (arrow, kunai, shuriken,
// rock) pointing along its path and spinning about it, or a sprite cut from
// the sheet of thrown items. The glowing arrow sheds glows and sparks; the
// burst arrow and the burst sprite end in an impact.
#include <cstdint>
#include <memory>

#include "effects/billboard.h"
#include "effects/catalogue/projectiles/proj_flight.h"
#include "effects/effect.h"
#include "effects/effect_models.h"
#include "platform/d3dx9_math.h"

namespace efEffect {

class CProjectile : public tobiro::effects::CEffect {
 public:
  enum kind_t : int32_t {
    arrow = 0,
    glowing_arrow = 1,
    burst_arrow = 2,
    kunai = 3,
    shuriken = 4,
    rock = 5,
    sprite_knife = 6,
    sprite_bomb = 7,
    sprite_pot = 8,
    sprite_stone = 9,
  };
  // A kind outside 0..9 is logged and flies as the plain arrow; a flight
  // time that is not positive lands at once.
  CProjectile(int kind, const D3DXVECTOR3& start, const D3DXVECTOR3& middle, const D3DXVECTOR3& end, float size,
              double flight_time);
  ~CProjectile() override;
  bool Update(double dt) override;
  bool Draw() override;

  int32_t kind;
  double flight_time;
  flight_path path;
  float size;
  tobiro::effects::model_ref model;
  float pivot = 0.0f;
  D3DXMATRIX world;
  // The glow of the glowing arrow or the sprite; drawn here, never updated.
  std::unique_ptr<tobiro::effects::CBillboard> own;
};

// A glowing arrow straight from start to end, 1.5 x scale in size.
void spawn_glowing_arrow(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float scale, double flight_time);

}  // namespace efEffect
