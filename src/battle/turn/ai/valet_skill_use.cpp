/*
 * Runs one skill choice for a valet and remembers that it went ahead. The memory's cell list is
 * trimmed to the running floor and turned into a treatment held for the length of the engine call,
 * or the plain treatment is held instead. A nonzero answer then copies the two use counters into
 * the AI memory, so a later call can tell a new use from one already answered.
 */
#include "battle/turn/ai/valet_skill_use.h"

#include <vector>

#include "battle/logic/engine/skill_choice.h"
#include "battle/logic/relocation.h"
#include "battle/logic/side_filter.h"
#include "battle/turn/ai/valet_memory.h"
#include "battle/unit/npc_unit.h"
#include "game_data/store/dung2.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::turn {

namespace {

// The listed cells that lie on the running floor; a saved list may hold
// cells of another floor.
std::vector<stratum::grid_no> cells_on_floor(const std::deque<std::int32_t>& listed)
{
  const std::int64_t count = stratum::current_floor_cells();
  std::vector<stratum::grid_no> cells;
  for (const std::int32_t cell : listed)
    if (cell >= 0 && cell < count) cells.push_back(stratum::grid_no(cell));
  return cells;
}

}  // namespace

std::shared_ptr<const void> hold_meddle_cells(logic::ai_t& ai)
{
  return logic::meddling_scope_cells(cells_on_floor(meddle_cells(ai)));
}

std::int32_t valet_use_skill(const valet_use_t& use, logic::warpable_t& relocation, const facing_hint_t& hint,
                             meddling_scope_t scope)
{
  auto* npc = dynamic_cast<unit::npc_unit_t*>(&use.valet);
  if (!npc || !use.target) return 0;
  const auto user = std::dynamic_pointer_cast<unit::unit_t>(use.valet.weak_from_this().lock());
  if (!user) return 0;
  logic::ai_t& ai = npc->ai_memory();
  // Kept in a named local so that the treatment outlasts ai_use_skill below; a temporary would end
  // before the choice runs.
  const std::shared_ptr<const void> treatment = scope == meddling_scope_t::plain
                                                    ? std::shared_ptr<const void>(logic::meddling_treatment_top())
                                                    : hold_meddle_cells(ai);
  logic::ai_choice_t choice;
  choice.request = {hint.dir, hint.next_turn, hint.forget_blocked, hint.check_blocked};
  std::shared_ptr<act::action_t> order;
  const std::int32_t result = logic::ai_use_skill(use.orders, order, user, *use.target, relocation, choice);
  if (result == 0) return 0;
  const data::dung2_t& uses = data::dung2_object();
  // Stored only after a nonzero answer, so a try that used nothing leaves the remembered counters
  // as they were.
  use_serial_seen(ai) = uses.fresh_use_counter;
  use_serial2_seen(ai) = uses.fresh_use_counter2;
  return result;
}

}  // namespace tobiro::battle::turn
