/*
 * Three actions take knowledge away by different routes. rev_log_t adds cells to an AI unit's two
 * sorted cell lists, forget_map_t clears the floor's map state and queues suborders that show the
 * change, and forget_item_t swaps the identified flag of inventory entries for the unidentified
 * one. The two verdict functions at the end read the same inventory section without changing it.
 * forget_item_t and its verdict share the forgettable test, so both count the same entries.
 */
#include "battle/logic/actions/memory_actions.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/field_suborders.h"
#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/moved_units.h"
#include "battle/logic/actions/record_fields.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/battle_memory_access.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_record.h"
#include "game_data/store/random_draws.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t text_map_forgotten = 117;
constexpr std::int32_t text_whole_map_forgotten = 118;
constexpr std::int32_t text_items_forgotten = 108;
constexpr std::int32_t code_marked_use = 13;
constexpr std::int32_t code_map_kept = 14;
// This flag and the next are both bit 0, but of different fields: this one is tested in an item
// record's item_flags, the other in a trap record's flags71.
constexpr std::uint8_t flag_never_forgotten = 0x01;
constexpr std::uint8_t trap_flag_hides_again = 0x01;
// The map's marker bits in the floor flags, bit 0 the floor's marker bit.
constexpr std::uint32_t floor_marker_bits = 0x0Fu;

// Leaves the identified flag out of the test, so entries that are already unknown pass too;
// forgettable adds that condition. The record is checked first because its flags are read next.
bool can_forget(const data::item_t& item)
{
  return item.record && (item.record->item_flags & flag_never_forgotten) == 0 && !item.equipped() && item.id != 0;
}

bool forgettable(const data::item_t& item) { return can_forget(item) && (item.flags & data::item_flag_identified); }

// The two flags are changed together so that an entry never ends up with both set.
void forget(data::item_t& item)
{
  item.flags &= ~data::item_flag_identified;
  item.flags |= data::item_flag_unidentified;
}

// Fisher-Yates from the front on 31-bit draws.
template <typename T>
void shuffle_with(std::vector<T>& values, action_stream_t& g)
{
  // Starts at 1, so a list of fewer than two values makes no draw. The bound i + 1 lets a value
  // stay where it is.
  for (std::size_t i = 1; i < values.size(); ++i) {
    const auto j = Xorshift::rng_below_32(Xorshift::draw32_t{g}, static_cast<std::uint32_t>(i + 1));
    std::swap(values[i], values[j]);
  }
}

// Adds the cells to the sorted list, keeping it sorted and without
// duplicates, so that membership stays a bisection over a sorted list.
void merge_cells(std::deque<std::int32_t>& list, std::vector<std::int32_t> cells)
{
  // Both inputs are sorted first because set_union requires it; the existing list is not relied on
  // to be in order.
  std::vector<std::int32_t> merged(list.begin(), list.end());
  std::sort(merged.begin(), merged.end());
  std::sort(cells.begin(), cells.end());
  std::vector<std::int32_t> out;
  std::set_union(merged.begin(), merged.end(), cells.begin(), cells.end(), std::back_inserter(out));
  // set_union keeps repeats that occur within one input: {3} and {5, 5} give 3, 5, 5, which
  // becomes 3, 5 here.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  list.assign(out.begin(), out.end());
}

void log_line(act::action_t& order, std::int32_t key) { order.push_show_log<4>(bt_text_plain(key).body); }

}  // namespace

std::int32_t count_forgettable_items(const data::item_list_t& items)
{
  return static_cast<std::int32_t>(std::count_if(items.items.begin(), items.items.end(), forgettable));
}

// Fails only for a subject state below 2, a target with less than 1 HP or one fixed by its record.
// A target without AI memory, or a missing floor, still counts as a success with nothing changed.
bool rev_log_t::apply(act::subject_t& subject, combatant_t& target)
{
  unit::unit_t& unit = *target.unit;
  if (subject.state < 2 || unit.hp() < 1.0 || fixed_by_record(unit)) return false;
  const stratum::implement_t* floor = system ? system->floor() : nullptr;
  if (!dynamic_cast<unit::npc_unit_t*>(&unit) || !floor) return true;
  auto* ai = dynamic_cast<ai_t*>(&battle_memory(unit));
  if (!ai) return true;
  std::vector<std::int32_t> around;
  for (int dir = 0; dir < 8; ++dir) {
    const horizontal_t<int> p{unit.cell.x + dir_offset(dir).x, unit.cell.y + dir_offset(dir).y};
    // The bounds are checked before the cell becomes a row-by-row index. On a floor 10 wide, x -1
    // in row 2 would otherwise turn into 19, the last cell of row 1.
    if (p.x >= 0 && p.y >= 0 && p.x < int(floor->width()) && p.y < int(floor->height()))
      around.push_back(p.y * int(floor->width()) + p.x);
  }
  // The up to eight neighbours of the unit's cell go into queue and the doorways of all rooms into
  // ai_queue. Entries already there stay.
  merge_cells(ai->queue, std::move(around));
  std::vector<std::int32_t> doorways;
  for (std::uint32_t room = 0; room < floor->room_count(); ++room)
    for (const stratum::grid_no cell : floor->room_doorways(int(room))) doorways.push_back(std::int32_t(cell));
  merge_cells(ai->ai_queue, std::move(doorways));
  ai->mark = -1;
  return true;
}

