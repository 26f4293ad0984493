// How a unit's use enters the engine: once, or twice for a skill that acts
// twice (announced on the first pass, paid on the second), and the reset of
// the per-use records that a fresh use starts with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "battle/logic/engine/execute_skill.h"

namespace tobiro::battle {
class system_t;
}

namespace tobiro::battle::logic {

// Motions of the passes of a double use.
inline constexpr std::int32_t motion_plain_use = 0x23000001;
inline constexpr std::int32_t motion_double_first = 0x23020000;
inline constexpr std::int32_t motion_double_second = 0x23020001;
inline constexpr std::int32_t motion_double_other_first = 0x23020002;
inline constexpr std::int32_t motion_double_other_second = 0x23020003;

// -1 when the user's area moved during the use, else 1 when the engine
// acted and 0 when it did not.
std::int32_t use_skill(order_list_t& orders, const std::shared_ptr<unit::unit_t>& user, skill_use_t& use,
                       const precheck_flags_t* prechecks, std::uint8_t& stray);

// The per-use records start again, then the use.
std::int32_t use_skill_fresh(order_list_t& orders, const std::shared_ptr<unit::unit_t>& user, skill_use_t& use,
                             std::uint8_t& stray);

// A use of the record by the battle's data interface, with no item behind
// it: the per-use records start again and the use never strays.
std::int32_t use_skill_record(order_list_t& orders, const std::shared_ptr<unit::unit_t>& user,
                              const info::skillinf_t* record, std::int32_t reaction_word,
                              std::int32_t suppression_marker, bool suppression_override);

// Counts a fresh use in the game data and empties its per-use records.
void start_fresh_use_records();

// Gives the pass's motion to the one order the pass appended when it is
// the user's plain use; whether it did.
bool retag_double_motion(order_list_t& orders, const unit::unit_t& user, std::size_t size_before, bool first_pass);

}  // namespace tobiro::battle::logic
