// The auras' particle bursts drawn with the effect catalogue's sparks: ten
// glowing particles on a ring around the actor, coloured by the aura kind.
#pragma once

#include "battle/stage/aura_emitters.h"

namespace tobiro::Interface {

class catalogue_aura_bursts_t : public aura_bursts_t {
 public:
  void smoke_burst(const D3DXVECTOR3& at, float width, float height) override;
  void watery_burst(const D3DXVECTOR3& at, float width, float height) override;
  void red_burst(const D3DXVECTOR3& at, float width, float height) override;
  void evasion_burst(const D3DXVECTOR3& at, float width, float height) override;
  void element_burst(const D3DXVECTOR3& at, float width, float height, std::int32_t element) override;
  void pulse_burst(const D3DXVECTOR3& at, float width, float height, std::int32_t colour) override;
};

}  // namespace tobiro::Interface
