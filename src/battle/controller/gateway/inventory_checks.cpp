/*
 * Decides what the player may do with an inventory entry or with things lying under him, finds the
 * skill behind an item command, and makes item kinds known. Questions by index go through one
 * lookup that turns a bad index into null, while questions about the floor walk the objects inside
 * the player's footprint. The two questions about whom a command reaches share one gathering step
 * and differ in how they judge the units found. The checks read the shared item store afresh on
 * each call, so their answers hold only until the inventory, the floor or the player changes. The
 * appraisals and the preparation of a use are the parts that change state.
 */
#include "battle/controller/gateway/inventory_checks.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "battle/controller/gateway/item_use_log.h"
#include "battle/logic/actions/appraise_action.h"
#include "battle/logic/actions/valet_formation.h"
#include "battle/logic/area_distance.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/use_permission.h"
#include "battle/stage/stage_math.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/turn/helpers/free_cell_search.h"
#include "battle/unit/unit_base.h"
#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/dungeon_section.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_record.h"
#include "game_data/store/item_rolls.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle::gateway {

namespace {

// btUnit byte 71 bit 2: the second put-down permission.
constexpr std::uint8_t strict_put_down_flag = 0x04;
// Passive-25 restriction bit 0: the unit may not part with items.
constexpr std::int32_t keeps_items_bit = 0x01;

// Added to an action skill's id to find its stronger form: 0x10000031 becomes 0x10000061.
constexpr std::int32_t stronger_form_offset = 0x30;

constexpr std::int32_t plain_item_skill = 0x10000030;
constexpr std::int32_t own_skill_sub_kind_a = 0x21000060;
constexpr std::int32_t own_skill_sub_kind_b = 0x21000061;
constexpr std::int32_t sub_kind_62 = 0x21000062;
constexpr std::int32_t sub_kind_63 = 0x21000063;
// Both bits are cleared together before an entry gets its identified flag.
constexpr std::uint8_t appraisal_bits = 0x18;
// The item use kind (btUnit offset 32).
constexpr std::int32_t item_use_appraisal = 1;
constexpr std::int32_t item_use_two_items = 3;
constexpr std::int32_t effect_kind_regroup = 55;
// The use id the skill engine shows for an appraisal that reached every entry.
constexpr std::int32_t shown_as_wide_appraisal = 0x23000009;

// This is the live list in the store and not a copy.
data::item_list_t& inventory() { return data::item_section_get(data::game_data_store().items); }

// The pointer leads into the list itself, so it must not be kept across a change of the inventory.
// Negative and too large indices give null.
const data::item_t* entry_at(std::int32_t index)
{
  const data::item_list_t& list = inventory();
  if (index < 0 || std::size_t(index) >= list.items.size()) return nullptr;
  return &list.items[std::size_t(index)];
}

// A curse binds only while the item is worn; an unequipped cursed entry passes the checks that use
// this.
bool equipped_cursed(const data::item_t& item) { return item.equipped() && item.cursed(); }

bool usable_type(std::int32_t type) { return type >= 6 && type <= 10; }

// Right and bottom are exclusive: a rectangle with left 2 and right 3 holds column 2 only.
bool in_rect(const h_rect_t<int>& rect, horizontal_t<int> cell)
{
  return cell.x >= rect.left && cell.x < rect.right && cell.y >= rect.top && cell.y < rect.bottom;
}

// Calls `visit` for each object of the wanted class in the player's footprint, in the registry's
// order, until a call returns true. Objects of other classes are passed over, and without a player
// nothing is visited.
template <class Object, class Visit>
void visit_in_player_area(system_t& system, Visit&& visit)
{
  const std::shared_ptr<unit::unit_t> player = player_of(system);
  if (!player) return;
  const h_rect_t<int> area = player->footprint();
  for (const auto& [cell, lower] : system.registry.lowers()) {
    auto* object = dynamic_cast<Object*>(lower.get());
    if (!object || !in_rect(area, object->cell)) continue;
    if (visit(std::static_pointer_cast<Object>(lower))) return;
  }
}

// Picks the skill id by the item's type. `own` is set only for the two sub-kinds that perform the
// skill stored under their own id; if no such skill exists it stays null and the returned plain id
// counts.
std::int32_t action_skill_id(const info::unitinf_t* record, std::int32_t item_id, const info::skillinf_t*& own)
{
  own = nullptr;
  if (!record) return plain_item_skill;
  switch (record->type) {
    case 6:
      return 0x10000034;
    case 7:
      return 0x10000031;
    case 8:
      return 0x10000032;
    case 9:
      return 0x10000033;
    case 10:
      if (record->race_id == own_skill_sub_kind_a || record->race_id == own_skill_sub_kind_b) {
        own = data::find_skillinf(item_id);
        return plain_item_skill;
      }
      if (record->race_id == sub_kind_62) return 0x10000035;
      // The id is built from the low 16 bits of the item id with bit 0x40 forced on: an item id
      // ending in 0x0105 gives 0x10000145.
      if (record->race_id == sub_kind_63)
        return std::int32_t(0x10000000u | ((std::uint32_t(item_id) & 0xFFFFu) | 0x40u));
      return plain_item_skill;
    default:
      return plain_item_skill;
  }
}

// btSkill byte 85 bit 2: the item may be thrown at anyone.
constexpr std::uint8_t free_throw_skill_flag = 0x04;
constexpr std::uint32_t party_side_bits = 0xFF;
constexpr std::uint32_t opposing_side_bits = 0xFF00;

// What both command-safety questions start from; `valid` is false when the
// command, the player, a removable entry or its action skill is missing.
struct command_targets_t {
  bool valid = false;
  bool free_throw = false;
  std::vector<logic::aim_t> aims;
  std::shared_ptr<unit::unit_t> player;
};

// Every early return leaves `valid` false, which the callers must test before they read the aims.
// The entry must also be one that the inventory allows to be erased.
command_targets_t command_targets(system_t& system, std::int32_t index, std::int32_t command_type)
{
  command_targets_t targets;
  const info::skillinf_t* command = item_command_skill(command_type);
  targets.player = player_of(system);
  const data::item_t* entry = entry_at(index);
  if (!command || !targets.player || !entry || inventory().can_erase(std::size_t(index)) != data::item_allowed)
    return targets;
  const info::skillinf_t* action = item_action_skill(system, entry->id);
  if (!action) return targets;
  targets.valid = true;
  // The action skill decides only this flag; the aims below come from the command's skill. A
  // record with the second put-down permission cancels the free throw, while an entry without a
  // record keeps what the skill says.
  targets.free_throw = (action->reserved85[0] & free_throw_skill_flag) &&
                       (!entry->record || !(entry->record->flags71 & strict_put_down_flag));
  targets.aims = logic::collect_skill_targets(*command, *targets.player, targets.player->dir);
  // Aims that strike nobody are dropped, so an empty list afterwards means that the command
  // reaches no unit.
  std::erase_if(targets.aims, [](const logic::aim_t& aim) { return aim.units.empty(); });
  return targets;
}

// The unit is within the player's view: his room and his sight.
bool in_view(system_t& system, const unit::unit_t& player, const battle::unit_t& other)
{
  const h_rect_t<int> area = player.area();
  const std::int32_t room = Interface::stratum_room_index(system.floor(), {area.left, area.top});
  // The unlimited field is given as false instead of being taken from the player's sight, so the
  // limit in cells still applies to a player with unlimited sight.
  return logic::unit_near(player, other, room, {player.sight_range().cells, false});
}

// One bit in the low byte of the type word is enough: 0x0102 counts as a party unit, 0x0100 does
// not.
bool party_unit(const battle::unit_t& unit) { return (unit.type_word() & party_side_bits) != 0; }

}  // namespace

