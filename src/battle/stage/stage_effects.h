// The stage's door to the effect system: spawning by number and putting
// the effect view back after silent spawns. The game's door reaches the
// effect spawner; the null door makes no effect and has no view to put
// back.
#pragma once

#include "effects/effect_spawner.h"
#include "foundation/service_slot.h"

namespace tobiro::Interface {

class stage_effects_t {
 public:
  virtual ~stage_effects_t() = default;
  // The new effect when its number makes one, else null.
  virtual effects::CEffect* spawn(const effects::EffectSpawnParam& block) = 0;
  // The same, holding the effect so that it cannot dangle.
  virtual effects::spawned_effect spawn_held(const effects::EffectSpawnParam& block) = 0;
  // Re-applies the effect lights, updates every effect by a zero step and
  // clears the view's pending mark.
  virtual void restore_view() = 0;
};

// No effect is made and no view restored.
class null_stage_effects_t : public stage_effects_t {
 public:
  effects::CEffect* spawn(const effects::EffectSpawnParam&) override { return nullptr; }
  effects::spawned_effect spawn_held(const effects::EffectSpawnParam&) override { return {}; }
  void restore_view() override {}
};

service_slot<stage_effects_t>& stage_effects();

// The effect spawner with the current effect catalogue.
stage_effects_t& spawner_stage_effects();

// Sets the effect group 2 flag for its lifetime and then puts the old value
// back, also when a spawn throws.
class effect_group_scope_t {
 public:
  explicit effect_group_scope_t(bool group2);
  ~effect_group_scope_t();
  effect_group_scope_t(const effect_group_scope_t&) = delete;
  effect_group_scope_t& operator=(const effect_group_scope_t&) = delete;

 private:
  bool saved_;
};

// Sets the sound-effect and voice levels for its lifetime; on leaving, the
// effect view is restored (unless unwinding) and the two levels are put
// back.
class quiet_spawn_scope_t {
 public:
  enum class level_t { silent, half };
  explicit quiet_spawn_scope_t(level_t level);
  ~quiet_spawn_scope_t();
  quiet_spawn_scope_t(const quiet_spawn_scope_t&) = delete;
  quiet_spawn_scope_t& operator=(const quiet_spawn_scope_t&) = delete;

 private:
  int sound_effect_;
  int voice_;
  int exceptions_;
};

}  // namespace tobiro::Interface
