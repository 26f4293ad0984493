/*
 * Helpers around what units remember: flagging every enemy's memory, drawing a unit id from the
 * ranges of a passive, and keeping the queues of cells. In the queues the front is the newest cell
 * and -1 means unset. restart_exploration replaces both of an AI's cell queues with sorted lists
 * free of duplicates, while remember_cell changes a queue one cell at a time.
 */
#include "battle/logic/memory_queries.h"

#include <algorithm>
#include <vector>

#include "battle/system/battle_system.h"
#include "battle/unit/enemy_unit.h"
#include "dungeon/stratum.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/static_tables.h"
#include "game_data/table_lookup.h"

namespace tobiro::battle::logic {

namespace {

std::deque<std::int32_t> sorted_unique(std::vector<std::int32_t> cells)
{
  std::ranges::sort(cells);
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  return {cells.begin(), cells.end()};
}

}  // namespace

void mark_all_enemies(system_t& system)
{
  for (const auto& [id, unit] : system.registry.units())
    if (auto* enemy = dynamic_cast<unit::enemy_unit_t*>(unit.get())) enemy->ai_memory().ai_flag5 = true;
}

passive84_pick_t pick_passive84_id(const unit::unit_t& unit)
{
  // The records inside each range, walked over the table sorted by id rather
  // than number by number: a range as wide as the integers would take
  // billions of steps. A duplicate id counts once, as a look-up finds it.
  const std::span<info::unitinf_t> units = data::unit_table().records();
  // Both ends of a range count. Ranges that overlap add an id once each, so with 10-12 and 12-14
  // the id 12 is twice as likely as the others.
  std::vector<std::int32_t> ids;
  for (const auto& [record, count] : unit.passive_entries(info::passive_assumed_form))
    for (const info::unitinf_t* u = data::lower_bound_by_key(units, record->target1);
         u != units.data() + units.size() && u->key() <= record->target2; ++u)
      if (u == units.data() || (u - 1)->key() != u->key()) ids.push_back(u->key());
  passive84_pick_t pick{unit.stream, 0};
  if (ids.empty()) return pick;
  // The draw advances the state returned with the id; with no candidates it comes back unstepped
  // with id 0.
  pick.state.step();
  pick.id = ids[pick.state.words[0] % ids.size()];
  return pick;
}

void remember_cell(std::deque<std::int32_t>& queue, std::int32_t cell, std::size_t capacity)
{
  // An empty queue takes any cell, even -1, which the next real cell then replaces.
  if (queue.empty()) {
    queue.push_front(cell);
    return;
  }
  if (queue.front() == cell || cell == -1) return;
  if (queue.front() == -1) queue.pop_front();
  // A known cell moves to the front instead of appearing twice: 5, 3, 8 with cell 8 becomes 8, 5,
  // 3. Beyond the capacity the oldest cells fall off the back.
  std::erase(queue, cell);
  queue.push_front(cell);
  if (queue.size() > capacity) queue.resize(capacity);
}

void restart_exploration(ai_t& ai, horizontal_t<int> position, const stratum::implement_t& floor)
{
  // The eight neighbours only; the unit's own cell is not queued.
  std::vector<std::int32_t> around;
  for (int dir = 0; dir < 8; ++dir) {
    const horizontal_t<int>& d = dir_offset(dir);
    around.push_back(static_cast<std::int32_t>(grid_no_of({position.x + d.x, position.y + d.y})));
  }
  ai.queue = sorted_unique(std::move(around));
  std::vector<std::int32_t> doorways;
  for (std::uint32_t room = 0; room < floor.room_count(); ++room)
    for (const stratum::grid_no cell : floor.room_doorways(int(room)))
      doorways.push_back(static_cast<std::int32_t>(cell));
  ai.ai_queue = sorted_unique(std::move(doorways));
  ai.mark = -1;
}

}  // namespace tobiro::battle::logic
