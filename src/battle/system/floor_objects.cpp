/*
 * Creates the enemies and items of a battle and answers questions about what lies where. New
 * objects take their ids from one shared counter, are stored with the battle and, apart from
 * sequential enemies, are announced to the stage. Two cell queries keep sorted lists that are
 * built on first use and must be dropped when the objects behind them change, while the trap scan
 * walks the lowers afresh on each call.
 */
#include <algorithm>
#include <bit>
#include <climits>

#include "battle/system/battle_system.h"
#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle {

namespace {

// A passive record of this kind names in target1 the unit that may take its owner's place.
constexpr std::int32_t passive_substitute = 49;

bool marks_cell(const info::unitinf_t* record) { return record && (record->flags70 & 2); }
bool special(const info::unitinf_t* record) { return record && (record->id == 1015 || record->id == 1016); }

// The first passive whose target exists wins and broken targets are passed over. On null the
// caller keeps the original record.
const info::unitinf_t* substitute_of(const info::unitinf_t& record)
{
  for (const info::passiveinf_t& p : data::passive_records_of(record.id))
    if (p.kind == passive_substitute)
      if (const info::unitinf_t* other = data::find_unitinf(p.target1)) return other;
  return nullptr;
}

std::int32_t cell_of(horizontal_t<int> p) { return std::int32_t(grid_no_of(p)); }

}  // namespace

std::shared_ptr<stand_in_unit_t> system_t::add_enemy(const info::unitinf_t& record_in, horizontal_t<int> cell,
                                                     std::int32_t dir, std::int32_t level_mode, std::int32_t level,
                                                     bool called, bool substitute, bool sequential)
{
  const info::unitinf_t* record = &record_in;
  if (substitute && (record->flags73 & 2))
    if (const info::unitinf_t* other = substitute_of(*record)) record = other;
  // INT_MIN stands for no level given, so the floor's own level is used.
  if (level == INT_MIN) level = floor_state.level;
  if (level_mode == 1) {
    // Level mode 1 dereferences the difficulty, so one must be set. The step depends on whether
    // the unit was called, and a substitute gets its extra levels even if no other record was
    // found for it.
    level += data::difficulty_step_value(*difficulty, called ? 2 : 1, floor_state.level, 0);
    if (substitute) level += data::bt_config_int_or(119, 0);
  }
  auto unit = std::make_shared<stand_in_unit_t>();
  unit->id = id_counter++;
  unit->second_id = unit->id;
  unit->record = record;
  unit->type = unit_type_enemy;
  unit->cell = cell;
  unit->dir = dir;
  // Keeps INT_MIN from ever being stored as a real level, since it means no level.
  unit->level = std::max(level, INT_MIN + 1);
  unit->kind = called ? (substitute ? 0x0E : 2) : (substitute ? 0x0C : 1);
  const auto x = std::uint32_t(cell.x), y = std::uint32_t(cell.y);
  // The seeds are the battle's own, rotated by the cell, so nothing is drawn and equal battle
  // seeds give the same result on the same cell. Cell (5, 3) rotates them by 6, 5, 3 and 8.
  // Unsigned coordinates keep the remainders from going negative.
  unit->seeds = {std::rotl(seeds[0], int((x ^ y) % 32)), std::rotl(seeds[1], int(x % 32)),
                 std::rotl(seeds[2], int(y % 32)), std::rotl(seeds[3], int((x + y) % 32))};
  units[unit->id] = unit;
  register_unit(unit);
  // A new marking unit makes the cached list stale; marked_unit_cells rebuilds it on its next
  // call.
  if (marks_cell(record)) marked_cells.reset();
  if (!sequential) parts.stage->add_actor(unit->id);
  if (unit->boss_mark()) flagged_units.push_back(unit);
  return unit;
}

std::shared_ptr<lower_t> system_t::add_item(const info::unitinf_t& record, horizontal_t<int> cell,
                                            std::int32_t drop_mode, std::int32_t item_id, std::uint32_t item_flags)
{
  // Bits 3 and 4 hold the appraisal as a number from 0 to 3. An item with 1, or with 0 and a
  // record whose flag bit 0 is clear, is looked up among the known ids, and a negative entry of
  // magnitude 2 turns the value into 2: flags 0x08 become 0x10.
  const std::uint32_t appraisal = (item_flags >> 3) & 3;
  const bool appraised_drop = drop_mode == 0 || (drop_mode >= 2 && drop_mode <= 5);
  if (appraised_drop && item_id != 0 && (appraisal == 1 || (appraisal == 0 && !(record.item_flags & 1)))) {
    const data::appraisal_map_t& known = data::dungeon_section_get().appraisal.get();
    if (const auto it = known.find(item_id); it != known.end() && it->second.magnitude == 2 && it->second.negative)
      item_flags = (item_flags & ~0x08u) | 0x10u;
  }
  auto item = std::make_shared<lower_t>();
  item->id = next_lower_id(id_counter);
  item->record = &record;
  item->cell = cell;
  item->type = lower_type_item;
  item->item_id = item_id;
  item->item_flags = item_flags;
  append_lower(cell_of(cell), item);
  parts.stage->add_actor(item->id);
  return item;
}

// The reference points into the cache and ends when the cache is dropped, as add_enemy may do, so
// it should not be held across such a call.
const std::vector<std::int32_t>& system_t::marked_unit_cells()
{
  if (!marked_cells) {
    marked_cells.emplace();
    for (const auto& [id, unit] : units)
      if (unit && marks_cell(unit->record)) marked_cells->push_back(cell_of(unit->cell));
    std::sort(marked_cells->begin(), marked_cells->end());
  }
  return *marked_cells;
}

bool system_t::rect_has_special_lower(const h_rect_t<int>& rect)
{
  if (!special_cells) {
    special_cells.emplace();
    for (const auto& [cell, lower] : lowers)
      if (lower && special(lower->record)) special_cells->push_back(cell_of(lower->cell));
    // Sorted because the lookup below is a binary search.
    std::sort(special_cells->begin(), special_cells->end());
  }
  const auto holds = [&](std::int32_t cell) {
    return std::binary_search(special_cells->begin(), special_cells->end(), cell);
  };
  // Right and bottom are exclusive: left 2 and right 4 cover columns 2 and 3. A single cell takes
  // this short way, and an empty rectangle gives false.
  if (rect.right - rect.left == 1 && rect.bottom - rect.top == 1) return holds(std::int32_t(grid_no_at(rect.left, rect.top)));
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      if (holds(std::int32_t(grid_no_at(x, y)))) return true;
  return false;
}

// Codes INT_MIN + 3, + 5 and + 7 end the scan at once. Of the others + 2 beats + 1 in either
// order, and between equals the later trap wins for + 2 and for + 1 alike, except that + 1 never
// replaces + 2. With no match the caller's result comes back unchanged.
trap_scan_t system_t::scan_trap_codes(trap_scan_t result)
{
  for (const auto& [cell, lower] : lowers) {
    if (!lower || lower->type != lower_type_trap || !lower->record || lower->record->value_word != 2) continue;
    const std::int32_t code = lower->target_code;
    if (code == INT_MIN + 1) {
      if (result.code != INT_MIN + 2) result = {4, code, lower};
    } else if (code == INT_MIN + 2) {
      result = {4, code, lower};
    } else if (code == INT_MIN + 3 || code == INT_MIN + 5 || code == INT_MIN + 7) {
      return {4, code, lower};
    }
  }
  return result;
}

}  // namespace tobiro::battle
