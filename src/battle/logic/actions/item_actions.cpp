/*
 * Moves items between the party's inventory and the floor, or takes them off their wearer, and
 * writes the results into the order as drop entries and log lines. One effect scatters loose items
 * in random order and may break fragile ones, one only unequips, and one knocks worn gear off to a
 * cell beside or farther from the target. The last two ask the same hit test, which remembers its
 * answer per unit. Random choices come from separate streams or generator copies, so the number
 * and order of draws is part of the behaviour.
 */
#include "battle/logic/actions/item_actions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/logic/actions/summon_draws.h"
#include "battle/logic/actions/extra_count_roll.h"
#include "battle/logic/placement_rule.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_parts.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/system/record_in_effect.h"
#include "battle/unit/npc_unit.h"
#include "dungeon/stratum.h"
#include "battle/unit/unit_base.h"
#include "battle/unit/battle_memory.h"
#include "foundation/log.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/dungeon_section.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_names.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/random_draws.h"
#include "game_data/store/value_tables.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t code_items_dropped = 13;
constexpr std::int32_t text_items_scattered = 109;
constexpr std::int32_t text_broke = 250;
constexpr std::int32_t text_broke_count = 251;
constexpr std::int32_t text_knocked_loose = 226;
constexpr std::int32_t text_taken_off = 233;
constexpr std::int32_t drop_origin_skill = 6;
constexpr std::int32_t fragile_race = 0x21000061;
constexpr std::int32_t type_weapon = 7;
constexpr std::int32_t type_accessory = 9;
constexpr std::int32_t slot_count = 3;

// One item that reached the floor. Break state: 0 intact, -k: k pieces of
// its stack broke, +k: it is gone (k is one more than the pieces before).
struct drop_record_t {
  std::int32_t break_state = 0;
  std::shared_ptr<litem_t> item;
  // Starts at 0 and is shared with the entry made from this record, so both refer to the same
  // number.
  std::shared_ptr<int> counter;
  horizontal_t<int> cell{};
};

data::item_list_t& inventory_for_change() { return data::item_section_for_change(data::game_data_store().items); }

bool party_unit(const unit::unit_t& unit) { return (unit.type_word() & 1) != 0; }
bool record_fixed(const unit::unit_t& unit) { return unit.record && (unit.record->flags70 & 0x02); }

// For individual items, owner_or_count holds this id while they are worn and 0 when they are not;
// for stacks the same field is the piece count.
std::int32_t wearer_id(const unit::unit_t& unit)
{
  const info::unitinf_t* record = record_in_effect(unit);
  return record ? record->id : 0;
}

act::drop_set_t& drop_set_of(act::action_t& order, const unit::unit_t& target)
{
  // The first caller fixes the origin at the centre of its target. Later drops in the same order
  // join that set and keep the origin.
  if (!order.drop_set) {
    order.drop_set = std::make_unique<act::drop_set_t>();
    const float_pair centre = target.area_center();
    order.drop_set->origin = {centre.x, centre.y};
  }
  return *order.drop_set;
}

act::item_entry_t entry_of(const drop_record_t& drop, std::int32_t mode)
{
  act::item_entry_t entry;
  entry.object_id = drop.item->id;
  entry.mode_a = entry.mode_b = mode;
  entry.floor_item = drop.item;
  entry.counter = drop.counter;
  entry.cell = drop.cell;
  return entry;
}

std::u16string break_message(const drop_record_t& drop)
{
  // The sign only says whether the item is gone, so the magnitude is the number of broken pieces:
  // -2 and +2 both name two, while -1 and +1 use the text without a number.
  const std::int32_t pieces = std::abs(drop.break_state);
  bt_message_t line = bt_text_plain(pieces > 1 ? text_broke_count : text_broke);
  if (pieces > 1) bt_message_put_num(line, pieces);
  game_id_colored_name(line, static_cast<std::uint32_t>(drop.item->item.id));
  return line.body;
}

