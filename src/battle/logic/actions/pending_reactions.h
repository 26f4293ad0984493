// What a skill use leaves for the turn procedure: the reactions it recorded
// (a unit striking back at the unit that hit it) and the unit that last
// attacked. The turn procedure carries out the reactions and forgets the
// attacker when a turn starts.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

namespace tobiro::info {
struct skillinf_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

struct pending_reaction_t {
  std::weak_ptr<unit::unit_t> unit;
  std::weak_ptr<unit::unit_t> target;
  std::int32_t forced = 0;
  // Null: the unit strikes with its attack skill.
  const info::skillinf_t* skill = nullptr;
  std::int32_t extra = 0;
};

// The process-wide queue, oldest first.
std::deque<pending_reaction_t>& pending_reactions();
std::weak_ptr<unit::unit_t>& last_attacker();

}  // namespace tobiro::battle::logic
