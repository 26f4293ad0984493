// What each aura kind emits: a burst of particles around the actor, made
// in the effect group the aura's front flag selects, and the resident aura
// that keeps one lasting effect on its actor instead.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/stage/auras.h"
#include "effects/effect_spawner.h"
#include "foundation/service_slot.h"
#include "platform/d3dx9_math.h"

namespace tobiro::Interface {

// The particle bursts of the effect catalogue that the auras emit; without
// them nothing is drawn.
class aura_bursts_t {
 public:
  virtual ~aura_bursts_t() = default;
  virtual void smoke_burst(const D3DXVECTOR3&, float width, float height) = 0;
  virtual void watery_burst(const D3DXVECTOR3&, float, float) = 0;
  virtual void red_burst(const D3DXVECTOR3&, float, float) = 0;
  virtual void evasion_burst(const D3DXVECTOR3&, float, float) = 0;
  virtual void element_burst(const D3DXVECTOR3&, float, float, std::int32_t element) = 0;
  virtual void pulse_burst(const D3DXVECTOR3&, float, float, std::int32_t colour) = 0;
};

class null_aura_bursts_t : public aura_bursts_t {
 public:
  void smoke_burst(const D3DXVECTOR3&, float, float) override {}
  void watery_burst(const D3DXVECTOR3&, float, float) override {}
  void red_burst(const D3DXVECTOR3&, float, float) override {}
  void evasion_burst(const D3DXVECTOR3&, float, float) override {}
  void element_burst(const D3DXVECTOR3&, float, float, std::int32_t) override {}
  void pulse_burst(const D3DXVECTOR3&, float, float, std::int32_t) override {}
};

service_slot<aura_bursts_t>& aura_bursts();

// The stage's aura emission: width = scale x the aura's first value,
// height = the second x 0.7 (smoke) or 1.2 (the others).
class stage_aura_emission_t : public aura_emission_t {
 public:
  void emit(aura_class kind_class, std::int32_t detail, const D3DXVECTOR3& point, float a, float b, float size,
            bool group) override;
  std::shared_ptr<aura_i> make_twinkle(core::core_t& core, const std::shared_ptr<actor_t>& actor, float a,
                                       float b) override;
};

// An opacity 0..1 as an effect's alpha byte, truncated and clamped.
std::int32_t effect_alpha_of(double alpha);

// Keeps one effect of btSingly record 38 on the actor while the aura lives.
class resident_aura_t : public aura_t, public aura_i, public advancer::node_t {
 public:
  resident_aura_t(const std::shared_ptr<resident_aura_t>& self, core::core_t& core,
                  const std::shared_ptr<actor_t>& actor, float a, float b);
  ~resident_aura_t() override;

  void advance(const inputter::state_t& state) override;
  void tick(double dt) override;

  effects::spawned_effect effect;
  bool self_updating = false;

 private:
  struct emit_point_t {
    D3DXVECTOR3 position;
    float width;
    double alpha;
  };
  bool emit_point(emit_point_t& out) const;
  void drop_effect();
};

class twinkle_aura_t : public resident_aura_t {
 public:
  using resident_aura_t::resident_aura_t;
};

}  // namespace tobiro::Interface