// Fragile pieces break: a stack loses one piece per break, a last piece
// takes its floor item off the floor.
void break_fragile_items(system_t& system, std::vector<drop_record_t>& drops)
{
  // Holds one index into drops per fragile piece, so a larger stack is more likely to be picked. A
  // single item at 0 and a stack of three at 1 give {0, 1, 1, 1}.
  std::vector<std::size_t> pieces;
  for (std::size_t i = 0; i < drops.size(); ++i) {
    const data::item_t& item = drops[i].item->item;
    const info::unitinf_t* r = item.record;
    if (!r || r->type < 6 || r->type > 10 || r->race_id != fragile_race) continue;
    // An individual item counts as one piece, because its owner_or_count is a wearer id and not an
    // amount.
    const std::int32_t count = item.individual() ? 1 : std::max(item.owner_or_count, 0);
    pieces.insert(pieces.end(), static_cast<std::size_t>(count), i);
  }
  const std::int32_t breaking = extra_count_roll(static_cast<std::int32_t>(pieces.size()));
  if (breaking <= 0) return;
  data::dungeon_stream_t& stored = data::dungeon_section_for_change().stream(stream_breakage);
  // The shuffle runs on a copy taken before the discard. The stored stream thus moves on by
  // exactly one draw, however many pieces are shuffled.
  data::dungeon_stream_t copy = stored;
  stored.discard(1);
  shuffle_with(pieces, copy);
  const auto n = std::min(pieces.size(), static_cast<std::size_t>(breaking));
  for (std::size_t k = 0; k < n; ++k) {
    drop_record_t& drop = drops[pieces[k]];
    if (drop.break_state > 0) continue;
    data::item_t& item = drop.item->item;
    // A stack of three hit three times goes through -1 and -2 with one piece left, then is removed
    // from the floor and ends at +3.
    if (!item.individual() && item.owner_or_count > 1) {
      --item.owner_or_count;
      --drop.break_state;
    } else {
      const std::int32_t id = drop.item->id;
      // Only the registry entry goes. The drop record still shares ownership of the item, so its
      // name can be read for the message afterwards.
      std::erase_if(system.registry.lowers(),
                    [id](const auto& entry) { return entry.second && entry.second->id == id; });
      drop.break_state = std::abs(drop.break_state) + 1;
    }
  }
}

// Every inner cell of the floor by its ring around the target: rings 1 to
// 3 first, then the target's own cell, then everything farther; the order
// within a ring is the generator copy's shuffle as the sort leaves it.
std::vector<horizontal_t<int>> throw_candidates(const system_t& system, horizontal_t<int> at,
                                                Xorshift::xorshift_t<64> copy)
{
  // The generator arrives by value, so the owner's state does not advance.
  struct candidate_t {
    std::int32_t ring;
    horizontal_t<int> cell;
  };
  std::vector<candidate_t> all;
  const stratum::implement_t* floor = system.floor();
  const auto width = floor ? static_cast<std::int32_t>(floor->width()) : 0;
  const auto height = floor ? static_cast<std::int32_t>(floor->height()) : 0;
  all.reserve(static_cast<std::size_t>(std::max(width - 1, 0)) * static_cast<std::size_t>(std::max(height - 1, 0)));
  // Row 0 and column 0 are left out as border. Without a floor both sizes are 0 and the result is
  // empty.
  for (std::int32_t y = 1; y < height; ++y)
    for (std::int32_t x = 1; x < width; ++x) {
      // The distance is the larger of the two axis offsets, so rings are squares. From (5, 5), the
      // cell (7, 4) is in ring 2, (5, 5) itself gets 4, and (11, 5), six away, gets 5.
      const std::int32_t d = std::max(std::abs(x - at.x), std::abs(y - at.y));
      all.push_back({d == 0 ? 4 : (d <= 3 ? d : 5), {x, y}});
    }
  shuffle_with(all, copy);
  // std::sort is not stable, so a stable sort here could pick other cells from the same generator
  // state.
  std::sort(all.begin(), all.end(), [](const candidate_t& a, const candidate_t& b) { return a.ring < b.ring; });
  std::vector<horizontal_t<int>> cells;
  cells.reserve(all.size());
  for (const candidate_t& c : all) cells.push_back(c.cell);
  return cells;
}

