#include "battle/turn/procedure/turn_participants.h"

#include "battle/logic/use_permission.h"
#include "battle/turn/procedure/ai_turn_marks.h"
#include "battle/unit/npc_unit.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::uint8_t record_excluded = 0x02;  // byte 70 of the record

}  // namespace

bool excluded_from_turns(const unit::unit_t& unit) { return unit.record && (unit.record->flags70 & record_excluded); }

bool takes_part(unit::unit_t& unit, bool resume, const std::set<std::int32_t>& acted)
{
  if (excluded_from_turns(unit)) return false;
  const std::uint8_t state = unit.flags[0];
  if (!(state & (state_player | state_further))) {
    if (auto* npc = dynamic_cast<unit::npc_unit_t*>(&unit)) {
      logic::ai_t& ai = npc->ai_memory();
      if (resume && (acted_mark(ai) || moved_mark(ai))) return false;
      const bool awake = unit.flags[1] != 0;
      if (held_back_mark(ai) && awake) return false;
    }
  }
  // A unit of the valet kind standing on the player's area would also take
  // part, but the valet bit alone already lets it.
  const bool able = (state & (state_valet | state_further)) || logic::use_block_reason(unit) == 0;
  return able && acted.count(unit.id) == 0;
}

}  // namespace tobiro::battle::turn
