// Putting a condition on a unit: whether it can have the condition at all,
// whether it resists, how long the condition lasts, what adding it does
// besides, and how the gain shows in the use's order.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/logic/actions/action.h"

namespace tobiro::info {
struct conditioninf_t;
}

namespace tobiro::battle::logic {

// The base of the actions that grant conditions.
class base_add_condition_t : public action_t {
 public:
  using action_t::action_t;
  // 1 the condition lands for certain, 0 the resistance roll decides, -1 it
  // fails.
  virtual std::int32_t chance_roll(combatant_t& target, const info::conditioninf_t& condition);
};

// Condition ids the granting treats apart.
inline constexpr std::int32_t condition_poison = 0x24000001;
inline constexpr std::int32_t condition_sleep = 0x24000008;
inline constexpr std::int32_t condition_charm = 0x24000009;
inline constexpr std::int32_t condition_wear = 0x24000014;
inline constexpr std::int32_t condition_hidden = 0x24000019;
inline constexpr std::int32_t condition_named_pair = 0x24000032;

// The unit can receive the condition at all.
bool susceptible(const action_t& action, combatant_t& target, const info::conditioninf_t* condition);
// The condition lands: the target's resistances, the repeat rule, the
// action's own chance and the user's passive 100. With `own_roll_only`
// only the action's own chance counts.
bool lands_roll(base_add_condition_t& action, combatant_t& target, const info::conditioninf_t& condition,
                bool own_roll_only);

struct added_condition_t {
  // The direction of a new hold, -1 for none.
  std::int32_t hold_direction = -1;
  // The receiver's condition ids before, sorted.
  std::vector<std::int32_t> previous_ids;
  bool inserted = false;
};
// Adds the condition to the receiver. A duration of INT_MIN is drawn from
// the condition's table; extra, side bonuses and doubling follow.
added_condition_t add_to_unit(unit::unit_t& receiver, const info::conditioninf_t& condition, std::int32_t level,
                              std::int32_t duration, std::int32_t extra, unit::unit_t& user);

// Grants the condition to the receiver and presents it in the record
// (the receiver's subject, or the order's user record for the user). The
// texts are pushed as log lines, the second only on a grant.
bool give(action_t& action, act::subject_t& record, combatant_t& receiver, const info::conditioninf_t& condition,
          std::int32_t level, std::int32_t duration, std::int32_t extra, std::int32_t show_code,
          const std::u16string& text, const std::u16string& second_text);
bool give_simple(action_t& action, act::subject_t& record, combatant_t& receiver, const info::conditioninf_t& condition,
                 std::int32_t duration, std::int32_t extra, std::int32_t show_code);

// The gain's own line and code, then the standard presentation of every
// other change.
void present_gained(act::action_t& order, act::subject_t& record, combatant_t& receiver,
                    const info::conditioninf_t& condition, const std::vector<std::int32_t>& previous_ids,
                    std::int32_t show_code);

struct gained_message_t {
  std::u16string text;
  std::int32_t code = 0;
};
gained_message_t gained_message(const info::conditioninf_t& condition, std::int32_t show_code, bool present_now,
                                bool present_before, const unit::unit_t& unit);

// Appends the unit's condition icons to the order.
void show_unit_status(act::action_t& order, combatant_t& participant);

}  // namespace tobiro::battle::logic
