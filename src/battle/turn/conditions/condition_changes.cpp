/*
 * Compares a unit's condition ids before and after a change, applies the consequences to the unit,
 * and passes everything to be shown to the callbacks. present_condition_changes runs the steps in
 * a fixed order: release, second body, form, sight, announced text, then holds, passive icons and
 * end texts. A release that returns true skips the steps from the second body to the announced
 * text, but not the last three. The steps share no state except the unit itself, so a later step
 * sees the record and HP an earlier one left.
 */
#include "battle/turn/conditions/condition_changes.h"

#include <algorithm>
#include <limits>

#include "battle/logic/assumed_form.h"
#include "battle/system/battle_parts.h"
#include "battle/system/battle_system.h"
#include "battle/turn/views/detection_rule.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/cell_index.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/hug.h"
#include "battle/unit/message_names.h"
#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::turn {

namespace {

// A record whose race_id has this value is drawn by its own id instead, see actor_form_of.
constexpr std::int32_t own_shape = 0x21FFFFFF;
constexpr std::int32_t transformed_small_record = 290;
constexpr std::int32_t transformed_middle_record = 291;
constexpr std::int32_t transformed_double_record = 292;
constexpr std::int32_t transformed_large_record = 293;
constexpr std::int32_t disguise_marker = 3;
constexpr std::int32_t condition_icon_source = 0x24000004;
// In the word built by condition_flag_word, bits 22 and 23 are bits 6 and 7 of the third flag
// byte.
constexpr std::uint32_t icon_bit_a = 1u << 22;
constexpr std::uint32_t icon_bit_b = 1u << 23;

// The list must be in ascending order; in an unsorted one the binary search can miss an id that is
// there.
bool holds(const std::vector<std::int32_t>& list, std::int32_t id)
{
  return std::binary_search(list.begin(), list.end(), id);
}

std::u16string unit_text(std::uint32_t text_id, const unit::unit_t& unit)
{
  bt_message_t message = bt_text_plain(text_id);
  unit::unit_message_name(message, unit);
  return message.body;
}

// The current record takes precedence over the base record; 0 means the unit has neither.
std::int32_t record_id_of(const unit::unit_t& unit)
{
  const info::unitinf_t* shown = unit.current_record ? unit.current_record : unit.record;
  return shown ? shown->id : 0;
}

// The condition record's flags as one word, first flag byte lowest.
std::uint32_t condition_flag_word(std::int32_t id)
{
  const info::conditioninf_t* record = data::find_conditioninf(id);
  if (!record) return 0;
  return std::uint32_t(record->flags1) | std::uint32_t(record->flags2) << 8 | std::uint32_t(record->flags3) << 16 |
         std::uint32_t(record->reserved53) << 24;
}

// With follow_all the flags of the whole list are joined by OR, so an icon bit stays set as long
// as one condition still carries it. Otherwise only 0x24000004 counts, and only while it is in the
// list.
std::uint32_t icon_flags(bool follow_all, const std::vector<std::int32_t>& list)
{
  if (!follow_all) return holds(list, condition_icon_source) ? condition_flag_word(condition_icon_source) : 0;
  std::uint32_t flags = 0;
  for (const std::int32_t id : list) flags |= condition_flag_word(id);
  return flags;
}

// A body that follows the size gets 293 for class_code 3 and above, 292 for 2 and 291 for the
// rest; other bodies get 290. A disguise switches off the large form bits here, but not
// side_body_follows_size. The result is null when the table lacks the record.
const info::unitinf_t* transformed_record(const unit::unit_t& unit, bool disguised)
{
  const std::uint32_t side = unit.type_word();
  const bool follows_size = (side & side_body_follows_size) || (!disguised && (side & side_large_forms));
  std::int32_t id = transformed_small_record;
  if (follows_size) {
    const std::int32_t size = unit.record ? unit.record->class_code : 1;
    id = size >= 3 ? transformed_large_record : size == 2 ? transformed_double_record : transformed_middle_record;
  }
  return data::find_unitinf(id);
}

// The old second body is removed on a gain as well as on a loss, so a gain replaces it. The
// callback runs in every case, with null pointers for a body that does not exist.
void present_bogey(unit::unit_t& unit, bool gained, const condition_callbacks_t& callbacks)
{
  std::shared_ptr<battle::unit_t> stale_unit;
  std::shared_ptr<unit::bogey_unit_t> fresh;
  if (system_t* system = unit.system) {
    stale_unit = system->party.take_bogey();
    if (stale_unit) {
      // The registry entry goes only if it still points to this very object; another unit
      // registered under the same id is kept.
      const auto it = system->registry.units().find(stale_unit->id);
      if (it != system->registry.units().end() && it->second == stale_unit) system->registry.units().erase(it);
    }
    const std::int32_t record = record_id_of(unit);
    // Records 10 and 20 are each other's counterpart: a unit shown as 10 gets a second body of
    // record 20, and the reverse. Other records get none.
    if (gained && (record == 10 || record == 20)) {
      system->party.make_bogey(record == 10 ? 20 : 10);
      fresh = std::dynamic_pointer_cast<unit::bogey_unit_t>(system->party.bogey());
    }
  }
  callbacks.bogey(std::move(fresh), std::shared_ptr<void>(),
                  std::dynamic_pointer_cast<unit::bogey_unit_t>(std::move(stale_unit)));
}

// The shown record, form flags and HP follow the new form.
void present_form(unit::unit_t& unit, const std::vector<std::int32_t>& before, const std::vector<std::int32_t>& after,
                  const condition_callbacks_t& callbacks)
{
  const std::uint32_t side = unit.type_word();
  const bool small0 = holds(before, condition_transformed);
  const bool small1 = holds(after, condition_transformed);
  const bool disguise0 = holds(before, condition_disguise);
  const bool disguise1 = holds(after, condition_disguise);
  // A disguise hides the large form, so putting one on while large also counts as losing that
  // form, and taking it off as regaining it.
  const bool large0 = !disguise0 && ((side & side_always_large) || holds(before, condition_large));
  const bool large1 = !disguise1 && ((side & side_always_large) || holds(after, condition_large));
  const bool tiny0 = holds(before, condition_small);
  const bool tiny1 = holds(after, condition_small);
  if (small0 == small1 && disguise0 == disguise1 && large0 == large1 && tiny0 == tiny1) return;

  // One change without its quiet id in the after list is enough to announce. A change of disguise
  // has no term of its own and counts only through the large form it hides or uncovers.
  bool announce = (small0 != small1 && !holds(after, quiet_transformed)) ||
                  (large0 != large1 && !holds(after, quiet_large)) || (tiny0 != tiny1 && !holds(after, quiet_small));
  std::int32_t marker = 0;
  act::footer_value_t footer;
  const info::unitinf_t* record = nullptr;
  // Only an enemy whose chosen form is in the unit table takes on a disguise record, and this
  // silences the whole change, including a simultaneous change of size.
  if (disguise1 && unit.type == unit_type_enemy) {
    if (auto* enemy = dynamic_cast<unit::enemy_unit_t*>(&unit)) {
      disguise_t disguise = disguise_of(*enemy);
      if (disguise.record) {
        record = disguise.record;
        footer.name = std::move(disguise.name);
        marker = disguise.marker;
        announce = false;
      }
    }
  }
  // Checked after the disguise so that the transformed body wins when both hold; if no such record
  // is found, the disguise stays.
  if (small1) {
    if (const info::unitinf_t* body = transformed_record(unit, disguise1)) {
      record = body;
      marker = 0;
    }
  }
  // With no special form left, the unit goes back to its base record.
  if (!record) record = unit.record;
  if (!record) return;

  // Both values must be read before switch_record, as they describe the old form.
  const double old_max = unit.max_hp();
  const double old_hp = unit.hp_capped();
  // The unit keeps no flag of the small form: its change alone is a change
  // of form.
  const bool switched = unit.switch_record(*record, large1, small1);
  if (!switched && tiny0 == tiny1) return;
  const double new_max = unit.max_hp();
  // A hostile unit that stops being large is only capped, never healed: with a new maximum of 120,
  // 300 HP become 120, 80 stay 80 and 0.4 become 1.
  if ((side & side_hostile) && large0 && !large1) {
    // A unit already down stays down: the floor keeps the shrunk form
    // alive, it does not bring a fallen one back.
    const double hp = unit.hp();
    if (hp > 0.0) unit.set_hp(std::max(std::min(hp, new_max), 1.0), false);
  } else {
    // The gain is counted in whole points: a maximum going from 100.4 to 150.9 adds 50, so 60 HP
    // become 110. A lower maximum makes no HP change here.
    const double gain = std::floor(new_max) - std::floor(old_max);
    if (gain >= 1.0) unit.set_hp(old_hp + gain, false);
  }
  // Read only after the HP correction, so the footer shows the final values.
  footer.hp = unit.hp();
  footer.max_hp = unit.max_hp();
  footer.pinched = unit.is_pinched();

  const actor_form_t form = actor_form_of(unit, tiny1, disguise1);
  const bool large_aura = !disguise1 && (side & side_large_forms);
  callbacks.form(form.shape, form.large_scale, form.small_scale, large_aura, !announce, marker, footer);

  // Reached only when the form really changed; the early returns above leave detection as it is.
  detection_rule()->update_detection(unit, [&](bool on) { callbacks.detect(on); });
}

void present_announced(unit::unit_t& unit, const std::vector<std::int32_t>& before,
                       const std::vector<std::int32_t>& after, bool alternate_text,
                       const condition_callbacks_t& callbacks)
{
  // At most one line results: 84 on a gain, 21 or 23 on a loss. If the announced state did not
  // change, the end of the quieted condition gives 23, whatever alternate_text says.
  const bool had = holds(before, condition_announced);
  const bool has = holds(after, condition_announced);
  if (had != has) {
    callbacks.text(unit_text(has ? 84 : alternate_text ? 21 : 23, unit));
  } else if (holds(before, condition_quieted) && !holds(after, condition_quieted)) {
    callbacks.text(unit_text(23, unit));
  }
}

void present_hug(unit::unit_t& unit, const std::vector<std::int32_t>& before, const std::vector<std::int32_t>& after,
                 const condition_callbacks_t& callbacks)
{
  const bool had = holds(before, info::condition_hold);
  const bool has = holds(after, info::condition_hold);
  if (had && !has) {
    const unit::released_hug_t released = unit::release_hug(unit);
    if (!released.held) return;
    unit::unit_t& held = *released.held;
    const info::unitinf_t* held_record = held.current_record ? held.current_record : held.record;
    // The held unit is moved to a free cell near the release point before the callback runs, so
    // the callback already sees the new position. If no cell is found, its position is not changed
    // here.
    if (unit.system && unit.system->parts.turn_code && held_record) {
      if (const auto landing = unit.system->parts.turn_code->find_free_cell_near(*held_record, released.front, 0))
        held.set_position(*landing);
    }
    callbacks.hug(held, true);
  } else if (has && !had && unit.hug) {
    // A new hold is shown only if the held unit still exists; the shared pointer keeps it alive
    // during the call.
    if (const std::shared_ptr<unit::unit_t> target = unit::hug_held(*unit.hug)) callbacks.hug(*target, false);
  }
}

}  // namespace

