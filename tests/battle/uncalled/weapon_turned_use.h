// The equipped weapon's use offered to a unit facing backwards: the
// battle's data interface decides whether the weapon may be used and makes
// the use; the unit turns round for it and back afterwards. Nothing in the
// game calls it, so it lives beside its tests and nothing installs a
// source: every weapon is refused.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/logic/engine/execute_skill.h"
#include "foundation/service_slot.h"

namespace tobiro::battle {
class system_t;
}

namespace tobiro::battle::logic {

class skill_use_t;

class weapon_use_source_t {
 public:
  virtual ~weapon_use_source_t() = default;
  // The use of the inventory entry at the index, or null when the battle
  // refuses it. The null object refuses every weapon.
  virtual std::unique_ptr<skill_use_t> weapon_use_query(system_t& system, std::int32_t item_index,
                                                        std::int32_t value) = 0;
};

class null_weapon_use_source_t : public weapon_use_source_t {
 public:
  std::unique_ptr<skill_use_t> weapon_use_query(system_t&, std::int32_t, std::int32_t) override { return nullptr; }
};

service_slot<weapon_use_source_t>& weapon_use_source();

// Whether the engine acted; false when the user has no weapon equipped or
// the battle refuses its use. The user's direction is as before either way.
bool use_weapon_turned(order_list_t& orders, const std::shared_ptr<unit::unit_t>& user);

}  // namespace tobiro::battle::logic
