#include "battle/turn/procedure/turn_participants.h"

#include "battle/logic/class_cast.h"
#include "battle/logic/use_permission.h"
#include "battle/turn/ai/ai_turn_marks.h"
#include "battle/unit/npc_unit.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::uint8_t record_excluded = 0x02;  // byte 70 of the record

}  // namespace

bool excluded_from_turns(const unit::unit_t& unit) { return unit.record && (unit.record->flags70 & record_excluded); }

bool takes_part(unit::unit_t& unit, bool resume, const std::set<std::int32_t>& acted)
{
  return takes_part_unless_acted(unit, resume) && acted.count(unit.id) == 0;
}

bool takes_part_unless_acted(unit::unit_t& unit, bool resume)
{
  if (excluded_from_turns(unit)) return false;
  const std::uint8_t state = unit.flags[0];
  if (!(state & (state_player | state_further))) {
    if (auto* npc = logic::class_cast<unit::npc_unit_t>(&unit)) {
      logic::ai_t& ai = npc->ai_memory();
      if (resume && (acted_mark(ai) || moved_mark(ai))) return false;
      // The enemy-side byte marks an awake unit.
      if (held_back_mark(ai) && unit.flags[1] != 0) return false;
    }
  }
  // Units of the valet and further kinds take part even when they cannot
  // act now (standing on the player's area needs no test of its own).
  return (state & (state_valet | state_further)) || logic::use_block_reason(unit) == 0;
}

}  // namespace tobiro::battle::turn