std::optional<horizontal_t<int>> free_cell_near(system_t& system, const info::unitinf_t& record, horizontal_t<int> at)
{
  return system.parts.turn_code->find_free_cell_near(record, at, 0);
}

}  // namespace

bool drop_items_t::apply(act::subject_t& subject, combatant_t& target)
{
  unit::unit_t& unit = *target.unit;
  if (subject.state < 2 || unit.hp() < 1.0 || record_fixed(unit) || !party_unit(unit) || !system) return false;
  const std::int32_t keep_mode = record->int_params[1];
  if (unit.has_passive(info::passive_theft_guard)) {
    // State 1 fails the "state < 2" test that the apply methods here start with, so the guard also
    // stops later ones on this subject. With another mode only this effect is skipped.
    if (keep_mode == 0) subject.state = 1;
    return false;
  }

  data::item_list_t& list = inventory_for_change();
  // Indices are shuffled instead of the list itself, so the items that stay keep their inventory
  // order.
  std::vector<std::size_t> order_of_entries(list.items.size());
  for (std::size_t i = 0; i < order_of_entries.size(); ++i) order_of_entries[i] = i;
  shuffle_with(order_of_entries, data::dungeon_section_for_change().stream(stream_drop_order));

  const std::int32_t low = record->first_param;
  const std::int32_t high = record->int_params[0];
  // A number is drawn only if low is below high; otherwise low is used and the stream stays
  // untouched.
  std::int32_t wanted =
      low < high ? Xorshift::uniform_int_draw32(Xorshift::draw64_t{system->streams.ritem}, low, high) : low;
  // Zero or less means no limit: everything loose that finds a cell is dropped.
  if (wanted <= 0) wanted = INT_MAX;

  std::vector<drop_record_t> drops;
  const horizontal_t<int> at{unit.area().left, unit.area().top};
  // The limit counts items that landed, so one that is equipped or finds no room does not use up a
  // place.
  for (std::size_t k = 0; k < order_of_entries.size() && static_cast<std::int32_t>(drops.size()) < wanted; ++k) {
    const std::size_t index = order_of_entries[k];
    // A copy, because the list entry is erased further down while its data has been passed on.
    const data::item_t item = list.items[index];
    if (item.equipped() || !item.record) continue;
    const auto cell = free_cell_near(*system, *item.record, at);
    // An item with no room to land stays in the inventory.
    if (!cell) continue;
    auto counter = std::make_shared<int>(0);
    std::shared_ptr<litem_t> lying = system->population.add_item(*item.record, *cell, drop_origin_skill, item);
    // The inventory entry is erased only after the floor item exists, so a failed add loses
    // nothing.
    if (!lying) continue;
    drops.push_back({0, lying, counter, *cell});
    list.items.erase(list.items.begin() + static_cast<std::ptrdiff_t>(index));
    // Erasing shifts the entries behind it down by one, and the saved indices must follow: after
    // index 2 is erased, a stored 5 becomes 4. Without this the loop would take the wrong items or
    // run past the end.
    for (std::size_t& later : order_of_entries)
      if (later > index) --later;
  }

  if ((keep_mode == 0 || (use && use->word_a != 0)) && subject.unit_record && (subject.unit_record->flags70 & 0x20) &&
      (order->flags & 1))
    subject.codes.push_back(code_items_dropped);

  // Runs after all drops have landed, so the roll and the shuffle cover the pieces of the whole
  // scatter.
  if (!drops.empty()) break_fragile_items(*system, drops);
  act::drop_set_t& set = drop_set_of(*order, unit);
  for (const drop_record_t& drop : drops) {
    act::item_entry_t entry = entry_of(drop, 0);
    if (drop.break_state != 0) {
      // Kind 1 is an item that is gone, kind 2 a stack that lost pieces but still lies there.
      entry.break_kind = drop.break_state > 0 ? 1 : 2;
      entry.break_message = break_message(drop);
    }
    set.entries.push_back(std::move(entry));
  }
  unit.drop_caches();
  // The line is logged and the effect counts as applied even if no item found a cell.
  order->push_show_log<4>(bt_text_plain(text_items_scattered).body);
  return true;
}

