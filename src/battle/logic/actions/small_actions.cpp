/*
 * Carries out four small effects, each applied to one subject and its target at a time. Effects on
 * HP set the value first and then note the change on the subject for display. Laying a zone
 * depends on the floor under the user, not on the target, and the same floor search later names
 * what was in the way. Healing adds up over the targets and is logged once, so after_compute has
 * to follow the apply calls.
 */
#include "battle/logic/actions/small_actions.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/actions/vital_texts.h"
#include "battle/logic/actions/vital_values.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t text_sacrificed = 17;
constexpr std::int32_t text_party_sacrificed = 101;
constexpr std::int32_t text_zone_laid = 100;
constexpr std::int32_t text_zone_blocked = 99;
constexpr std::int32_t code_sacrificed = 12;
constexpr std::int32_t zone_floor_type = 12;
constexpr std::int32_t trap_type = 4;
constexpr std::int32_t trap_value_zone_friendly = 7;
constexpr std::int32_t trap_value_second_colour = 5;

// Units whose record has this bit can be neither sacrificed nor absorbed from.
bool record_fixed(const unit::unit_t& unit) { return unit.record && (unit.record->flags70 & 0x02); }

bool blocks_zone(const lower_t& lower)
{
  const info::unitinf_t* r = lower.record;
  // An object without a record blocks as well. With one, type 12 and type 4 of value 7 let the
  // zone through, while type 4 of value 5 blocks it.
  if (!r) return true;
  return r->type != zone_floor_type && !(r->type == trap_type && r->kind_bits == trap_value_zone_friendly);
}

}  // namespace

bool sacrifice_t::apply(act::subject_t& subject, combatant_t& target)
{
  unit::unit_t& unit = *target.unit;
  if (subject.state < 2 || unit.hp() < 1.0 || record_fixed(unit)) return false;
  // The smallest double above 1, so the unit still passes the tests for less than 1 HP and counts
  // as living.
  const double h = std::nextafter(1.0, 2.0);
  const double old_value = target.cap_by_hp();
  // Stays above 0 even when the unit already stood at this value and the difference is 0.
  const double loss = std::max(DBL_MIN, old_value - h);
  set_vital(target, vital_hp, h);
  note_hp_change(subject, target, old_value, h, -loss);

  bt_message_t line = bt_text_plain(text_sacrificed);
  unit::unit_message_name(line, unit);
  bt_text_replace_tag(line, bt_tag_num, u"1", nullptr);
  order->push_show_log<4>(line.body);

  if (loss > 0.0 && subject.unit_record && (subject.unit_record->flags70 & 0x20) && (order->flags & 1) &&
      !(record->flags81 & 0x20))
    subject.codes.push_back(code_sacrificed);

  if (party_side(unit)) {
    if (system) system->conditions().level = -1;
    data::set_integer_value(data::condition_level_entry, 1);
    bt_message_t party_line = bt_text_plain(text_party_sacrificed);
    unit::unit_message_name(party_line, unit);
    order->push_show_log<4>(party_line.body);
  }
  return true;
}

std::shared_ptr<lower_t> first_blocking_floor_object(const action_t& action)
{
  if (!action.system || !action.user) return nullptr;
  const h_rect_t<int>& area = action.user->unit->area();
  for (const auto& [cell, lower] : action.system->registry.lowers()) {
    const horizontal_t<int> c = lower ? lower->cell : no_position;
    // Right and bottom are exclusive: left 3 and right 5 cover the columns 3 and 4.
    if (c.x < area.left || c.x >= area.right || c.y < area.top || c.y >= area.bottom) continue;
    if (blocks_zone(*lower)) return lower;
  }
  return nullptr;
}

bool add_zone_t::is_hit(combatant_t& target)
{
  if (first_blocking_floor_object(*this)) return false;
  // Reached only on a free floor; a blocked zone records no hit for the target.
  hits[target.unit.get()] = 1;
  return true;
}

