/*
 * Brings living enemies into the valet roster through a skill, releases a valet the skill is used
 * on, and takes in enemies that a party unit has just defeated. In capture_t both is_hit and apply
 * go through capture_test, which stores its verdict per unit, so one use counts and rolls once.
 * Both actions then note the party's passives, join the roster, record where a new valet is to
 * appear, announce new passives, clear the unit's conditions and log the outcome. The attempt
 * counts, the roster and the noted captures outlive the use.
 */
#include "battle/logic/actions/capture_action.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/attack_params.h"
#include "battle/logic/actions/condition_presentation.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/unit_view.h"
#include "battle/system/battle_system.h"
#include "battle/system/noted_captures.h"
#include "battle/system/record_in_effect.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/hug.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "battle/unit/valet_unit.h"
#include "game_data/game_mode.h"
#include "game_data/levels.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/current_difficulty.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"
#include "game_data/store/valet_growth.h"
#include "game_data/store/valet_roster.h"
#include "game_data/store/valet_rules.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t condition_dark = 0x24000028;
constexpr std::int32_t text_cannot_capture = 95;
constexpr std::int32_t text_capture_failed = 98;
constexpr std::int32_t text_joined = 183;
constexpr std::int32_t text_joined_restricted = 220;
constexpr std::int32_t text_released = 238;
constexpr std::int32_t text_passive_active = 240;
constexpr std::int32_t text_captured_on_defeat = 242;
constexpr std::int32_t text_still_strong = 254;
constexpr std::int32_t text_capture_off = 255;
constexpr std::uint8_t difficulty_remembered_level = 0x08;

// Bit 0x02 marks a valet; the wider test on the low byte, used further down, covers party units in
// general.
bool is_valet_unit(const unit::unit_t& unit) { return (unit.type_word() & 0x02u) != 0; }
bool game_mode_set() { return data::game_mode().mode_set != 0; }
bool restricted_floor() { return data::game_mode().mode_flag != 0; }

std::shared_ptr<unit::unit_t> player_of(const system_t* system)
{
  return system ? std::dynamic_pointer_cast<unit::unit_t>(system->registry.kept_player()) : nullptr;
}

void log_named(act::action_t& order, std::int32_t variant, std::int32_t text, const unit::unit_t& unit)
{
  bt_message_t message = bt_text_plain(std::uint32_t(text));
  unit::unit_message_name(message, unit);
  // The log kind is a template argument, so the run-time variant has to be branched on; a value
  // other than 7 ends up as 4.
  if (variant == 7)
    order.push_show_log<7>(message.body);
  else
    order.push_show_log<4>(message.body);
}

// The ids of the passives active for the whole party, counted afresh once
// the party changed.
std::vector<std::int32_t> party_passives(system_t* system)
{
  std::vector<std::int32_t> ids;
  if (!system) return ids;
  for (const data::skill_reference_t& entry : system->rewards.refresh_item_count().skills)
    if (entry.entry && entry.entry->skill_id != 0) ids.push_back(entry.entry->skill_id);
  return ids;
}

// Names each passive the party did not have before.
void announce_new_passives(act::action_t& order, system_t* system, const std::vector<std::int32_t>& before)
{
  for (const std::int32_t id : party_passives(system)) {
    // The earlier list must be read ahead of the roster change. With {11, 12} before and {11, 12,
    // 15} now, 15 alone gets a line.
    if (std::find(before.begin(), before.end(), id) != before.end()) continue;
    bt_message_t message = bt_text_plain(text_passive_active);
    const std::u16string name(bt_text_view(1, std::uint32_t(id)));
    bt_text_replace_tag(message, bt_tag_skill, name.c_str(), bt_colour_skill);
    order.push_show_log<8>(message.body);
  }
}

// The roster takes the race in, at most at the player's level.
data::add_valet_result_t join_roster(const system_t* system, std::int32_t race)
{
  // Without a kept player the cap is INT_MAX, so no player level limits the valet.
  const std::int32_t cap = player_of(system) ? data::pc_section_get().level : INT_MAX;
  return data::add_valet_by_capture(race, cap);
}

