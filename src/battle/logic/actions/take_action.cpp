/*
 * Moves money between the party's purse and the money an enemy carries. take_possible judges the
 * pair, take_rule_amount sets the most that one taking moves, and take_t::apply removes the money
 * on the victim's side while give_taken_money credits the thief. The AI's score is built from the
 * same two checks as is_hit, so estimate and use agree on who can be robbed. The purse is an entry
 * of the integer section, read and written through the data store.
 */
#include "battle/logic/actions/take_action.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/logic/actions/attack_params.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/unit_view.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "game_data/bt_config.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/price_curve.h"
#include "game_data/store/value_tables.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t text_party_took = 221;
constexpr std::int32_t text_enemy_took = 222;
constexpr std::int32_t text_take_failed = 223;
constexpr std::int32_t theft_turns = 10;
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();

// A zero low byte in the type word marks the enemy side; the other units here count as the
// party's.
bool enemy_side(const unit::unit_t& unit) { return (unit.type_word() & 0xFFu) == 0; }

std::int32_t money_limit() { return data::bt_config_int_or(data::config_money_cap, 99999999); }

// The section can be shorter than the index of the money entry, which means that no purse has been
// stored yet.
bool purse_exists() { return data::integer_section_get().size() > data::money_entry; }

void log_with_thief(act::action_t& order, const unit::unit_t& thief)
{
  bt_message_t message = bt_text_plain(text_take_failed);
  order.push_show_log<4>(unit::unit_message_name(message, thief).body);
}

void log_amount(act::action_t& order, std::int32_t text, std::int32_t amount)
{
  bt_message_t message = bt_text_plain(std::uint32_t(text));
  order.push_show_log<4>(bt_message_put_num(message, amount).body);
}

}  // namespace

std::int32_t take_rule_amount(const info::skillinf_t& record, std::int32_t level)
{
  // The first parameter selects the rule. Rule 1 rounds up: a price of 150 with a factor of 0.25
  // gives 37.5 and so 38.
  switch (record.first_param) {
    case 0:
      return std::max(1, record.int_params[0]);
    case 1: {
      const float scaled = float(data::price_curve(level)) * record.real_params[0];
      // Written as a negation so that NaN also ends here and yields 1.
      if (!(scaled > 0.0f)) return 1;
      // Values beyond the integer range are capped before the cast, which would be undefined for
      // them.
      return scaled >= float(int_max) ? int_max : std::max(1, std::int32_t(std::ceil(scaled)));
    }
    default:
      return 0;
  }
}

std::int32_t party_money() { return data::get_integer_value(data::money_entry); }

std::int32_t take_room(const unit::unit_t& unit)
{
  if (!enemy_side(unit)) {
    if (!purse_exists()) return money_limit();
    // Subtracting in 64 bits keeps an extreme purse value from overflowing, and a purse above the
    // limit leaves room 0 rather than a negative number.
    return std::int32_t(std::max<std::int64_t>(0, std::int64_t{money_limit()} - party_money()));
  }
  if (const auto* enemy = dynamic_cast<const unit::enemy_unit_t*>(&unit)) {
    if (!enemy->status().money_set) return int_max;
    return int_max - std::max(0, enemy->status().money);
  }
  return 0;
}

bool take_possible(const unit::unit_t& thief, const unit::unit_t& victim)
{
  if (has_object_flag(victim) || is_player_unit(thief) || (victim.type_word() & 0x02u) || take_room(thief) < 1)
    return false;
  // An enemy that already carries money does not steal more.
  if (const auto* enemy = dynamic_cast<const unit::enemy_unit_t*>(&thief))
    if (enemy->status().money_set && enemy->status().money > 0) return false;
  return true;
}

bool take_target_has_money(const unit::unit_t& victim, const info::skillinf_t& record)
{
  const std::int32_t rule = take_rule_amount(record, victim.level());
  if (rule <= 0) return false;
  if (!enemy_side(victim)) return party_money() > 0;
  if (const auto* enemy = dynamic_cast<const unit::enemy_unit_t*>(&victim)) return enemy->money(rule) > 0;
  return false;
}

std::int32_t take_target_score(const unit::unit_t& thief, const unit::unit_t& victim, const info::skillinf_t& record)
{
  return take_possible(thief, victim) && take_target_has_money(victim, record) ? 0 : 1;
}

std::int32_t estimate_take(const unit::unit_t& actor, const unit::unit_t& candidate, const info::skillinf_t& record,
                           std::int32_t)
{
  return take_target_score(actor, candidate, record);
}

bool take_t::is_hit(combatant_t& target)
{
  const unit::unit_t& victim = *target.unit;
  if (!take_possible(*user->unit, victim)) return false;
  // The money check is remembered per victim, so later calls, such as the one from apply, get the
  // first answer even if the purse has changed since. take_possible above is still asked every
  // time.
  if (const auto memo = hits.find(&victim); memo != hits.end()) return memo->second != 0;
  const bool hit = take_target_has_money(victim, *record);
  hits[&victim] = hit ? 1 : 0;
  return hit;
}

bool take_t::apply(act::subject_t& subject, combatant_t& target)
{
  if (subject.state < 2 || !is_hit(target)) return false;
  unit::unit_t& victim = *target.unit;
  const unit::unit_t& thief = *user->unit;
  if (enemy_side(victim)) {
    auto* enemy = dynamic_cast<unit::enemy_unit_t*>(&victim);
    if (!enemy) return false;
    // The thief's room goes along as a second bound, next to the rule's amount.
    const std::int32_t amount = enemy->lose_money(take_rule_amount(*record, victim.level()), take_room(thief));
    if (give_taken_money(target, amount)) return true;
    log_with_thief(*order, thief);
    return false;
  }
  if (victim.has_passive(info::passive_theft_guard)) {
    log_with_thief(*order, thief);
    return false;
  }
  const std::int32_t money = party_money();
  // The rule may ask for more than the party owns: a rule of 500 against a purse of 120 takes 120.
  const std::int32_t amount = std::min(take_rule_amount(*record, victim.level()), money);
  if (give_taken_money(target, amount)) {
    // The purse is charged only after the thief has received something, so a failed handover costs
    // the party nothing.
    data::set_integer_value(data::money_entry, money - amount);
    return true;
  }
  log_with_thief(*order, thief);
  return false;
}

bool take_t::give_taken_money(combatant_t& target, std::int32_t amount)
{
  if (amount <= 0) return false;
  if (enemy_side(*user->unit)) {
    auto* thief = dynamic_cast<unit::enemy_unit_t*>(user->unit.get());
    if (!thief) return false;
    const std::int32_t added = thief->add_money(amount);
    if (added <= 0) return false;
    target.money_moved = true;
    log_amount(*order, text_enemy_took, added);
    std::int32_t& turns = thief->ai_memory().after_theft_turns;
    // Raises the counter to at least 10 and never shortens it: 4 becomes 10, 15 stays.
    turns = std::max(turns, theft_turns);
    return true;
  }
  const std::int64_t current = std::max(0, party_money());
  // Adds in 64 bits and then clips to the limit. With a limit of 99999999, a purse of 99999990
  // that gains 50 ends at the limit, and the log reports the 9 that really arrived.
  const std::int64_t after = std::min<std::int64_t>(current + amount, money_limit());
  if (after - current <= 0) return false;
  data::set_integer_value(data::money_entry, std::int32_t(after));
  target.money_moved = true;
  log_amount(*order, text_party_took, std::int32_t(after - current));
  return true;
}

}  // namespace tobiro::battle::logic
