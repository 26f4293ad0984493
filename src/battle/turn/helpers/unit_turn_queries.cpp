/*
 * Reads a unit's pacing state from its player-control, battle and AI memory. The flag and value
 * queries also write: they clear a leftover as they read it, so callers need no separate reset.
 */
#include "battle/turn/helpers/unit_turn_queries.h"

#include "battle/logic/battle_memory_access.h"
#include "battle/logic/class_cast.h"
#include "battle/unit/npc_unit.h"
#include "game_data/records/skill_records.h"

namespace tobiro::battle::turn {

bool pc_turn_flag(unit::unit_t& unit)
{
  if (!unit.pc) return false;
  // The clearing is stored, so the flag stays false if the passive returns, until something sets
  // it again.
  if (unit.pc->pc_flag && !unit.has_passive(info::passive_hasted)) unit.pc->pc_flag = false;
  return unit.pc->pc_flag;
}

std::int32_t log_turn_value(unit::unit_t& unit)
{
  logic::log_t& log = logic::battle_memory(unit);
  if (log.counter != 0 && !unit.has_passive(info::passive_slowed)) log.counter = 0;
  return log.counter;
}

std::vector<horizontal_t<int>> recent_cells(unit::unit_t& unit)
{
  auto* npc = logic::class_cast<unit::npc_unit_t>(&unit);
  if (!npc) return {};
  const std::deque<std::int32_t>& cells = npc->ai_memory().ai_queue;
  std::vector<horizontal_t<int>> out;
  out.reserve(cells.size());
  // Keeps the queue's order and length, so a number off the floor still takes up its place.
  for (const std::int32_t n : cells) out.push_back(grid_point_of(stratum::grid_no{n}));
  return out;
}

}  // namespace tobiro::battle::turn