// Where the new valet is to appear: the centre of the player's area, or of
// the captured unit's without a player. The battle brings it onto the
// field from there once the use is over.
void place_new_valet(system_t* system, std::int32_t race, const unit::unit_t& captured)
{
  if (!system) return;
  const std::shared_ptr<unit::unit_t> player = player_of(system);
  const h_rect_t<int> area = player ? player->area() : captured.area();
  const horizontal_t<int> cell = float_to_grid_point(rect_center(area));
  // The centre becomes one grid number kept beside the race, so the entry does not depend on the
  // captured unit still existing.
  noted_captures().emplace_back(race, std::uint32_t(grid_no_of(cell)));
}

void raise_to_remembered_level(std::int32_t race)
{
  if (!(data::current_difficulty().flags & difficulty_remembered_level)) return;
  const std::int32_t remembered = data::valet_best_level(race);
  data::valet_t* valet = data::find_valet(race);
  // Levels are not lowered here: a valet that joined at 5 with a best level of 12 is raised
  // towards 12, one at 12 or above stays as it is. A race not on the roster is skipped, so this
  // has to follow join_roster.
  if (!valet || valet->level_state.level >= remembered) return;
  info::level_result_t out;
  data::apply_level_change(valet->level_state, out, remembered, data::valet_level_cap(), false);
}

}  // namespace

bool drop_holder_condition(act::action_t& order, unit::unit_t* unit)
{
  if (!unit) return false;
  const unit::condition_edit_t edit = unit::remove_condition(*unit, info::condition_hold);
  if (edit.changed) condition_presentation()->present_changes(order, *unit, edit.ids_before, {});
  // True says that there was a unit, not that it carried the hold.
  return true;
}

capture_info_t capture_info(const combatant_t& target)
{
  const unit::unit_t& unit = *target.unit;
  const info::unitinf_t* record = record_in_effect(unit);
  if (!record || has_object_flag(unit)) return {};
  if ((unit.type_word() & 0xFFu) != 0) return {record->id, std::nullopt, record};
  // An enemy's capture record is looked up by the unit's own record, not by the record in effect
  // used above. A result id of 0 leaves race_record null, which capture_test refuses.
  if (!unit.record) return {};
  const std::optional<info::captureinf_t> capture = data::capture_for_unit(unit.record->id);
  if (!capture) return {};
  return {capture->result_id, capture, capture->result_id ? data::find_unitinf(capture->result_id) : nullptr};
}

std::int32_t capture_t::capture_test(combatant_t& target, const capture_info_t& info)
{
  unit::unit_t& unit = *target.unit;
  if (is_player_unit(unit)) return capture_impossible;
  // A valet skips the enemy checks, the attempt count and the roll, so the test succeeds on it.
  // For other units the refusals come before the lookup in hits, so a refused target costs no
  // attempt.
  if (!is_valet_unit(unit)) {
    if (unit.id == user->unit->id) return capture_impossible;
    if (!game_mode_set()) return capture_off;
    if (unit.type_word() & 0x600u) return capture_impossible;
    if (!info.capture || !info.race_record) return capture_impossible;
  }
  // The first verdict for this unit stands. Testing again in apply after is_hit would count a
  // second attempt and could roll a different result.
  if (const auto memo = hits.find(&unit); memo != hits.end()) return memo->second;
  std::int32_t code = capture_succeeds;
  if (!is_valet_unit(unit)) {
    data::game_data_store_t& store = data::game_data_store();
    // A reference into the store, so the increase below lasts beyond this use. It stops at
    // INT_MAX, where one more step would overflow.
    std::int32_t& attempts = data::int_map_section_get(store.cvalet)[info.capture->result_id];
    store.cvalet.mark_changed();
    attempts = attempts < INT_MAX ? attempts + 1 : attempts;
    std::int32_t needed = 0;
    // The rules begin with the number of attempts that makes success certain. With needed 3 and a
    // stored count of 2, this attempt makes 3; 3 < 3 is false, so the capture succeeds without a
    // roll.
    std::memcpy(&needed, info.capture->rules, sizeof needed);
    if (attempts < needed) {
      const double chance = unit::capture_chance(*info.capture, attempts, unit.hp(), unit.max_hp());
      if (!Xorshift::chance(chance, capture_stream()))
        code = unit.is_pinched() ? capture_failed_pinched : capture_failed;
    }
  }
  hits[&unit] = code;
  return code;
}

bool capture_t::is_hit(combatant_t& target) { return capture_test(target, capture_info(target)) == capture_succeeds; }

