// What the actions ask of the skill engine that carries out a use. Stays
// empty: no rule says how damage changes a unit's conditions, so a
// collision changes none.
#pragma once

#include <cstdint>

#include "foundation/service_slot.h"

namespace tobiro::battle::act {
class action_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

class skill_engine_t {
 public:
  virtual ~skill_engine_t() = default;
  // The update of a unit's conditions after it took damage, by the kind of
  // damage (2 a collision); true when they changed. None without an engine.
  virtual bool damage_condition_update(act::action_t& order, unit::unit_t& unit, std::int32_t mode) = 0;
};

// Damage changes no condition.
class null_skill_engine_t : public skill_engine_t {
 public:
  bool damage_condition_update(act::action_t&, unit::unit_t&, std::int32_t) override { return false; }
};

service_slot<skill_engine_t>& skill_engine();

}  // namespace tobiro::battle::logic