bool drop_or_unequip_t::is_hit(combatant_t& target)
{
  const unit::unit_t& unit = *target.unit;
  if (!party_unit(unit)) return false;
  const data::item_list_t& list = data::item_section_get(data::game_data_store().items);
  // Something must be removable before the remembered result or the roll is looked at, so a unit
  // with nothing to lose spends no draw.
  bool removable = false;
  for (std::int32_t slot = 0; slot < slot_count && !removable; ++slot) {
    // Each bit of first_param selects a slot: 5 covers slots 0 and 2.
    if (!(record->first_param & (1 << slot))) continue;
    const std::size_t entry = list.find_equipped(wearer_id(unit), slot);
    removable = entry != list.end() && list.can_unequip(entry) == data::item_allowed;
  }
  if (!removable) return false;
  // One roll decides for the unit, and asking again returns the same answer without another draw.
  if (const auto known = hits.find(&unit); known != hits.end()) return known->second != 0;
  const double chance = record->real_params[0];
  bool hit = false;
  // NaN, or a chance of 1 and above, hits without drawing, and 0 or below misses without drawing.
  // Only chances in between advance the chosen stream.
  if (std::isnan(chance) || chance >= 1.0) {
    hit = true;
  } else if (chance > 0.0) {
    data::dungeon_t& dungeon = data::dungeon_section_for_change();
    data::dungeon_stream_t& stream =
        dungeon.stream(record->int_params[1] == 0 ? stream_first_chance : stream_second_chance);
    hit = chance > Xorshift::xorshift32_canonical(stream);
  }
  hits[&unit] = hit ? 1 : 0;
  return hit;
}

bool unequip_t::apply(act::subject_t& subject, combatant_t& target)
{
  unit::unit_t& unit = *target.unit;
  if (subject.state < 2 || !is_hit(target) || !party_unit(unit)) return false;
  data::item_list_t& list = inventory_for_change();
  // Also serves as the record of success: if it stays empty, nothing was taken off and the method
  // returns false.
  std::vector<std::u16string> messages;
  for (std::int32_t slot = 0; slot < slot_count; ++slot) {
    if (!(record->first_param & (1 << slot))) continue;
    const std::size_t entry = list.find_equipped(wearer_id(unit), slot);
    if (entry == list.end() || list.can_unequip(entry) != data::item_allowed) continue;
    data::item_t& item = list.items[entry];
    bt_message_t line = bt_text_plain(text_taken_off);
    line.body += u"<item>";
    data::append_name(item, line);
    messages.push_back(line.body);
    // Clearing the owner takes the item off while it remains in the inventory. The player cache is
    // invalidated because it may still count the worn item.
    if (item.individual() && item.owner_or_count != 0) {
      item.owner_or_count = 0;
      data::invalidate_player_cache();
    }
  }
  if (messages.empty()) return false;
  unit.drop_caches();
  for (std::u16string& message : messages) order->push_show_log<4>(std::move(message));
  return true;
}