bool capture_t::apply(act::subject_t& subject, combatant_t& target)
{
  unit::unit_t& unit = *target.unit;
  // Defeated targets drop out without a log line; auto_capture_t takes those.
  if (unit.hp() < 1.0) return false;
  const capture_info_t info = capture_info(target);
  // The test runs before subject.state is looked at, so an enemy's attempt counts even when a
  // state below 2 makes the use fail.
  const std::int32_t code = capture_test(target, info);
  if (subject.state < 2 || code != capture_succeeds) {
    if (subject.state == 0) subject.state = 1;
    switch (code) {
      case capture_off:
        log_named(*order, 4, text_capture_off, unit);
        break;
      case capture_failed:
        log_named(*order, 4, text_capture_failed, unit);
        log_named(*order, 4, text_still_strong, unit);
        break;
      case capture_impossible:
        log_named(*order, 4, text_cannot_capture, unit);
        break;
      // Reached by capture_failed_pinched, which leaves out the line about the target's strength,
      // and by a successful test with a state below 2.
      default:
        log_named(*order, 4, text_capture_failed, unit);
    }
    return false;
  }
  const std::vector<std::int32_t> before = party_passives(system);
  const data::add_valet_result_t added = join_roster(system, info.race);
  if (!added.valet) {
    if (subject.state == 0) subject.state = 1;
    log_named(*order, 7, text_cannot_capture, unit);
    return false;
  }
  raise_to_remembered_level(info.race);
  // The unit may be on either side of a hold. clear_conditions below reaches the captured unit
  // alone, so the other side's hold condition is taken off here.
  std::shared_ptr<unit::unit_t> partner = unit.hug ? unit::hug_held(*unit.hug) : nullptr;
  if (!partner) partner = unit::hug_holder_of(unit);
  if (partner) drop_holder_condition(*order, partner.get());
  unit::remove_condition(unit, condition_dark);
  const bool valet_target = is_valet_unit(unit);
  if (added.inserted) {
    // Raised before the announcement, because the passives are read again there and must reflect
    // the changed party.
    ++unit::party_change_count();
    place_new_valet(system, info.race, unit);
    announce_new_passives(*order, system, before);
  } else if (valet_target) {
    subject.released = true;
  }
  // 3 is a use on a valet, 1 an enemy of a new race, 2 an enemy whose race was already on the
  // roster. Case 2 gets no log line below.
  subject.capture_result = valet_target ? 3 : added.inserted ? 1 : 2;
  unit::clear_conditions(unit);
  if (added.inserted)
    log_named(*order, 7, restricted_floor() ? text_joined_restricted : text_joined, unit);
  else if (valet_target)
    log_named(*order, 7, text_released, unit);
  return true;
}

bool auto_capture_t::apply(act::subject_t& subject, combatant_t& target)
{
  unit::unit_t& unit = *target.unit;
  // The low byte of the type word is 0 for enemies, so the target must be an enemy, while the next
  // check demands a party unit as the user.
  if (unit.hp() >= 1.0 || has_object_flag(unit) || (unit.type_word() & 0xFFu) != 0 || (unit.type_word() & 0x200u))
    return false;
  if ((user->unit->type_word() & 0xFFu) == 0 || restricted_floor() || !game_mode_set() || !unit.record) return false;
  const std::optional<info::captureinf_t> capture = data::capture_for_unit(unit.record->id);
  // A race already on the roster is turned away before the roll, so it uses up no random draw.
  if (!capture || data::valet_section_get().count(capture->result_id) != 0) return false;
  float automatic = 0.0f;
  std::memcpy(&automatic, capture->rules + 20, sizeof automatic);
  // Both sides are truncated: an amount of 120.4 against a maximum of 120.9 compares 120 with 120
  // and counts as overkill. Overkill is then decided by certain_on_overkill alone, so a 0 there
  // means no capture and no roll.
  const bool overkill = subject.state < 3 && std::trunc(target.amount) >= std::trunc(target.max_hp);
  const bool captured = overkill ? certain_on_overkill != 0 : Xorshift::chance(automatic, capture_stream());
  if (!captured) return false;
  const std::vector<std::int32_t> before = party_passives(system);
  const data::add_valet_result_t added = join_roster(system, capture->result_id);
  if (!added.valet) return false;
  if (added.inserted) place_new_valet(system, capture->result_id, unit);
  ++unit::party_change_count();
  announce_new_passives(*order, system, before);
  unit::clear_conditions(unit);
  subject.capture_result = 4;
  log_named(*order, 7, text_captured_on_defeat, unit);
  return true;
}

}  // namespace tobiro::battle::logic
