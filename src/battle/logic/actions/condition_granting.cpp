/*
 * Turns a granted condition into changes of the unit and into what the order shows. Callers settle
 * susceptible and lands_roll first where they want them, as give does not repeat those checks.
 * give lets add_to_unit work out the duration, edit the unit and report the ids held before, then
 * updates the combatant's notes, the computer-controlled unit's memory and any hold, and ends in
 * present_gained, which compares the ids before and after to choose messages. Wearing down
 * equipment uses the same entry but changes items instead. Id lists passed between these functions
 * are sorted, since membership is tested by binary search.
 */
#include "battle/logic/actions/condition_granting.h"

#include <algorithm>
#include <climits>

#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/condition_presentation.h"
#include "battle/logic/actions/held_placement.h"
#include "battle/logic/actions/moved_units.h"
#include "battle/logic/actions/record_fields.h"
#include "battle/logic/rule_hooks.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/hug.h"
#include "battle/unit/message_names.h"
#include "battle/unit/npc_unit.h"
#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/saturate.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_names.h"
#include "game_data/store/item_record.h"
#include "game_data/store/random_draws.h"
#include "game_data/text/bt_text.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t message_wear = 85;
constexpr std::int32_t wearing_category = 7;

// Flag bits of the condition record: +50 (flags1), +51 (flags2), +52 (flags3).
constexpr std::uint8_t c50_valets_immune = 0x04;
constexpr std::uint8_t c50_repeat = 0x08;
constexpr std::uint8_t c50_clears_minimum_source = 0x10;
constexpr std::uint8_t c50_duration_fixed = 0x20;
constexpr std::uint8_t c50_generic = 0x80;
constexpr std::uint8_t c51_hostile = 0x01;
constexpr std::uint8_t c51_class_1_as_2 = 0x02;
constexpr std::uint8_t c51_reveals = 0x04;
constexpr std::uint8_t c51_bad = 0x10;
constexpr std::uint8_t c52_marks = 0x02;

bool is_player(const unit::unit_t& unit) { return (unit.type_word() & 1u) != 0; }
bool is_valet(const unit::unit_t& unit) { return (unit.type_word() & 2u) != 0; }
bool is_object(const unit::unit_t& unit) { return unit.current_record && (unit.current_record->flags70 & 2); }
// Hit points can be fractional: a unit with 0.5 left no longer counts as alive.
bool alive(const unit::unit_t& unit) { return unit.hp() >= 1.0; }

// The items of category 7 bound to the unit's record whose counter has
// not run out.
std::vector<data::item_t*> worn_items(const unit::unit_t& unit, data::item_list_t& inventory)
{
  std::vector<data::item_t*> out;
  if (!unit.record) return out;
  // The cap is mirrored below zero: with 99, an item at -98 can still be worn down once and one at
  // -99 is left out. The pointers returned refer to the inventory itself, so they last only while
  // its list is not resized.
  const std::int32_t floor = -data::bt_config_int_or(data::config_equipment_level_cap, 99);
  for (data::item_t& item : inventory.items)
    if (item.record && data::item_category(*item.record) == wearing_category &&
        item.owner_or_count == unit.record->id && item.level_or_rot.level > floor)
      out.push_back(&item);
  return out;
}

std::vector<std::int32_t> sorted_ids(const unit::unit_t& unit)
{
  std::vector<std::int32_t> ids = unit.condition_ids();
  std::sort(ids.begin(), ids.end());
  return ids;
}

bool contains(const std::vector<std::int32_t>& sorted, std::int32_t id)
{
  return std::binary_search(sorted.begin(), sorted.end(), id);
}

// R counts as on the user's side: the player's side for the player, the
// valets' for a valet, else any unit of bits 8 to 15.
bool on_users_side(const unit::unit_t& receiver, const unit::unit_t& user)
{
  const std::uint32_t r = receiver.type_word();
  const std::uint32_t u = user.type_word();
  if (u & 1u) return (r & 1u) != 0;
  if (u & 2u) return (r & 2u) != 0;
  return (r & 0xFF00u) != 0;
}

// Player, valet or neither, by the low byte of the type word.
int low_class(const unit::unit_t& unit)
{
  if (is_player(unit)) return 1;
  return is_valet(unit) ? 2 : 0;
}

