/*
 * Burns items, clears floor objects and hides units. cremation_t settles who loses pieces, draws a
 * number for each with burn_count, takes the pieces from the inventory or an enemy while tallying
 * them by item id, and hands the tally to present_burned_items, which empties it for the next
 * unit. remove_t does its floor work once in before_compute and its hiding per target in apply.
 * Both read the record's first parameter, cremation as a mode switch and removal as a set of bits.
 */
#include "battle/logic/actions/cremation_actions.h"

#include <climits>
#include <memory>
#include <set>
#include <vector>

#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/held_placement.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/system/record_in_effect.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/configured_draws.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t burnable_class = 0x21000062;
constexpr std::int32_t text_burned = 91;
constexpr std::uint32_t hide_units = 0x02;
constexpr std::uint32_t remove_kind_4 = 0x08;
constexpr std::uint32_t remove_kind_5 = 0x10;
constexpr std::uint32_t remove_kinds_6_to_11 = 0x20;

bool user_mode(const info::skillinf_t& record) { return record.first_param != 0; }

// A stackable entry keeps its count in owner_or_count, so individual items are turned away first.
// The count above zero also gives each entry a positive weight in pick_entry.
bool burnable(const data::item_t& item)
{
  return !item.individual() && item.owner_or_count > 0 && item.record && item.record->race_id == burnable_class;
}

bool player_word(const unit::unit_t& unit) { return (unit.type_word() & 0x01) != 0; }

// Weights of the burnable entries by item id.
template <class Items>
std::map<std::int32_t, std::int32_t> burnable_groups(const Items& items)
{
  std::map<std::int32_t, std::int32_t> groups;
  for (const data::item_t& item : items)
    if (burnable(item)) groups[item.id] += item.owner_or_count;
  return groups;
}

// One burnable entry of the kept groups, weighted by its stack; the
// answer is its index.
template <class Items>
std::size_t pick_entry(const Items& items, const std::map<std::int32_t, std::int32_t>& groups, action_stream_t& draws)
{
  std::vector<data::weighted_value_t> entries;
  // The value drawn is the place in the full item list, not in the filtered one, so the caller can
  // index the items with it. Stacks of 3 and 1 are drawn three times to one.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (burnable(items[i]) && groups.contains(items[i].id))
      entries.push_back({double(items[i].owner_or_count), std::int32_t(i)});
  return std::size_t(data::weighted_pick(entries, draws));
}

// `used_item` is the id of the inventory item the use is the use of, or 0.
void burn_from_inventory(std::int32_t count, std::int32_t used_item, action_stream_t& draws, burned_items_t& burned)
{
  for (std::int32_t done = 0; done < count; ++done) {
    // Section and groups are fetched anew for each piece, because the last one may have shrunk a
    // stack or erased an entry.
    std::vector<data::item_t>& items = data::item_section_for_change(data::game_data_store().items).items;
    std::map<std::int32_t, std::int32_t> groups = burnable_groups(items);
    if (groups.empty()) return;
    // Stacks of one id count together: two stacks of 1 make a group of 2, which may still lose a
    // piece, while a group of 1 is left out of the draw.
    if (used_item != 0) {
      // The item being used must survive its own use.
      if (const auto used = groups.find(used_item); used != groups.end() && used->second < 2) groups.erase(used);
      if (groups.empty()) return;
    }
    const std::size_t index = pick_entry(items, groups, draws);
    ++burned[items[index].id];
    if (items[index].owner_or_count > 1)
      --items[index].owner_or_count;
    else
      items.erase(items.begin() + std::ptrdiff_t(index));
  }
}

void burn_from_enemy(std::int32_t count, unit::enemy_unit_t& enemy, action_stream_t& draws, burned_items_t& burned)
{
  for (std::int32_t done = 0; done < count; ++done) {
    const std::deque<data::item_t>& items = enemy.status().items;
    const std::map<std::int32_t, std::int32_t> groups = burnable_groups(items);
    if (groups.empty()) return;
    // The id is copied before the item is taken, since taking may change the list that the
    // reference points into.
    const std::int32_t id = items[pick_entry(items, groups, draws)].id;
    const data::item_t taken =
        enemy.take_item_if([id](const data::item_t& item) { return burnable(item) && item.id == id; });
    if (taken.id == id) ++burned[id];
  }
}

// An object without a record gets -1, which removable_kind lets through whatever the bits are.
std::int32_t kind_of(const lower_t& object)
{
  const info::unitinf_t* record = record_in_effect(object);
  return record ? record->type : -1;
}

// Kinds 4, 5 and 6 to 11 need their bit, 3 and 12 always stay, and any other kind goes without
// one. Bits 0x28 thus clear 4 and 6 to 11 but leave 5.
bool removable_kind(std::int32_t kind, std::uint32_t bits)
{
  if (kind == 4) return (bits & remove_kind_4) != 0;
  if (kind == 5) return (bits & remove_kind_5) != 0;
  if (kind >= 6 && kind <= 11) return (bits & remove_kinds_6_to_11) != 0;
  return kind != 3 && kind != 12;
}

bool cell_holds_kind_5_trap(const system_t& system, std::int32_t cell)
{
  if (cell < 0) return false;
  for (const auto& [at, object] : system.registry.lowers())
    if (at == cell && trap_of_kind_5(object.get())) return true;
  return false;
}

}  // namespace