// Null also when the system's player unit is not of the fuller unit class that the rules work
// with.
std::shared_ptr<unit::unit_t> player_of(system_t& system)
{
  return std::dynamic_pointer_cast<unit::unit_t>(system.player_unit());
}

bool has_player_unit(system_t& system) { return player_of(system) != nullptr; }

const info::skillinf_t* item_command_skill(std::int32_t command_type)
{
  switch (command_type) {
    case -1:
      return data::find_skillinf(0x1000002B);
    case 0:
      return data::find_skillinf(0x10000020);
    case 1:
      return data::find_skillinf(0x10000029);
    case 2:
      return data::find_skillinf(0x1000002A);
    default:
      return nullptr;
  }
}

// The order matters: the item's own skill comes first and is never strengthened, then the stronger
// form if the player has the passive and the record exists, then the normal form, and last the
// plain item skill. A type 7 item thus tries 0x10000061 before 0x10000031. The result is null if
// even the plain skill has no record.
const info::skillinf_t* item_action_skill(system_t& system, std::int32_t item_id)
{
  const info::skillinf_t* own = nullptr;
  const std::int32_t id = action_skill_id(data::find_unitinf(item_id), item_id, own);
  if (own) return own;
  if (const std::shared_ptr<unit::unit_t> player = player_of(system);
      player && player->has_passive(info::passive_stronger_items))
    if (const info::skillinf_t* stronger = data::find_skillinf(id + stronger_form_offset)) return stronger;
  if (const info::skillinf_t* record = data::find_skillinf(id)) return record;
  return data::find_skillinf(plain_item_skill);
}

