// One turn passing for a unit's timed conditions. The player's turn end
// also counts the turn, runs down the battle's timed world effects and
// the lives of the traps on the floor. Nothing is shown here: the records
// say what ended, for the turn code to present.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tobiro::battle {
class lower_t;
}

namespace tobiro::battle::unit {

class unit_t;

struct advance_conditions_result_t {
  virtual ~advance_conditions_result_t() = default;

  bool ended = false;
  // The condition ids before the first one ended; empty when none did.
  std::vector<std::int32_t> before;
  // The player's ended conditions whose record asks to report the end.
  std::vector<std::int32_t> flagged_ended;
};

// The player's turn end adds the world effects and the traps.
struct advance_conditions_result_ex : advance_conditions_result_t {
  bool world_ended = false;
  // The bits of every timed world effect before any ran out.
  std::int32_t world_bits_before = 0;
  bool traps_ended = false;
  // In the order of the floor-object list.
  std::vector<std::shared_ptr<lower_t>> ended_traps;
  std::vector<std::shared_ptr<lower_t>> lasting_traps;
};

// The first half of every unit's advance: its conditions lose one turn,
// sped up by its passive-56 entries, halved for a valet, and held by
// condition 0x24000009.
void advance_unit_conditions(unit_t& unit, advance_conditions_result_t& result);

}  // namespace tobiro::battle::unit
