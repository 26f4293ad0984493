// Which heroine a use switches the controlled player to, read from the
// switch bits of its skill record, and which heroine comes as a partner.
#pragma once

#include <cstdint>
#include <set>

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::battle {

struct switch_flags_t {
  // Switches back to the player the last switch left.
  bool switch_back = false;
  // Remembers the user to switch back to and sends the partner away.
  bool dismiss_partner = false;
  // The switch is the whole use: the skill itself does not run.
  bool switch_only = false;
  // Bit 0 the next party member, bits 1 to 3 players 10, 20 and 30.
  std::uint8_t targets = 0;
  // The use takes no turn.
  bool free_use = false;
  // After a free use the player keeps her place: a restrained user loses
  // no turn for it.
  bool keep_position = false;
};

switch_flags_t switch_flags_of(const info::skillinf_t& record);

// The party member a use switches to from the user: the next member in id
// order for the next-member bit (wrapping; the first member when the user
// is not in the party), else the first of 10, 20, 30 asked for that is not
// the user. 0 when none, or when the one found is not in the party.
std::int32_t switch_target(std::uint8_t targets, const std::set<std::int32_t>& party, std::int32_t user);

// Heroines 10 and 20 call each other as partner; anyone else has none (0).
std::int32_t partner_of(std::int32_t id);

}  // namespace tobiro::battle
