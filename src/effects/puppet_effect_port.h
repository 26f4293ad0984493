#pragma once
// The effect runtime as effect puppets reach it: an effect spawned by id,
// registered with the effect table but owned by its puppet.
#include "puppet/effect_port.h"

namespace tobiro::effects {

class puppet_effect_port_t : public puppet::effect_port_t {
 public:
  std::unique_ptr<puppet::spawned_effect_t> spawn(const puppet::effect_spawn_record_t& record, bool group2) override;
};

}  // namespace tobiro::effects
