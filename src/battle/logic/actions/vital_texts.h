// The battle-log lines that tell how much a vital value of a unit changed.
#pragma once

#include <cstdint>

namespace tobiro::battle::act {
class action_t;
struct subject_t;
}  // namespace tobiro::battle::act
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

// HP lost and gained, MP lost and gained, TP lost and gained.
inline constexpr std::int32_t text_hp_lost = 14;
inline constexpr std::int32_t text_hp_gained = 16;
inline constexpr std::int32_t text_mp_lost = 18;
inline constexpr std::int32_t text_mp_gained = 19;
inline constexpr std::int32_t text_tp_lost = 11;
inline constexpr std::int32_t text_tp_gained = 10;

// Appends the line with the unit's name and the amount's size as a whole
// number.
void push_amount_line(act::action_t& order, std::int32_t text, const unit::unit_t& unit, double amount);
// The HP line of the subject's HP change, when it has one.
void push_hp_change_line(act::action_t& order, const act::subject_t& subject, const unit::unit_t& unit);

}  // namespace tobiro::battle::logic
