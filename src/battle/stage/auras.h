// Auras: effect emitters that follow an actor. A pulse aura emits its
// class's effect once per period at the actor's figure, pulled toward the
// camera; what each class spawns is the aura emission's business. One slot
// per aura kind 1..21 on the actor.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/service_slot.h"
#include "platform/d3dx9_math.h"
#include "runtime/advancer.h"

namespace tobiro::core {
class core_t;
}

namespace tobiro::Interface {

struct actor_t;

inline constexpr std::int32_t kAuraKinds = 22;

enum class aura_class : std::int32_t { smoke, watery, smoke2, twinkle, red, pulse2, angry, evasion, element };

struct aura_kind_t {
  aura_class kind_class;
  std::int32_t effect_row;  // btEffect row giving size and camera offset; 0 none
  double period;
  std::int32_t detail;  // pulse2: the variant; element: the element
};

// The class of an aura kind; null for kind 0 and kinds outside 1..21.
const aura_kind_t* aura_kind(std::int32_t kind);

class aura_i {
 public:
  virtual ~aura_i() = default;
  virtual void tick(double dt) = 0;
};

class base_aura_t {};

class aura_t : public base_aura_t {
 public:
  virtual ~aura_t() = default;
  virtual void set_params(float a_, float b_)
  {
    a = a_;
    b = b_;
  }

  std::weak_ptr<actor_t> owner;
  float size = 1.0f;
  float camera_offset = 0.0f;
  bool group = false;
  float a = 0.0f;
  float b = 0.0f;
};

// The emitting end of the auras and the resident auras that live beside
// them; without the effects, nothing is spawned and no resident aura is made.
class aura_emission_t {
 public:
  virtual ~aura_emission_t() = default;
  // Spawns the class's effect at the point: size = size x a, second value
  // from b; with the effect group switch the opposite of `group` meanwhile.
  virtual void emit(aura_class kind_class, std::int32_t detail, const D3DXVECTOR3& point, float a, float b, float size,
                    bool group) = 0;
  virtual std::shared_ptr<aura_i> make_twinkle(core::core_t& core, const std::shared_ptr<actor_t>& actor, float a,
                                               float b) = 0;
};

class null_aura_emission_t : public aura_emission_t {
 public:
  void emit(aura_class, std::int32_t, const D3DXVECTOR3&, float, float, float, bool) override {}
  std::shared_ptr<aura_i> make_twinkle(core::core_t&, const std::shared_ptr<actor_t>&, float, float) override
  {
    return nullptr;
  }
};

service_slot<aura_emission_t>& aura_emission();

class pulse_aura_t : public aura_t, public aura_i, public advancer::node_t {
 public:
  pulse_aura_t(const std::shared_ptr<pulse_aura_t>& self, core::core_t& core, const std::shared_ptr<actor_t>& actor,
               const aura_kind_t& kind);

  void advance(const inputter::state_t& state) override;
  void tick(double dt) override;

  aura_class kind_class;
  std::int32_t detail;
  double period;
  double timer = 0.0;
};

// Pulse auras whose actor's effects run in their own group; the stage
// pre-roll runs them ahead. Expired entries are compacted before an append.
std::vector<std::weak_ptr<aura_i>>& aura_prerun_list();

// The emotion-mark aura: two marks alternating left of the head.
std::shared_ptr<aura_i> make_angry_aura(core::core_t& core, const std::shared_ptr<actor_t>& actor);

// A new aura of the kind for the actor with its aura parameters; null for
// kinds without an aura.
std::shared_ptr<aura_i> make_aura(core::core_t& core, const std::shared_ptr<actor_t>& actor, std::int32_t kind);

}  // namespace tobiro::Interface