// An entry without a unit record skips the type test and is judged by its skill alone. With a
// record, only types 6 to 10 can be used.
std::int32_t can_use_item_at(system_t& system, std::int32_t index)
{
  const data::item_t* entry = entry_at(index);
  if (!entry) return 0;
  if (entry->record && !usable_type(entry->record->type)) return 0;
  const info::skillinf_t* skill = data::find_skillinf(entry->id);
  const std::shared_ptr<unit::unit_t> player = player_of(system);
  if (!skill || !player) return 0;
  for (const data::item_t& first : inventory().items)
    if (first.id == entry->id) return logic::player_may_use(*player, *skill) ? 1 : -1;
  return 0;
}

// Folds the "not now" answer of -1 into false.
bool can_use_item(system_t& system, std::int32_t index) { return can_use_item_at(system, index) > 0; }

// Stricter than the check by index: a floor item without a record is refused.
bool can_use_floor_item(system_t& system, const data::item_t& value)
{
  if (!value.record || !usable_type(value.record->type)) return false;
  const info::skillinf_t* skill = data::find_skillinf(value.id);
  const std::shared_ptr<unit::unit_t> player = player_of(system);
  return skill && player && logic::player_may_use(*player, *skill);
}

// A single restriction record with the bit set is enough to refuse.
bool may_drop_items(const unit::unit_t& unit)
{
  for (const info::passiveinf_t* entry : unit.passive_records(info::passive_use_restriction))
    if (entry && (entry->target1 & keeps_items_bit)) return false;
  return true;
}

// `strict` adds a condition and replaces none, so the ordinary put-down flag is needed in both
// cases.
bool can_put_down(system_t& system, std::int32_t index, bool strict)
{
  const data::item_t* entry = entry_at(index);
  if (!entry || equipped_cursed(*entry) || !entry->record) return false;
  if (!(entry->record->item_flags & item_may_be_put_down)) return false;
  if (strict && !(entry->record->flags71 & strict_put_down_flag)) return false;
  const std::shared_ptr<unit::unit_t> player = player_of(system);
  return player && may_drop_items(*player);
}

// Works on a bare value, so the tests for a worn cursed item do not take part here.
bool can_put_down_value(system_t& system, const data::item_t& value)
{
  if (!value.record || !(value.record->item_flags & item_may_be_put_down)) return false;
  const std::shared_ptr<unit::unit_t> player = player_of(system);
  return player && may_drop_items(*player);
}

// The search starts from the player's own cell and depends on the record's type, id and class
// code, so two items may get different cells from the same spot.
std::optional<horizontal_t<int>> free_cell_around(system_t& system, const unit::unit_t& player,
                                                  const info::unitinf_t& record)
{
  const turn::placement_query query{record.type, record.id, record.class_code, 0, &system};
  const turn::free_cell_result found = turn::find_free_cell(player.cell, player.dir, query);
  if (!found.found) return std::nullopt;
  return horizontal_t<int>{found.x, found.y};
}

// Asks only whether there is room. The put-down flags and the player's restrictions are left to
// the put-down checks.
bool has_free_cell(system_t& system, std::int32_t index)
{
  const data::item_t* entry = entry_at(index);
  if (!entry || equipped_cursed(*entry) || !entry->record) return false;
  const std::shared_ptr<unit::unit_t> player = player_of(system);
  return player && free_cell_around(system, *player, *entry->record).has_value();
}

// Stricter than a plain bounds test: a worn cursed entry and one without a record count as absent.
bool inventory_entry_present(system_t&, std::int32_t index)
{
  const data::item_t* entry = entry_at(index);
  return entry && !equipped_cursed(*entry) && entry->record;
}

std::vector<std::shared_ptr<litem_t>> floor_items_in_player_area(system_t& system)
{
  std::vector<std::shared_ptr<litem_t>> items;
  visit_in_player_area<litem_t>(system, [&](const std::shared_ptr<litem_t>& item) {
    items.push_back(item);
    // Returning false keeps the walk going, so every item in the area is gathered.
    return false;
  });
  return items;
}

