/*
 * Adds enemies, items, traps and other lower objects to the floor and answers questions about
 * those already there. An addition builds its object, enters it in the registry and then has
 * staging show it, so the object is registered before it is shown. Two sorted cell lists, one for
 * marked units and one for special lowers, are built at the first question and dropped when an
 * addition could make them stale. Items and other lowers share append_lower(), which also counts
 * the change.
 */
#include <algorithm>
#include <climits>

#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle {

namespace {

bool marks_cell(const info::unitinf_t* record) { return record && (record->flags70 & 2); }
bool special(const info::unitinf_t* record) { return record && (record->id == 1015 || record->id == 1016); }

const info::unitinf_t* substitute_of(const info::unitinf_t& record)
{
  // Split passives whose first target has no record are passed over; the first one that resolves
  // wins, and null means there is none.
  for (const info::passiveinf_t& p : data::passive_records_of(record.id))
    if (p.kind == info::passive_split)
      if (const info::unitinf_t* other = data::find_unitinf(p.target1)) return other;
  return nullptr;
}

std::int32_t cell_of(horizontal_t<int> p) { return std::int32_t(grid_no_of(p)); }

// Bits 8 to 11 carry how the enemy was called: bit 8 a common enemy, bit 9
// a called one, bits 10 and 11 a substitute.
std::uint32_t enemy_type_word(bool called, bool substitute)
{
  // A substitute loses the common bit: uncalled it gives 0x0C00, called 0x0E00, against 0x0100 and
  // 0x0200 for the others.
  const std::uint32_t kind = called ? (substitute ? 0x0E : 2) : (substitute ? 0x0C : 1);
  return kind << 8;
}

}  // namespace

std::shared_ptr<unit_t> population_t::add_enemy(const info::unitinf_t& record_in, horizontal_t<int> cell,
                                                std::int32_t dir, const enemy_entry_t& entry)
{
  const bool called = entry.called;
  const bool substitute = entry.substitute;
  const info::unitinf_t* record = &record_in;
  // Only records with this flag change to another unit. Any other substitute keeps its record but
  // still gets the substitute bits and, in level mode 1, the level offset.
  if (substitute && (record->flags73 & 2))
    if (const info::unitinf_t* other = substitute_of(*record)) record = other;
  // INT_MIN means the entry names no level and takes the floor's. Level mode 1 then adds the
  // difficulty step to either.
  std::int32_t level = entry.level == INT_MIN ? strata.floor_state().level : entry.level;
  if (entry.level_mode == 1) {
    level += data::difficulty_step_value(*hub.difficulty(), called ? 2 : 1, strata.floor_state().level, 0);
    if (substitute) level += data::bt_config_int_or(data::config_level_offset, 0);
  }
  // The level is held above INT_MIN, so a computed level cannot be mistaken for the mark of a
  // missing one.
  const std::shared_ptr<unit_t> unit =
      unit_maker()->make_enemy(hub, *record, cell, dir, std::max(level, INT_MIN + 1),
                               enemy_type_word(called, substitute), enemy_seed_words(streams.seeds, cell.x, cell.y));
  if (!unit) return nullptr;
  registry.units()[unit->id] = unit;
  registry.register_unit(unit);
  // The record after substitution decides, as it is the one the unit was made from. Without the
  // reset a list built earlier would miss the new cell.
  if (marks_cell(record)) marked_cells_.reset();
  // Puppets of units this enemy may summon are loaded now, ahead of any summoning; INT_MIN marks
  // an unused target.
  for (const info::passiveinf_t* passive : unit->passive_records(info::passive_summons))
    for (const std::int32_t id : {passive->target1, passive->target2})
      if (id != INT_MIN) parts.stage->preload_unit_puppet(id);
  if (!entry.sequential) staging.show_unit(*unit);
  if (unit->boss_mark()) rewards.flag_unit(unit);
  return unit;
}

std::shared_ptr<litem_t> population_t::add_item(const info::unitinf_t& record, horizontal_t<int> cell,
                                                std::int32_t drop_mode, data::item_t item)
{
  // Bits 3 and 4 hold a value from 0 to 3. In the drop modes below, 1 qualifies, and 0 does so
  // only if the record's item flag is clear. If the dungeon already knows the item as negative
  // with magnitude 2, the value becomes 2, so flags 0x08 turn into 0x10. The item is the method's
  // own copy.
  const std::uint32_t appraisal = (item.flags >> 3) & 3;
  const bool appraised_drop = drop_mode == 0 || (drop_mode >= 2 && drop_mode <= 5);
  if (appraised_drop && item.id != 0 && (appraisal == 1 || (appraisal == 0 && !(record.item_flags & 1)))) {
    const data::appraisal_map_t& known = data::dungeon_section_get().appraisal.get();
    if (const auto it = known.find(item.id); it != known.end() && it->second.magnitude == 2 && it->second.negative)
      item.flags = (item.flags & ~0x08u) | 0x10u;
  }
  std::shared_ptr<litem_t> lying = make_item(&hub, registry.id_counter(), record, cell, item);
  append_lower(cell_of(cell), lying);
  staging.show_lower(*lying);
  return lying;
}