// All refusals come before the first change, so a false return leaves the map as it was. Once past
// them the method always returns true, even if no trap was hidden.
bool forget_map_t::before_compute(targets_t&)
{
  unit::unit_t& u = *user->unit;
  const bool marked = use && use->suppression_marker != 0;
  // A use with a suppression marker goes on only if its override is set as well.
  if (!system || (marked && !use->suppression_override)) return false;
  const bool party_use = marked && (party_flags(u) & 1u) != 0;
  // Bit 0 of the difficulty's rules protects the map. Only a marked use by a user with party flag
  // bit 0 reports this through an outcome code.
  if (system->difficulty() && (system->difficulty()->rule_flags & 1u)) {
    if (party_use) order->outcome_codes.push_back(code_map_kept);
    return false;
  }
  data::dungeon_section_for_change().floor_flags &= ~floor_marker_bits;
  conditions_t& map = system->conditions();
  // Must be read before the reset below, since update_mask may change the bit. Comparing the two
  // readings decides whether the whole-map line is logged.
  const bool was_revealed = (map.mask & 1) != 0;
  map.word2 &= ~0x3F;
  map.extra.clear();
  map.update_mask();
  const bool still_revealed = (map.mask & 1) != 0;
  system->strata.floor_state_for_change().sight = 0;
  if (stratum::implement_t* floor = system->strata.floor()) {
    // If bit 0 is still in the mask after the reset, the floor is revealed again right after being
    // forgotten.
    floor->forget_map();
    if (still_revealed) floor->reveal_all();
  }

  std::set<std::int32_t> ids;
  std::vector<std::int32_t> hidden;
  for (const auto& [cell, lower] : system->registry.lowers()) {
    if (!lower) continue;
    // Added before the trap filter, so the marker reset covers every lower object on the floor,
    // not just the traps that hide again.
    ids.insert(lower->id);
    auto* trap = dynamic_cast<ltrap_t*>(lower.get());
    if (!trap || !trap->current_record || !(trap->current_record->flags71 & trap_flag_hides_again)) continue;
    // The trap that the use itself names is not hidden. If the use has an item id, that must equal
    // the trap's object id; otherwise the trap's record must match the suppression marker and its
    // cell must lie in the user's area, whose right and bottom edges are exclusive.
    const bool kept = use && use->item_id != 0 ? trap->id == use->item_id
                                               : use && use->suppression_marker != 0 &&
                                                     trap->current_record->id == use->suppression_marker &&
                                                     trap->cell.x >= u.area().left && trap->cell.x < u.area().right &&
                                                     trap->cell.y >= u.area().top && trap->cell.y < u.area().bottom;
    if (kept) continue;
    trap->ext = true;
    hidden.push_back(trap->id);
  }
  for (const auto& [id, object] : system->registry.units())
    if (object && object->current_record && (object->current_record->flags70 & 0x02u)) ids.insert(id);

  // Both suborders carry the recomputed mask; the reset is chosen when there are ids to hand over.
  if (ids.empty()) {
    auto detect = std::make_unique<act::update_detect_so>();
    detect->marker_mode = static_cast<std::uint32_t>(map.mask);
    order->push_suborder(std::move(detect));
  } else {
    auto reset = std::make_unique<act::reset_marker_t>();
    reset->marker_mode = static_cast<std::uint32_t>(map.mask);
    reset->units = std::move(ids);
    order->push_suborder(std::move(reset));
  }
  // Queued after the marker suborder, one for each trap hidden above.
  for (const std::int32_t id : hidden) {
    auto ignite = std::make_unique<act::ignite_actor_t>();
    ignite->unit = id;
    ignite->ignite = false;
    order->push_suborder(std::move(ignite));
  }
  log_line(*order, text_map_forgotten);
  if (was_revealed && !still_revealed) log_line(*order, text_whole_map_forgotten);
  add_moved_unit(u);
  if (party_use) order->outcome_codes.push_back(code_marked_use);
  return true;
}