void present_condition_changes(unit::unit_t& unit, const std::vector<std::int32_t>& before,
                               const std::vector<std::int32_t>& after, const std::set<std::int32_t>& silent,
                               std::uint8_t hug_variant, bool alternate_text, const condition_callbacks_t& callbacks)
{
  // The release may take the unit out of the battle; it must outlive this
  // presentation.
  std::shared_ptr<object_t> keep;
  bool released = false;
  if (holds(before, condition_release) && !holds(after, condition_release)) {
    // Taken before the callback, because afterwards the last other owner may be gone. The lock
    // gives null instead of throwing if no shared pointer owns the unit.
    keep = unit.weak_from_this().lock();
    released = callbacks.release();
  }
  if (!released) {
    const std::uint32_t side = unit.type_word();
    // Comes before the form step, since the choice of the second body reads the shown record,
    // which that step may switch.
    if ((side & side_player) && holds(before, condition_bogey) != holds(after, condition_bogey))
      present_bogey(unit, holds(after, condition_bogey), callbacks);
    present_form(unit, before, after, callbacks);
    if (holds(before, info::condition_sight) != holds(after, info::condition_sight))
      callbacks.sight(holds(after, info::condition_sight));
    if (!(side & side_player)) present_announced(unit, before, after, alternate_text, callbacks);
  }
  // From here on the steps also run for a released unit, which is why it is kept alive above.
  present_hug(unit, before, after, callbacks);
  for (const auto& [icon, on] : passive_icon_changes(unit, before, after)) callbacks.passive(icon, on);
  // Only ended conditions are logged, in ascending id order: with 0x24000001 and 0x24000011 before
  // and 0x24000011 after, just text 27 appears.
  for (const std::int32_t id : before) {
    if (holds(after, id) || silent.contains(id)) continue;
    end_text_t ended = condition_end_text(unit, id, hug_variant);
    if (!ended.text.empty()) callbacks.end_text(ended.text, ended.timing, ended.related);
  }
}