// The passive-3 float for the kind class: +32, +36 or +40.
double float_of_class(const info::passiveinf_t& p, std::int32_t kind_class)
{
  switch (kind_class) {
    case 1:
      return p.factor;
    case 2:
      return p.turn_factor;
    default:
      return p.addend;
  }
}

// The dungeon section's record of who gave the player the condition.
void record_giver(std::int32_t condition, const unit::unit_t& user)
{
  data::dungeon_t& dungeon = data::dungeon_section_for_change();
  const std::int32_t record_id = user.record ? user.record->id : 0;
  // The caller passes just poison or a hold, so the other branch stands for a hold. Separate
  // fields keep one giver from overwriting the other.
  if (condition == condition_poison) {
    dungeon.value_a = record_id;
    dungeon.value_b = user.type_word();
  } else {
    dungeon.value_c = record_id;
    dungeon.value_d = user.type_word();
  }
}

// base is the text for a unit that had the condition already and base + 1 the one for a unit that
// just gained it: 0x24000001 uses 25 and 26. A code of 0 means that none is shown, and a condition
// absent from the table gets no gained line.
struct message_entry_t {
  std::int32_t condition;
  std::int32_t base;
  std::int32_t code;
};
constexpr message_entry_t gained_messages[] = {
    {0x24000001, 25, 18}, {0x24000002, 28, 19}, {0x24000003, 31, 20}, {0x24000004, 34, 21}, {0x24000005, 37, 0},
    {0x24000006, 40, 23}, {0x24000007, 157, 0}, {0x24000008, 43, 25}, {0x24000009, 46, 0},  {0x2400000A, 51, 0},
    {0x2400000B, 60, 0},  {0x2400000C, 54, 0},  {0x2400000D, 62, 0},  {0x2400000E, 57, 0},  {0x2400000F, 64, 0},
    {0x24000010, 66, 0},  {0x24000011, 77, 0},  {0x24000015, 48, 0},  {0x24000017, 60, 0},  {0x24000018, 64, 0},
    {0x2400001A, 174, 0}, {0x2400001B, 69, 0},  {0x2400001F, 192, 0}, {0x24000021, 195, 0}, {0x24000022, 80, 0},
    {0x24000023, 230, 0}, {0x24000032, 271, 0}, {0x24000035, 277, 0}, {0x24000036, 280, 0},
};

// The name in a gained line; the named pair shows the other of the two
// races of the pair.
void put_unit_name(bt_message_t& message, const info::conditioninf_t& condition, const unit::unit_t& unit)
{
  if (condition.id != condition_named_pair) {
    unit::unit_message_name(message, unit);
    return;
  }
  const std::int32_t record_id = unit.record ? unit.record->id : 0;
  const std::int32_t shown = record_id == 10 ? 20 : record_id == 20 ? 10 : record_id;
  bt_message_put_unit(message, static_cast<std::uint32_t>(shown));
}

}  // namespace

// 0 is neither success nor failure: it hands the decision to the resistances in lands_roll.
// Classes with a chance of their own override it.
std::int32_t base_add_condition_t::chance_roll(combatant_t&, const info::conditioninf_t&) { return 0; }

service_slot<condition_presentation_t>& condition_presentation()
{
  return null_object_slot<condition_presentation_t, null_condition_presentation_t>();
}
const slot_listing listed_condition_presentation{condition_presentation};

bool susceptible(const action_t& action, combatant_t& target, const info::conditioninf_t* condition)
{
  if (!condition || !alive(*target.unit)) return false;
  const unit::unit_t& unit = *target.unit;
  // Wearing is settled before the checks below because it acts on items: the unit must be the
  // player with something left to wear down.
  if (condition->id == condition_wear)
    return is_player(unit) && !worn_items(unit, data::item_section_for_change(data::game_data_store().items)).empty();
  if (is_object(unit)) return false;
  if ((condition->flags1 & c50_valets_immune) && is_valet(unit)) return false;
  if ((condition->flags3 & c52_marks) && unit.has_passive(info::passive_minimum_immune)) return false;
  // A hold needs both sides free: neither the target nor the acting unit may already be part of
  // one.
  if (condition->id == info::condition_hold &&
      (unit::in_hug(unit) || (action.user && unit::in_hug(*action.user->unit))))
    return false;
  return true;
}