// Two passes, so that an exact match wins even when an item of the same kind lies earlier in the
// order. With a same-kind item first and the equal one second, the second is returned.
std::shared_ptr<litem_t> find_floor_item(system_t& system, const data::item_t& value)
{
  const std::vector<std::shared_ptr<litem_t>> lying = floor_items_in_player_area(system);
  for (const std::shared_ptr<litem_t>& item : lying)
    if (item->item.equals(value)) return item;
  for (const std::shared_ptr<litem_t>& item : lying)
    if (item->item.same_stack_kind(value)) return item;
  return nullptr;
}

// The room in the inventory is tested with the item that actually lies there, since the lookup may
// have returned one of the same kind that is not equal to `value`.
bool can_pick_up(system_t& system, const data::item_t& value)
{
  if (!player_of(system)) return false;
  const std::shared_ptr<litem_t> lying = find_floor_item(system, value);
  return lying && !lying->item.equipped() && inventory().can_add(lying->item) == data::item_allowed;
}

bool can_equip_floor_item(system_t& system, std::int32_t owner, const data::item_t& value)
{
  // This must come first: it proves that the lookup below finds an item, whose pointer is then
  // used without a test.
  if (!can_pick_up(system, value)) return false;
  const std::shared_ptr<litem_t> lying = find_floor_item(system, value);
  return inventory().can_equip(lying->item, data::item_list_t::no_entry, owner) == data::item_allowed;
}

bool item_value_exchangeable(system_t& system, const data::item_t& value)
{
  if (value.id == 0) return false;
  if (value.record) {
    const std::int32_t type = value.record->type;
    if (value.record->id != value.id) return false;
    // Individual items must be of type 7, 8 or 9, and all others of type 6, 10 or 11. A value
    // without a record skips these tests and needs only a non-zero id.
    const bool fits = value.individual() ? (type == 7 || type == 8 || type == 9) : value.record->is_type_6_10_11();
    if (!fits) return false;
  }
  return !inventory().items.empty() && player_of(system);
}

std::shared_ptr<ltrap_t> find_floor_trap(system_t& system, std::int32_t record_id)
{
  std::shared_ptr<ltrap_t> found;
  // Returning true ends the walk at the first match; a trap without a record never matches.
  visit_in_player_area<ltrap_t>(system, [&](const std::shared_ptr<ltrap_t>& trap) {
    if (!trap->record || trap->record->id != record_id) return false;
    found = trap;
    return true;
  });
  return found;
}

bool floor_trap_present(system_t& system, std::int32_t record_id)
{
  return find_floor_trap(system, record_id) != nullptr;
}

// A command that cannot be worked out answers false, so it still asks for confirmation. A free
// throw, or a command that reaches nobody, answers true at once.
bool item_command_safe(system_t& system, std::int32_t index, std::int32_t command_type)
{
  const command_targets_t targets = command_targets(system, index, command_type);
  if (!targets.valid) return false;
  if (targets.free_throw || targets.aims.empty()) return true;
  const unit::unit_t& player = *targets.player;
  // With unlimited sight only the party units the player can see count.
  const bool seen_only = player.has_passive(info::passive_unlimited_sight);
  std::span<const logic::aim_t> counted(targets.aims);
  // The aims are known not to be empty here, so there is a nearest one to point at. On equal
  // distances the earlier aim wins. The span refers into `targets.aims` and copies nothing.
  if (command_type == 0) {
    const auto nearest = std::min_element(targets.aims.begin(), targets.aims.end(), [&](const auto& a, const auto& b) {
      return logic::rect_distance(a.rect, player.area()) < logic::rect_distance(b.rect, player.area());
    });
    counted = std::span<const logic::aim_t>(&*nearest, 1);
  }
  for (const logic::aim_t& aim : counted)
    for (const std::shared_ptr<battle::unit_t>& unit : aim.units)
      if (unit && party_unit(*unit) && (!seen_only || in_view(system, player, *unit))) return false;
  return true;
}

// Not the negation of the question above: a command that cannot be worked out or reaches nobody
// answers false in this one.
bool item_command_safe_ex(system_t& system, std::int32_t index, std::int32_t command_type)
{
  const command_targets_t targets = command_targets(system, index, command_type);
  if (!targets.valid || targets.aims.empty()) return false;
  const unit::unit_t& player = *targets.player;
  const bool seen_only = player.has_passive(info::passive_unlimited_sight);
  for (const logic::aim_t& aim : targets.aims)
    for (const std::shared_ptr<battle::unit_t>& unit : aim.units) {
      if (!unit) continue;
      // A free throw looks for party units and tests the view only for a player with the
      // unlimited-sight passive. Otherwise an opposing unit is needed, and it must always be in
      // view: type word 0x0100 counts, 0x0001 does not.
      if (targets.free_throw) {
        if (party_unit(*unit) && (!seen_only || in_view(system, player, *unit))) return true;
      } else if ((unit->type_word() & opposing_side_bits) && in_view(system, player, *unit)) {
        return true;
      }
    }
  return false;
}