// Several ids share one text. An id without a case returns an empty text, which the caller takes
// as nothing to log.
end_text_t condition_end_text(const unit::unit_t& unit, std::int32_t id, std::uint8_t hug_variant)
{
  std::int32_t text_id = 0;
  end_text_t out;
  switch (id) {
    case 0x24000001:
      text_id = 27;
      break;
    case 0x24000002:
      text_id = 30;
      break;
    case 0x24000003:
      text_id = 33;
      break;
    case 0x24000004:
      text_id = 36;
      out.related = true;
      break;
    case 0x24000005:
      text_id = 39;
      break;
    case 0x24000006:
      text_id = 42;
      break;
    case 0x24000007:
      // The variant is an offset into consecutive texts: 0 gives 159, 2 gives 161.
      text_id = 159 + hug_variant;
      break;
    case 0x24000008:
    case 0x24000009:
      text_id = 45;
      break;
    case 0x2400000A:
    case 0x2400000B:
    case 0x24000017:
      text_id = 53;
      break;
    case 0x2400000C:
    case 0x2400000D:
      text_id = 56;
      break;
    case 0x2400000E:
    case 0x2400000F:
      text_id = 59;
      break;
    case 0x24000010:
      text_id = 68;
      break;
    case 0x24000011:
      text_id = 79;
      break;
    case 0x24000015:
      text_id = 50;
      out.timing = 2;
      break;
    case 0x2400001A:
      text_id = 176;
      break;
    case 0x2400001B:
      text_id = 71;
      break;
    case 0x2400001F:
      text_id = 194;
      break;
    case 0x24000021:
      text_id = 197;
      break;
    case 0x24000022:
      text_id = 82;
      break;
    case 0x24000023:
      text_id = 232;
      break;
    // Names the counterpart record, 20 for a unit shown as 10 and the reverse, so it returns early
    // instead of having unit_text insert the unit's own name.
    case 0x24000032: {
      const std::int32_t record = record_id_of(unit);
      bt_message_t message = bt_text_plain(273);
      bt_message_put_unit(message, std::uint32_t(record == 10 ? 20 : record == 20 ? 10 : record));
      out.text = std::move(message.body);
      return out;
    }
    case 0x24000035:
      text_id = 279;
      break;
    case 0x24000036:
      text_id = 282;
      break;
    default:
      return out;
  }
  out.text = unit_text(std::uint32_t(text_id), unit);
  return out;
}