bool lands_roll(base_add_condition_t& action, combatant_t& target, const info::conditioninf_t& condition,
                bool own_roll_only)
{
  // A roll of 0, which would otherwise go on to the resistances, counts as landed here.
  if (own_roll_only) return action.chance_roll(target, condition) >= 0;
  const unit::unit_t& unit = *target.unit;
  double resistance = 0.0;
  for (const auto& [entry, count] : unit.passive_entries(info::passive_resists)) {
    // An entry with INT_MIN as its target covers just the conditions flagged as generic; the
    // others need an entry that names them.
    const bool matches =
        entry->target1 == condition.id || (entry->target1 == INT_MIN && (condition.flags1 & c50_generic));
    if (!matches) continue;
    const double value = float_of_class(*entry, target.kind_class);
    // A single entry of 1.0 or more is full immunity and ends the matter before the action's own
    // chance is rolled, so even a certain hit fails. Smaller ones add up by count: 0.2 held twice
    // and 0.1 held once make 0.5.
    if (value >= 1.0) return false;
    resistance += value * count;
  }
  // A player who already has the condition gets an extra chance to shrug off a repeat. It is drawn
  // before the action's own chance, so moving it would change which draw decides what.
  if (is_player(unit) && (condition.flags2 & c51_hostile || condition.flags1 & (c50_repeat | c50_generic)) &&
      condition.id != condition_wear && unit.has_condition(condition.id) &&
      Xorshift::chance(data::bt_config_double_or(data::config_repeat_resist_chance, 0.0),
                       roll_stream(unit.type_word())))
    return false;
  const std::int32_t r = action.chance_roll(target, condition);
  // 1 and -1 settle the matter here; 0 falls through to the resistance.
  if (r != 0) return r > 0;
  if (resistance > 0.0 && action.user->unit->has_passive(info::passive_chance_factor)) {
    const double start = resistance;
    for (const auto& [entry, count] : action.user->unit->passive_entries(info::passive_chance_factor)) {
      if (entry->target1 != INT_MIN && entry->target1 != condition.id) continue;
      const double f = entry->addend;
      if (f == 0.0) continue;
      // Each count takes a share off the starting resistance: from 0.5 with a factor of 2, one
      // count leaves 0.25 and two leave 0. The share is figured from the starting value, not the
      // running one, so the order of the passives does not matter. The test for 0 above guards the
      // division.
      for (std::uint32_t n = 0; n < count; ++n) resistance -= start * (f - 1.0) / f;
    }
  }
  // The draw is for resisting, so a success means that the condition fails.
  return !Xorshift::chance(resistance, roll_stream(unit.type_word()));
}

added_condition_t add_to_unit(unit::unit_t& receiver, const info::conditioninf_t& condition, std::int32_t level,
                              std::int32_t duration, std::int32_t extra, unit::unit_t& user)
{
  added_condition_t out;
  std::int32_t d = duration;
  if (d == INT_MIN) {
    std::int32_t kind_class = kind_class_of(receiver.type_word());
    if (kind_class == 1 && (condition.flags2 & c51_class_1_as_2) && rule_hooks()->floor_mode() == 3) kind_class = 2;
    const duration_range_t range = condition_duration(condition, level, kind_class);
    // A range without width gives its minimum and uses up no draw.
    d = range.minimum >= range.maximum ? range.minimum
                                       : draw_uniform_int(duration_stream(), range.minimum, range.maximum);
  }
  const bool fixed = (condition.flags1 & c50_duration_fixed) != 0;
  // Durations of 0 or less are left alone, so bonuses cannot turn them into a running count.
  if (!fixed && d > 0) {
    // Extra turns may be negative but cannot push the duration below 1. The side bonus is added
    // after that floor: 3 with extra -5 becomes 1, and a bonus of 2 makes it 3.
    if (extra != 0) d = std::max(1, data::saturating_add(d, extra));
    d = data::saturating_add(d, on_users_side(receiver, user) ? condition.same_side_bonus : condition.other_side_bonus);
  }
  // Comes after the bonuses and so doubles them too: 3 with a bonus of 1 becomes 8. Saturating
  // addition keeps a huge duration from overflowing.
  if (!fixed && condition.id == condition_sleep && !is_player(receiver)) d = data::saturating_add(d, d);
  if (d > 0 && is_valet(receiver) && receiver.ai && receiver.ai->ai_flag3) d -= 1;

  // Has to be read before the edit; compared with the state afterwards, it tells a new condition
  // from one already there.
  const bool had = receiver.has_condition(condition.id);
  unit::condition_edit_t edit = unit::add_condition(receiver, condition.id, d);
  out.inserted = edit.changed;
  // When the edit changed nothing, the current ids are also the earlier ones.
  out.previous_ids = edit.changed ? std::move(edit.ids_before) : sorted_ids(receiver);
  std::sort(out.previous_ids.begin(), out.previous_ids.end());
  // The removals below come after the earlier ids were recorded, so the comparison in
  // present_gained also reveals what the new condition drove out.
  if (out.inserted) {
    if (is_player(receiver) && (condition.id == condition_poison || condition.id == info::condition_hold))
      record_giver(condition.id, user);
    // By index: the record is packed.
    for (std::size_t i = 0; i < 3; ++i)
      if (const std::int32_t removed = condition.removed[i]; removed != 0) unit::remove_condition(receiver, removed);
    if ((condition.flags1 & c50_clears_minimum_source) && receiver.has_passive(info::passive_minimum_immune))
      unit::remove_condition(receiver, INT_MIN);
    if (condition.flags2 & c51_reveals) unit::remove_condition(receiver, condition_hidden);
  }
  const bool has = receiver.has_condition(condition.id);
  if (condition.id == info::condition_sight && had != has) add_moved_unit(receiver);
  // A unit already held does not go through this again. give acts on the direction only when it is
  // not -1.
  if (condition.id == info::condition_hold && !had && has)
    out.hold_direction = unit::make_hug_facing(user, receiver).second;
  return out;
}