// Works once per use, on the first party unit among the targets. Each path returns true, so a miss
// or an empty result does not hold up the rest of the use.
bool drop_equip_t::before_compute(targets_t& targets)
{
  const auto found = std::find_if(targets.begin(), targets.end(), [](const auto& t) { return party_unit(*t->unit); });
  if (found == targets.end() || !system) return true;
  combatant_t& target = **found;
  if (!is_hit(target)) return true;
  unit::unit_t& unit = *target.unit;
  const bool beside = record->int_params[0] == 0 && record->int_params[1] == 0;
  const horizontal_t<int> at{unit.area().left, unit.area().top};

  data::item_list_t& list = inventory_for_change();
  const std::int32_t wearer = wearer_id(unit);
  std::vector<horizontal_t<int>> candidates;
  bool candidates_built = false;
  std::vector<drop_record_t> drops;
  std::vector<std::u16string> messages;
  // Walks backwards, so erasing entry k only shifts entries that were already visited.
  for (std::size_t k = list.items.size(); k-- > 0;) {
    const data::item_t item = list.items[k];
    if (!item.individual() || item.owner_or_count != wearer || !item.record) continue;
    const std::int32_t type = item.record->type;
    // Gear that is both cursed and equipped stays on.
    if (type < type_weapon || type > type_accessory || (item.cursed() && item.equipped())) continue;
    // The type offset picks the bit: type 8 gives bit 1, so it needs a mask containing 2.
    if (!(record->first_param & (1 << (type - type_weapon)))) continue;
    // The cells are worked out at the first item that qualifies and then reused, so the shuffle
    // happens at most once and not at all when nothing can come off.
    if (!candidates_built) {
      candidates_built = true;
      if (beside) {
        candidates.push_back(at);
      } else {
        auto* npc = dynamic_cast<unit::npc_unit_t*>(user ? user->unit.get() : nullptr);
        if (!npc) {
          debug_log("effect kind %d: a thrower that is not computer-controlled throws nothing", record->effect_kind);
          // Leaving here loses nothing, since the list is built before the first item is dropped.
          return true;
        }
        candidates = throw_candidates(*system, at, npc->ai_memory().rng0);
      }
    }
    // Takes the first candidate that accepts this item. Beside the target there is one start cell
    // to search from; otherwise each candidate must itself be free.
    for (auto c = candidates.begin(); c != candidates.end(); ++c) {
      std::optional<horizontal_t<int>> cell;
      if (beside)
        cell = system->parts.turn_code->find_free_cell(*item.record, *c, -1, *c);
      else if (placement_free(*system, *c, item.record->id, 1, item.record->type, false))
        cell = *c;
      if (!cell) continue;
      // The floor item is made from a copy without an owner, so it does not lie there marked as
      // worn.
      data::item_t loose = item;
      loose.owner_or_count = 0;
      list.items[k].owner_or_count = 0;
      data::invalidate_player_cache();
      auto counter = std::make_shared<int>(0);
      if (std::shared_ptr<litem_t> lying = system->population.add_item(*item.record, *cell, drop_origin_skill, loose)) {
        drops.push_back({0, lying, counter, *cell});
        bt_message_t line = bt_text_plain(text_knocked_loose);
        line.body += u"<item>";
        data::append_name(loose, line);
        messages.push_back(line.body);
        list.items.erase(list.items.begin() + static_cast<std::ptrdiff_t>(k));
        // Beside the target every item searches from the same cell.
        if (!beside) candidates.erase(c);
      }
      break;
    }
  }
  if (drops.empty()) return true;
  act::drop_set_t& set = drop_set_of(*order, unit);
  // Mode 1 marks knocked-off gear, where the scatter effect passes 0.
  for (const drop_record_t& drop : drops) set.entries.push_back(entry_of(drop, 1));
  unit.drop_caches();
  for (std::u16string& message : messages) order->push_show_log<4>(std::move(message));
  // Set only when at least one item reached the floor, because an empty result has already
  // returned.
  data::set_integer_value(data::skip_entered_cell_entry, 1);
  return true;
}

}  // namespace tobiro::battle::logic
