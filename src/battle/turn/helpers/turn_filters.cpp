/*
 * Holds two independent tests of a single unit: one weighs its record, side flags, AI marks and
 * turn value, the other sorts by passive state and appends held-back units to the caller's list.
 */
#include "battle/turn/helpers/turn_filters.h"

#include "battle/logic/class_cast.h"
#include "battle/turn/helpers/unit_turn_queries.h"
#include "battle/unit/npc_unit.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::uint8_t side_player = 0x01;
constexpr std::uint8_t side_valet = 0x02;
constexpr std::uint8_t side_further = 0x10;
constexpr std::uint8_t record_no_longer_live = 0x02;

struct ai_marks_t {
  bool acted = false;
  bool declined = false;
  bool held = false;
};

// The acted, first declined and held marks of the AI memory; a unit the AI
// does not move has none.
ai_marks_t ai_marks(unit::unit_t& unit)
{
  auto* npc = logic::class_cast<unit::npc_unit_t>(&unit);
  if (!npc) return {};
  const logic::ai_t& ai = npc->ai_memory();
  return {ai.busy, ai.ai_flag1, ai.ai_flag3};
}

}  // namespace

bool npc_may_act(bool first_only, const std::set<std::int32_t>& acted_units, unit::unit_t& unit)
{
  if (unit.record && (unit.record->flags70 & record_no_longer_live)) return false;
  const std::uint8_t side = unit.flags[0];
  // Units with the player or further flag skip the AI marks. For the rest, acted and declined
  // count only with `first_only`, while held blocks in either case, provided `flags[1]` is not 0.
  if (!(side & (side_player | side_further))) {
    const ai_marks_t marks = ai_marks(unit);
    if ((first_only && (marks.acted || marks.declined)) || (marks.held && unit.flags[1] != 0)) return false;
  }
  if (!(side & (side_valet | side_further)) && log_turn_value(unit) < 0) return false;
  return acted_units.count(unit.id) == 0;
}

bool passive_27_phase_filter(std::vector<std::shared_ptr<unit::unit_t>>& held, unit::unit_t& unit)
{
  // A state of 1 acts now, -1 is kept and 0 is just skipped. Asking twice with the same list adds
  // a held unit twice.
  const std::int32_t state = unit.passive_28_27_state();
  if (state < 0) held.push_back(std::static_pointer_cast<unit::unit_t>(unit.shared_from_this()));
  return state > 0;
}

}  // namespace tobiro::battle::turn