bool give(action_t& action, act::subject_t& record, combatant_t& receiver, const info::conditioninf_t& condition,
          std::int32_t level, std::int32_t duration, std::int32_t extra, std::int32_t show_code,
          const std::u16string& text, const std::u16string& second_text)
{
  act::action_t& order = *action.order;
  unit::unit_t& unit = *receiver.unit;
  unit::unit_t& user = *action.user->unit;
  bool granted = false;
  added_condition_t added;
  // Wearing is not stored on the unit: no id is added, so present_gained finds nothing gained. The
  // texts passed in are not logged on this path.
  if (condition.id == condition_wear) {
    added.previous_ids = sorted_ids(unit);
    if (is_player(unit)) {
      for (data::item_t* worn : worn_items(unit, data::item_section_for_change(data::game_data_store().items))) {
        bt_message_t message = bt_text_plain(message_wear);
        // The name is taken before the level falls, so the log tells of the item as it was.
        data::append_name(*worn, message);
        order.push_show_log<4>(message.body);
        worn->level_or_rot.level -= 1;
        // The item's level has just changed, so values the unit cached before must not be used
        // again.
        unit.drop_caches();
        granted = true;
      }
    }
  } else {
    added = add_to_unit(unit, condition, level, duration, extra, user);
    granted = added.inserted;
    if (granted) {
      // Read later by hug_condition_t::after_compute, which rewards the user for a hold that took.
      if (condition.id == info::condition_hold) action.user->hold_granted = true;
      if (condition.flags2 & c51_bad) {
        // Keeps the smallest id, with 0 for none yet: gaining ids 5 and then 3 leaves 3 and a
        // count of 2. bad_condition_t::after_compute words its answer from both.
        if (receiver.lowest_bad_condition == 0 || receiver.lowest_bad_condition > condition.id)
          receiver.lowest_bad_condition = condition.id;
        receiver.bad_condition_count += 1;
      }
      if (condition.flags3 & c52_marks) receiver.marked_condition = true;
    }
    if (auto* npc = dynamic_cast<unit::npc_unit_t*>(&unit)) {
      // New means absent before and present now; a condition the unit already had leaves its
      // memory alone.
      const bool gained = !contains(added.previous_ids, condition.id) && unit.has_condition(condition.id);
      if (condition.id == condition_sleep && gained) npc->ai_memory().counter = 0;
      if (condition.id == condition_charm && gained && low_class(user) == low_class(unit))
        npc->ai_memory().ai_flag6 = true;
    }
    // text is logged even if the condition did not take, second_text only if it did. Both precede
    // the gained line that present_gained adds.
    if (!text.empty()) order.push_show_log<4>(text);
    if (!second_text.empty() && granted) order.push_show_log<4>(second_text);
    // If the held unit has a subject in this order, its placement is noted there; otherwise the
    // order takes over the user's area. The direction is set on the user first, ahead of either
    // step.
    if (added.hold_direction != -1) {
      user.dir = added.hold_direction;
      if (act::subject_t* subject = order.find_subject(unit.id))
        place_held_noting(order, *subject, unit);
      else
        order.user_area = user.area();
      // The set mark is raised only when the direction differs from the one the order already
      // carries.
      if (order.user_dir != added.hold_direction) {
        order.user_dir = added.hold_direction;
        order.user_dir_set = true;
      }
      auto hug = std::make_unique<act::begin_hug_so>();
      hug->user_id = user.id;
      // The unit that receives the hold goes in as holder_id, the acting one as user_id.
      hug->holder_id = unit.id;
      order.push_suborder(std::move(hug));
    }
  }
  // Runs even when nothing was granted, so a unit that still has the condition gets the line for a
  // repeat.
  present_gained(order, record, receiver, condition, added.previous_ids, show_code);
  if (granted) receiver.affected = true;
  return granted;
}