void appraise(const data::item_t& value)
{
  if (value.id != 0) logic::identify_item_everywhere(value.id);
}

// The ids are gathered first and identified afterwards, so nothing is identified while the
// inventory is being walked. Two unappraised entries of one kind put its id in the list twice.
void appraise_by_passive_143(const unit::unit_t& unit)
{
  if (!unit.has_passive(info::passive_appraises_kinds)) return;
  const data::item_list_t& seen = inventory();
  std::vector<std::int32_t> kinds;
  for (const data::item_t& item : seen.items)
    if (item.id != 0 && logic::unidentified_item(item)) kinds.push_back(item.id);
  for (const std::int32_t id : kinds) logic::identify_item_everywhere(id);
}

void auto_appraise(system_t& system)
{
  if (const std::shared_ptr<unit::unit_t> player = player_of(system)) appraise_by_passive_143(*player);
}

bool formation_ready(const info::skillinf_t& record)
{
  if (record.effect_kind != effect_kind_regroup || record.first_param != logic::formation_restore_id) return true;
  const data::dungeon_t& dungeon = data::dungeon_section_get();
  const data::id_set_t& active = data::int_set_section_get(data::game_data_store().avalet);
  // Equal sizes together with every active id being present mean that both hold the same ids. With
  // active {4, 9} and recorded {4, 7} the sizes match, but 9 is missing and the answer is false.
  return dungeon.pair_flag && dungeon.pair_map.size() == active.size() &&
         std::all_of(active.begin(), active.end(), [&](std::int32_t id) { return dungeon.pair_map.contains(id); });
}

// Leaves the use untouched for an item without a record and for individual items.
void prepare_item_use(const data::item_t& item, logic::skill_use_t& use, const data::item_t* second,
                      const data::item_t* third)
{
  if (!item.record || item.individual()) return;
  // The names are handed over as a hook on the use, and nothing else about the use changes. With
  // either item missing, the next test ends the call instead.
  if (item.record->effect_code == item_use_two_items && second && third) {
    use.suborder_hook = item_names_log(*second, *third);
    return;
  }
  if (item.record->effect_code != item_use_appraisal || !third) return;
  // Without the configured value the chance is 0.
  const double chance = data::bt_config_double_or(data::config_wide_appraisal_chance, 0.0);
  // The draw comes from the dungeon's own stream 1, and only after the tests above have passed.
  // Moving it ahead of them would use up draws for other items and shift later results of that
  // stream.
  if (!Xorshift::chance(chance, data::dungeon_section_for_change().stream(1))) return;
  std::vector<std::int32_t> kinds;
  for (const data::item_t& entry : inventory().items)
    if (entry.id != 0 && logic::unidentified_item(entry)) kinds.push_back(entry.id);
  for (const std::int32_t id : kinds) logic::identify_item_everywhere(id);
  // A reference to the pointer inside `use`, so the assignment further down changes the use
  // itself. The override record goes first when there is one.
  const info::skillinf_t*& shown = use.override_record ? use.override_record : use.record;
  if (!shown) return;
  // The skill record is copied so that the changed id shows for this use only and the original
  // stays as it is.
  auto copy = std::make_unique<info::skillinf_t>(*shown);
  copy->reserved08 = shown_as_wide_appraisal;
  // The plain pointer is taken before the copy is moved into `owned_records`. The move leaves the
  // record at the same address, and the use then keeps it alive.
  shown = copy.get();
  use.owned_records.push_back(std::move(copy));
}

// Changes the entries handed in directly, so the caller sees the new flags in its own range. Empty
// entries and those already identified are left alone.
void appraise_by_passive_144(const unit::unit_t& unit, std::span<data::item_t> entries)
{
  if (!unit.has_passive(info::passive_appraises_taken)) return;
  for (data::item_t& item : entries) {
    if (item.id == 0 || !logic::unidentified_item(item)) continue;
    data::identify_item_kind(item.id);
    // Clearing comes before setting, so no older appraisal state remains beside the new one: flags
    // 0x1D become 0x05 and then gain the identified flag.
    item.flags = (item.flags & ~std::uint32_t(appraisal_bits)) | data::item_flag_identified;
  }
}

}  // namespace tobiro::battle::gateway
