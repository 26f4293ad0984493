// What the battle rules ask of the running battle beyond its units and
// floor: a few state values and the battle's rolls and scripted hooks. The
// game installs the running battle's answers (battle_rule_hooks.h); the
// null object answers as a battle where none is set: costs are paid,
// experience is earned at rate 1, nothing is rolled and no hook gives
// anything.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/service_slot.h"

namespace tobiro::info {
struct conditioninf_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

// A reward roll: 0 nothing, 1 or 2 a success worth `count`.
struct reward_roll_t {
  std::int32_t result = 0;
  std::int32_t count = 0;
};

class rule_hooks_t {
 public:
  virtual ~rule_hooks_t() = default;

  // The state flags: costs are not paid; defeats earn no experience.
  virtual bool free_cost() = 0;
  virtual bool no_experience() = 0;
  // While not zero, computer-controlled units do not act.
  virtual std::int32_t npc_stop_count() = 0;
  virtual float experience_rate() = 0;
  // The level a defeated unit's worth is measured against: the valets' for
  // units that fight beside them, else the player's.
  virtual std::int32_t reference_level(bool valets) = 0;
  virtual void set_defeat_mark() = 0;
  virtual bool sacrifice_marker() = 0;
  virtual std::int32_t floor_mode() = 0;
  // The id of the dungeon being explored, 0 outside one.
  virtual std::int32_t dungeon_id() = 0;

  virtual reward_roll_t reward_roll(std::int32_t race, const unit::unit_t* defeated, bool in_use) = 0;
  // The races the reward rolls visit when the defeated unit is not a valet:
  // the valets standing in the battle, in roster order.
  virtual std::vector<std::int32_t> roster_races() = 0;
  // DP a defeat earns for a key (48 plain, 49 strong, 50 a group, 51 inside
  // a use).
  virtual std::int32_t dp_gain(std::int32_t key) = 0;
  virtual bool group_defeat(const unit::unit_t& unit) = 0;
  // The battle script's answer for a defeated record and kind; 0 nothing.
  virtual std::int32_t defeat_hook(std::int32_t record_id, std::int32_t kind) = 0;
  // Summoned units that live on DP stand in the battle.
  virtual bool any_dp_consumer() = 0;
  // The units that must leave once the DP has run out.
  virtual std::vector<std::int32_t> units_leaving_without_dp() = 0;
  // The defeated unit's AI memory keeps its floor rewards back.
  virtual bool rewards_withheld(const unit::unit_t& defeated) = 0;

  // The condition rules: grants the condition lasting until removed;
  // answers whether it was inserted and the unit's condition ids before.
  virtual bool grant_condition(unit::unit_t& unit, const info::conditioninf_t& condition, const unit::unit_t& user,
                               std::vector<std::int32_t>& ids_before) = 0;
};

// The condition lasting until removed, granted to the unit; whether it was
// inserted, and the unit's condition ids before.
bool grant_lasting_condition(unit::unit_t& unit, const info::conditioninf_t& condition,
                             std::vector<std::int32_t>& ids_before);

// No battle rules: costs are paid, defeats earn experience at the plain rate
// against level 1, nothing is rolled, gained or withheld, and a granted
// condition lasts until removed.
class null_rule_hooks_t : public rule_hooks_t {
 public:
  bool free_cost() override { return false; }
  bool no_experience() override { return false; }
  std::int32_t npc_stop_count() override { return 0; }
  float experience_rate() override { return 1.0f; }
  std::int32_t reference_level(bool) override { return 1; }
  void set_defeat_mark() override {}
  bool sacrifice_marker() override { return false; }
  std::int32_t floor_mode() override { return 0; }
  std::int32_t dungeon_id() override { return 0; }
  reward_roll_t reward_roll(std::int32_t, const unit::unit_t*, bool) override { return {}; }
  std::vector<std::int32_t> roster_races() override { return {}; }
  std::int32_t dp_gain(std::int32_t) override { return 0; }
  bool group_defeat(const unit::unit_t&) override { return false; }
  std::int32_t defeat_hook(std::int32_t, std::int32_t) override { return 0; }
  bool any_dp_consumer() override { return false; }
  std::vector<std::int32_t> units_leaving_without_dp() override { return {}; }
  bool rewards_withheld(const unit::unit_t&) override { return false; }
  bool grant_condition(unit::unit_t& unit, const info::conditioninf_t& condition, const unit::unit_t&,
                       std::vector<std::int32_t>& ids_before) override
  {
    return grant_lasting_condition(unit, condition, ids_before);
  }
};
service_slot<rule_hooks_t>& rule_hooks();

}  // namespace tobiro::battle::logic