bool give_simple(action_t& action, act::subject_t& record, combatant_t& receiver, const info::conditioninf_t& condition,
                 std::int32_t duration, std::int32_t extra, std::int32_t show_code)
{
  // The level 0 matters only for a duration of INT_MIN, as add_to_unit reads the level just to
  // find the condition's range.
  return give(action, record, receiver, condition, 0, duration, extra, show_code, {}, {});
}

void present_gained(act::action_t& order, act::subject_t& record, combatant_t& receiver,
                    const info::conditioninf_t& condition, const std::vector<std::int32_t>& previous_ids,
                    std::int32_t show_code)
{
  unit::unit_t& unit = *receiver.unit;
  const std::vector<std::int32_t> current = sorted_ids(unit);
  const bool present_now = contains(current, condition.id);
  const bool present_before = contains(previous_ids, condition.id);
  if (condition.id == info::condition_sight && present_now && !present_before) {
    // Picks a direction other than the current one with a single draw: facing 3, a draw of 3
    // becomes 7 and the others stand; facing 7, no draw can match.
    std::int32_t dir = draw_uniform_int(direction_stream(), 0, 6);
    if (dir == unit.dir) dir = 7;
    unit.dir = dir;
    if (&record != &order.user_subject) record.direction = dir;
  }
  std::vector<std::int32_t> announced;
  if (present_now) {
    const gained_message_t message = gained_message(condition, show_code, present_now, present_before, unit);
    if (!message.text.empty()) {
      order.push_show_log<4>(message.text);
      // Names the changes the line already covers, the condition and those it removes, for
      // present_changes; without a line the list stays empty.
      announced = {condition.id, condition.removed[0], condition.removed[1], condition.removed[2]};
    }
    if (message.code != 0 && record.unit_record && (record.unit_record->flags70 & 0x20))
      record.codes.push_back(message.code);
  }
  // Raised whatever the outcome, until show_unit_status clears it.
  receiver.status_changed = true;
  condition_presentation()->present_changes(order, unit, previous_ids, announced);
}

gained_message_t gained_message(const info::conditioninf_t& condition, std::int32_t show_code, bool present_now,
                                bool present_before, const unit::unit_t& unit)
{
  const auto* entry = std::find_if(std::begin(gained_messages), std::end(gained_messages),
                                   [&](const message_entry_t& e) { return e.condition == condition.id; });
  if (entry == std::end(gained_messages) || !present_now) return {};
  bt_message_t message = bt_text_plain(static_cast<std::uint32_t>(present_before ? entry->base : entry->base + 1));
  put_unit_name(message, condition, unit);
  // With show code 0 the code is dropped for a condition the unit already had; another value shows
  // it on repeats too. The text appears either way.
  return {message.body, show_code != 0 || !present_before ? entry->code : 0};
}

void show_unit_status(act::action_t& order, combatant_t& participant)
{
  // The suborder carries the state as of now, so the flag is cleared; a later present_gained
  // raises it again.
  participant.status_changed = false;
  auto status = std::make_unique<act::actor_condition_so>();
  status->unit = participant.unit->id;
  status->passive32 = participant.unit->sorted_passive32_values();
  status->conditions = sorted_ids(*participant.unit);
  order.push_suborder(std::move(status));
}

}  // namespace tobiro::battle::logic