std::vector<std::pair<std::int32_t, bool>> passive_icon_changes(const unit::unit_t& unit,
                                                                const std::vector<std::int32_t>& before,
                                                                const std::vector<std::int32_t>& after)
{
  const info::unitinf_t* shown = unit.current_record ? unit.current_record : unit.record;
  const bool follow_all = shown && (shown->flags73 & record_icons_follow_all);
  const std::uint32_t flags0 = icon_flags(follow_all, before);
  const std::uint32_t flags1 = icon_flags(follow_all, after);
  std::vector<std::pair<std::int32_t, bool>> out;
  // Only a bit that differs yields an entry: if bit 22 is set on both sides and bit 23 only after,
  // the result is the single pair (4, true).
  if ((flags0 ^ flags1) & icon_bit_a) out.emplace_back(passive_icon_a, (flags1 & icon_bit_a) != 0);
  if ((flags0 ^ flags1) & icon_bit_b) out.emplace_back(passive_icon_b, (flags1 & icon_bit_b) != 0);
  return out;
}

actor_form_t actor_form_of(const unit::unit_t& unit, bool tiny, bool disguised)
{
  actor_form_t out;
  const info::unitinf_t* shown = unit.current_record ? unit.current_record : unit.record;
  if (shown) out.shape = shown->race_id == own_shape ? shown->id : shown->race_id;
  // The scale follows the type word, not the large condition. Bits 0x004 and 0x008 lie inside
  // side_friendly and take the friendly scale; 0x400 without a friendly bit takes the hostile one.
  if (!disguised && (unit.type_word() & side_large_forms))
    out.large_scale = data::bt_config_float_or(
        (unit.type_word() & side_friendly) ? data::config_friendly_form_scale : data::config_hostile_form_scale, 1.0f);
  if (tiny) {
    // The smallest matching addend wins, so 0.7 and 0.4 give 0.4. With no matching entry, or a
    // smallest value above 10, the scale is 0.5.
    float smallest = std::numeric_limits<float>::max();
    bool any = false;
    for (const info::passiveinf_t& entry : data::passive_records_of(condition_small)) {
      if (entry.kind != info::passive_small_scale) continue;
      smallest = std::min(smallest, entry.addend);
      any = true;
    }
    out.small_scale = !any || smallest > 10.0f ? 0.5f : smallest;
  }
  return out;
}

disguise_t disguise_of(unit::enemy_unit_t& enemy)
{
  const logic::extra_state_t& form = logic::form_record(enemy);
  const info::unitinf_t* record = data::find_unitinf(form.value);
  // The empty result has a null record, which present_form tests before it uses the name or
  // marker.
  if (!record) return {};
  return {std::u16string(bt_text_view(1, std::uint32_t(record->id))), disguise_marker, record};
}

// The upper left corner of the area stands for the whole unit, however many cells it covers.
std::int32_t unit_cell_index(const unit::unit_t& unit) { return unit::cell_of({unit.area().left, unit.area().top}); }

}  // namespace tobiro::battle::turn
