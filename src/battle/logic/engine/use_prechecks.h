// What is decided about a use before it starts: whether its user holds the
// passive that widens its search, and whether it strays, turning to a
// random other facing.
#pragma once

#include <cstdint>

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

class skill_use_t;

struct precheck_flags_t {
  std::uint8_t wide_search = 0;  // passive 132
  std::uint8_t strays = 0;
};

// A party unit is checked only for its own attacks and for skills that ask
// for it; the stray chance (passive 26) is rolled on the dungeon's stray
// stream.
precheck_flags_t use_prechecks(const unit::unit_t& user, const skill_use_t& use);

// Turns the user to one of the seven other facings, each as likely.
void stray_turn(unit::unit_t& user);

}  // namespace tobiro::battle::logic