const std::vector<std::int32_t>& population_t::marked_unit_cells()
{
  // The returned reference points into the cached list, so it must not be kept across an
  // add_enemy() that resets it.
  if (!marked_cells_) {
    marked_cells_.emplace();
    for (const auto& [id, unit] : registry.units())
      if (unit && marks_cell(unit->record)) marked_cells_->push_back(cell_of(unit->cell));
    std::sort(marked_cells_->begin(), marked_cells_->end());
  }
  return *marked_cells_;
}

bool population_t::rect_has_special_lower(const h_rect_t<int>& rect)
{
  if (!special_cells_) {
    special_cells_.emplace();
    for (const auto& [cell, lower] : registry.lowers())
      if (lower && special(lower->record)) special_cells_->push_back(cell_of(lower->cell));
    // The binary search below needs this order.
    std::sort(special_cells_->begin(), special_cells_->end());
  }
  const auto holds = [&](std::int32_t cell) {
    return std::binary_search(special_cells_->begin(), special_cells_->end(), cell);
  };
  // Right and bottom are exclusive, so a width and height of 1 is a single cell and needs one
  // lookup. An empty rectangle holds nothing and gives false.
  if (rect.right - rect.left == 1 && rect.bottom - rect.top == 1)
    return holds(std::int32_t(grid_no_at(rect.left, rect.top)));
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      if (holds(std::int32_t(grid_no_at(x, y)))) return true;
  return false;
}

trap_scan_t population_t::scan_trap_codes(trap_scan_t result)
{
  // Codes are ranked: INT_MIN + 3, + 5 or + 7 ends the scan at once, + 2 replaces whatever was
  // found, and + 1 gives way to a + 2 already held. If no trap qualifies, the result passed in
  // comes back unchanged, so a caller can carry over an earlier find.
  for (const auto& [cell, lower] : registry.lowers()) {
    const auto* trap = dynamic_cast<const ltrap_t*>(lower.get());
    if (!trap || !trap->record || trap->record->value_word != 2) continue;
    const std::int32_t code = trap->no;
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

std::shared_ptr<lower_t> population_t::add_lower(const info::unitinf_t& record, horizontal_t<int> cell,
                                                 std::int32_t trap_parameter, std::int32_t hide,
                                                 const std::shared_ptr<const void>& preceding, bool parallel)
{
  std::shared_ptr<lower_t> lower;
  switch (lower_class_of_record(record)) {
    case lower_type_item:
      return nullptr;
    case lower_type_trap: {
      const bool may_hide = (record.flags71 & 1) != 0;
      // A trap parameter of 0 falls back to the record's effect code. Only records with value word
      // 5 bring their own last argument; the others use trap_lasts.
      auto trap = make_trap(&hub, registry.id_counter(), record, cell,
                            trap_parameter != 0 ? trap_parameter : record.effect_code, may_hide,
                            record.value_word == 5 ? record.growth_id : trap_lasts);
      // Zero leaves what make_trap() set. A negative value sets the field only if the record
      // allows hiding, and a positive one clears it.
      if (hide != 0) trap->ext = may_hide && hide < 0;
      lower = std::move(trap);
      break;
    }
    default:
      lower = make_lower(&hub, registry.id_counter(), record, cell);
  }
  append_lower(std::int32_t(grid_no_of(cell)), lower);
  // Dropped after the append, so the next rectangle question rebuilds the list with this object in
  // it.
  if (record.id == 1015 || record.id == 1016) special_cells_.reset();
  staging.show_lower_after(*lower, parallel);
  if (preceding) parts.stage->fade_in_after(lower->id, preceding);
  return lower;
}

void population_t::append_lower(std::int32_t cell, std::shared_ptr<lower_t> lower)
{
  // Insertion and count belong together: whoever compares the count would otherwise miss the new
  // object.
  registry.lowers().emplace_back(cell, std::move(lower));
  registry.count_lower_change();
}

}  // namespace tobiro::battle
