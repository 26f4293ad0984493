// Which computer-controlled units take part in an entry of the turn
// schedule.
#pragma once

#include <cstdint>
#include <set>

namespace tobiro::battle::unit {
class unit_t;
}  // namespace tobiro::battle::unit

namespace tobiro::battle::turn {

// Unit state-flag bits the test reads.
inline constexpr std::uint8_t state_player = 0x01;
inline constexpr std::uint8_t state_valet = 0x02;
inline constexpr std::uint8_t state_further = 0x10;

// The unit's record keeps it out of turns (bit 17 of the flag word).
bool excluded_from_turns(const unit::unit_t& unit);

// False for a unit excluded from turns; for one that already acted or
// moved when the turn resumes, or is held back while awake (units of the
// player's kinds are exempt from both); for one that cannot act now and
// has no standing on the player's side; and for one in `acted`.
bool takes_part(unit::unit_t& unit, bool resume, const std::set<std::int32_t>& acted);
// The same for a unit the caller found not in `acted`.
bool takes_part_unless_acted(unit::unit_t& unit, bool resume);

}  // namespace tobiro::battle::turn