// Works on the whole inventory, not on something the target carries: the target only has to be
// alive, not fixed and flagged as party. Past these checks the result is true even if no entry
// changed.
bool forget_item_t::apply(act::subject_t& subject, combatant_t& target)
{
  unit::unit_t& unit = *target.unit;
  if (subject.state < 2 || unit.hp() < 1.0 || fixed_by_record(unit) || (party_flags(unit) & 1u) == 0) return false;
  data::item_list_t& list = data::item_section_for_change(data::game_data_store().items);
  action_stream_t& counts = drop_order_stream();
  // The count and chance draws advance the shared stream itself, while both shuffles run on this
  // copy and leave the shared stream alone.
  action_stream_t shuffles = counts;
  const std::int32_t low = param_int(*record, 0);
  const std::int32_t high = param_int(*record, 1);
  const float chance = record->real_params[0];
  const bool marked = use && use->suppression_marker != 0;

  // Reorders the inventory itself and so must run before the candidates are collected, because
  // they are stored as indexes into it.
  if (param_int(*record, 2) != 0) shuffle_with(list.items, shuffles);
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < list.items.size(); ++i)
    if (forgettable(list.items[i])) candidates.push_back(i);
  const auto cands = static_cast<std::int32_t>(candidates.size());

  const bool ranged = low < high;
  std::int32_t n = ranged ? draw_uniform_int(counts, low, high) : low;
  // A negative count stands for half the candidates, rounded up: 5 candidates give 3. The clamp
  // then keeps the number within what is there.
  if (n < 0) n = (cands + 1) / 2;
  n = std::clamp(n, 0, cands);
  // Below a chance of 1 each of the n picks is rolled separately and n becomes the number of
  // successes. If all fail, a marked use still takes one entry when there is a candidate, and any
  // other use takes none.
  if (chance < 1.0f) {
    std::int32_t successes = 0;
    for (std::int32_t i = 0; i < n; ++i) successes += Xorshift::chance(chance, counts) ? 1 : 0;
    n = successes != 0 ? successes : (marked ? std::min(1, cands) : 0);
  } else if (!ranged) {
    // With neither a range nor rolls, the shared stream still moves on by n.
    counts.discard(static_cast<std::uint64_t>(n));
  }

  const std::int32_t before = count_forgettable_items(list);
  // For a part of the candidates, their indexes are shuffled and the first n taken. Otherwise
  // every entry that passes can_forget is marked unidentified, including those not identified
  // before; this also happens with no candidates, where 0 < 0 is false.
  if (n < cands) {
    shuffle_with(candidates, shuffles);
    for (std::int32_t i = 0; i < n; ++i) forget(list.items[candidates[std::size_t(i)]]);
  } else {
    for (data::item_t& item : list.items)
      if (can_forget(item)) forget(item);
  }
  // Compares counts of forgettable entries, so flags set on entries that were already unknown do
  // not count as a change.
  const bool changed = count_forgettable_items(list) < before;
  const bool announced = (order->flags & 1u) != 0;
  if ((changed || marked) && param_int(*record, 2) == 0 && unit.current_record &&
      (unit.current_record->flags70 & 0x20u) && announced)
    subject.reactions.push_back(code_marked_use);
  unit.drop_caches();
  if (changed || marked) {
    log_line(*order, text_items_forgotten);
    if (marked) subject.reactions.push_back(code_marked_use);
  }
  return true;
}

// One forgettable entry is enough for 0. The record's count and chance are not considered.
std::int32_t forget_item_verdict(const unit::unit_t& target)
{
  if (is_fixed(target) || (party_flags(target) & 1u) == 0) return 2;
  return count_forgettable_items(data::item_section_get(data::game_data_store().items)) >= 1 ? 0 : 2;
}

// Unlike the verdict above it ignores appraisal and the protection flag: any entry with a record
// that is not worn is enough.
std::int32_t drop_items_verdict(const unit::unit_t& target)
{
  if (target.hp() < 1.0 || is_fixed(target) || (party_flags(target) & 1u) == 0) return 2;
  const auto& items = data::item_section_get(data::game_data_store().items).items;
  return std::any_of(items.begin(), items.end(), [](const data::item_t& i) { return i.record && !i.equipped(); }) ? 0
                                                                                                                  : 2;
}

}  // namespace tobiro::battle::logic
