// Effects that take items away from a party unit: scattering the party's
// inventory around the target (fragile items may break), knocking the
// target's equipment onto the floor, and only taking it off.
#pragma once

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

class drop_items_t final : public action_t {
 public:
  using action_t::action_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

// The hit test of the equipment effects: a party target wearing something
// removable in the record's slots, rolled once per target and use.
class drop_or_unequip_t : public action_t, public has_is_hit_t {
 public:
  using action_t::action_t;
  bool is_hit(combatant_t& target) override;
};

class drop_equip_t final : public drop_or_unequip_t, public has_global_before_compute_t {
 public:
  using drop_or_unequip_t::drop_or_unequip_t;
  bool before_compute(targets_t& targets) override;
};

class unequip_t final : public drop_or_unequip_t {
 public:
  using drop_or_unequip_t::drop_or_unequip_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

// The dungeon streams the item effects draw from.
inline constexpr std::size_t stream_drop_order = 6;
inline constexpr std::size_t stream_first_chance = 8;
inline constexpr std::size_t stream_second_chance = 9;

}  // namespace tobiro::battle::logic