bool add_zone_t::apply(act::subject_t& subject, combatant_t& target)
{
  const info::unitinf_t* zone = data::find_unitinf(record->first_param);
  // The order matters: is_hit also records the hit, so it is asked only when the state is 2 or
  // more.
  if (subject.state >= 2 && is_hit(target) && zone && system) {
    auto counter = std::make_shared<int>(0);
    if (system->population.add_lower(*zone, user->unit->cell, 0, 0, counter)) {
      auto held = std::make_unique<act::discard_object_so>();
      held->variant = 3;
      // The order keeps a share of the counter given to add_lower, so the counter lives at least
      // as long as the order holds it.
      held->object = counter;
      order->push_suborder(std::move(held));
      bt_message_t line = bt_text_plain(text_zone_laid);
      unit::unit_message_name(line, *user->unit);
      bt_text_replace_tag(line, bt_tag_col, first_colour.c_str(), nullptr);
      order->push_show_log<4>(line.body);
      return true;
    }
  }
  const std::shared_ptr<lower_t> blocking = first_blocking_floor_object(*this);
  // Any failure above leads here, such as a missing zone record. Without a blocking object nothing
  // is logged.
  if (!blocking) return false;
  std::u16string colour;
  if (const info::unitinf_t* r = blocking->record) {
    // The top byte of the id picks the colour: 0x01000005 gives 1 and a floor colour, 0x03000010
    // gives 3 and the item colour. Other values leave the name plain. The unsigned cast keeps a
    // negative id from shifting in sign bits.
    const auto top = static_cast<std::uint32_t>(r->id) >> 24;
    if (top == 1)
      colour = r->type == trap_type && r->kind_bits == trap_value_second_colour ? second_colour : u"[40ff40]";
    else if (top >= 2 && top <= 8)
      colour = bt_colour_item;
  }
  const std::u16string name = colour + blocking->name();
  bt_message_t line = bt_text_plain(text_zone_blocked);
  bt_text_replace_tag(line, bt_tag_str, name.c_str(), nullptr);
  bt_text_replace_tag(line, bt_tag_col, first_colour.c_str(), nullptr);
  order->push_show_log<4>(line.body);
  return false;
}

bool req_step_t::apply(act::subject_t&, combatant_t& target)
{
  // The rewards are asked only when an item or money has moved; the user gets a further step when
  // that call answers false.
  if ((target.item_moved || target.money_moved) && system && !system->rewards.pop_until_living())
    user->further_step = true;
  return true;
}

bool absorb_t::apply(act::subject_t& subject, combatant_t& target)
{
  const std::int32_t mode = record->first_param;
  if (record_fixed(*target.unit)) return false;
  // Bit 2 of the mode lets a subject with a state below 2 count, and bit 1 a target below 1 HP;
  // mode 3 allows both.
  if (!(mode & 2) && subject.state < 2) return false;
  if (!(mode & 1) && target.unit->hp() < 1.0) return false;
  double amount = 0.0;
  // Without a stat parameter the heal is a share of the target's amount: 0.5 of 37 is 18.5,
  // floored to 18 below. With one, it is a factor times the stat plus a constant.
  if (record->int_params[0] == info::skill_param_unset) {
    if (target.amount <= 0.0) return false;
    amount = static_cast<double>(record->real_params[0]) * target.amount;
  } else {
    amount = static_cast<double>(record->real_params[0]) * stat_value(*user, target, record->int_params[0], 0.0) +
             static_cast<double>(record->real_params[1]);
  }
  // Even a formula that gives 0 or less heals 1.
  amount = std::max(1.0, std::floor(amount));

  const double old_value = user->cap_by_hp();
  set_vital(*user, vital_hp, old_value + amount);
  act::subject_t& own = order->user_subject;
  // Several targets merge into one change: from 40 HP, heals of 10 and 15 keep the old value 40
  // and add up to a delta of 25. The new value is read back from the unit.
  const double first_old = own.hp_change ? own.hp_change->old_value : old_value;
  const double delta = (own.hp_change ? own.hp_change->delta : 0.0) + amount;
  note_hp_change(own, *user, first_old, user->unit->hp(), delta);

  order->absorbed += amount;
  accumulated += amount;
  return true;
}

void absorb_t::after_compute(targets_t&, std::int32_t)
{
  if (accumulated <= 0.0) return;
  if (order->user_subject.hp_change) push_amount_line(*order, text_hp_gained, *user->unit, accumulated);
  // Cleared so that a later round does not log the same healing again.
  accumulated = 0.0;
}

}  // namespace tobiro::battle::logic