// A chance of 1 or more passes and one of 0 or less fails without touching the stream, so the
// number of draws varies with the record.
std::int32_t burn_count(const info::skillinf_t& record, action_stream_t& draws)
{
  const double p = record.real_params[0];
  if (p < 1.0 && (p <= 0.0 || !(Xorshift::xorshift32_canonical(draws) < p))) return 0;
  if (user_mode(record)) return 1;
  const double s = double(record.real_params[1]) + double(record.real_params[2]);
  if (s > 0.0 && (s >= 1.0 || Xorshift::xorshift32_canonical(draws) < s)) {
    // The sum s is the chance of more than one piece, and q the share of it that means three. With
    // 0.3 and 0.1, s is 0.4 and q 0.25, so 1 piece comes in 60% of cases, 2 in 30% and 3 in 10%.
    const double q = double(record.real_params[2]) / s;
    return q < 1.0 && (q <= 0.0 || !(Xorshift::xorshift32_canonical(draws) < q)) ? 2 : 3;
  }
  return 1;
}

void present_burned_items(act::action_t& order, const unit::unit_t& unit, burned_items_t& burned, bool in_user_mode)
{
  for (const auto& [id, count] : burned) {
    bt_message_t message = bt_text_plain(text_burned);
    unit::unit_message_name(message, unit);
    game_id_colored_name(message, static_cast<std::uint32_t>(id));
    bt_message_put_num(message, count);
    if (in_user_mode)
      order.push_show_log<3>(message.body);
    else
      order.push_show_log<6>(message.body);
  }
  // A second pass, so that the log lines of all ids are pushed before the first burn.
  for (const auto& [id, count] : burned) {
    auto burn = std::make_unique<act::burn_item_so>();
    burn->variant = in_user_mode ? 3 : 6;
    burn->unit_id = unit.id;
    burn->x = unit.cell.x;
    burn->y = unit.cell.y;
    burn->item_id = id;
    order.push_suborder(std::move(burn));
  }
  burned.clear();
}

bool cremation_t::before_compute(targets_t& targets)
{
  const bool in_user_mode = user_mode(*record);
  std::shared_ptr<unit::unit_t> player;
  std::vector<std::shared_ptr<unit::enemy_unit_t>> enemies;
  if (in_user_mode) {
    if (player_word(*user->unit)) player = user->unit;
  } else {
    for (const auto& target : targets) {
      if (player_word(*target->unit)) {
        player = target->unit;
        continue;
      }
      // Enemies carrying nothing are left out and use no draws; one with items but none burnable
      // still goes through burn_count.
      auto enemy = std::dynamic_pointer_cast<unit::enemy_unit_t>(target->unit);
      if (enemy && enemy->any_item([](const data::item_t&) { return true; })) enemies.push_back(std::move(enemy));
    }
  }
  // The rolls run on a copy, and the shared stream moves on by a single step. However many draws
  // the burning takes, later users of the stream find the same state.
  action_stream_t& stored = loss_stream();
  action_stream_t draws = stored;
  stored.step();
  burned_items_t burned;
  if (player) {
    const std::int32_t count = burn_count(*record, draws);
    if (count > 0) {
      // Only when the player is both the user and the one losing items is there a used piece to
      // protect; otherwise 0 is passed and a group may lose its last piece.
      const bool item_use = player == user->unit && use && use->item_id != 0 && use->inventory_index != INT_MIN;
      burn_from_inventory(count, item_use ? use->item_id : 0, draws, burned);
      present_burned_items(*order, *player, burned, in_user_mode);
    }
  }
  for (const auto& enemy : enemies) {
    const std::int32_t count = burn_count(*record, draws);
    if (count <= 0) continue;
    burn_from_enemy(count, *enemy, draws, burned);
    present_burned_items(*order, *enemy, burned, in_user_mode);
  }
  return true;
}

bool remove_t::before_compute(targets_t&)
{
  if (!system) return true;
  const bool user_on_trap = participant_on_trap(*user);
  const std::int32_t user_cell = std::int32_t(grid_no_of(user->unit->cell));
  const std::uint32_t bits = static_cast<std::uint32_t>(record->first_param);
  std::vector<std::int32_t> removed;
  std::set<const lower_t*> going;
  for (const auto& [cell, object] : system->registry.lowers()) {
    if (!object || !removable_kind(kind_of(*object), bits)) continue;
    // A user on a trap clears just its own cell; otherwise the whole floor is cleared except cells
    // with a kind 5 trap.
    if (user_on_trap ? cell == user_cell : !cell_holds_kind_5_trap(*system, cell)) {
      going.insert(object.get());
      removed.push_back(object->id);
    }
  }
  // Erasing waits until the scan is over, because cell_holds_kind_5_trap reads the same registry
  // and would miss a trap already gone. Empty entries are swept out too but cause no delete order.
  std::erase_if(system->registry.lowers(),
                [&](const auto& entry) { return !entry.second || going.contains(entry.second.get()); });
  if (!removed.empty()) {
    auto del = std::make_unique<act::del_unit_actor_so>();
    del->unit_ids = removed;
    order->push_suborder(std::move(del));
    system->registry.count_lower_change();
    system->population.forget_special_cells();
  }
  // The text is logged even when no object was removed.
  if (record->int_params[0] != 0)
    order->push_show_log<5>(bt_text_plain(static_cast<std::uint32_t>(record->int_params[0])).body);
  return true;
}

bool remove_t::apply(act::subject_t& subject, combatant_t& target)
{
  const unit::unit_t& unit = *target.unit;
  if (subject.state < 2 || !(static_cast<std::uint32_t>(record->first_param) & hide_units) || unit.hp() < 1.0 ||
      (unit.type_word() & 0xFF) != 0 || (unit.type_word() & 0x200) != 0)
    return false;
  subject.hide_mark = INT_MIN;
  auto hide = std::make_unique<act::hide_actor_so>();
  hide->unit_id = unit.id;
  order->push_suborder(std::move(hide));
  return true;
}

}  // namespace tobiro::battle::logic
