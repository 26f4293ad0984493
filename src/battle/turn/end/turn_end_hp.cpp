/*
 * Gathers what a turn end adds to or takes from a unit's HP, then applies and shows it in one go.
 * turn_end_hp_effects books signed amounts by cause into a local tallies_t, adjusts them and lets
 * report turn them into log lines and whole numbers in the caller's turn_end_hp_t.
 * present_turn_end_hp then sets the HP once and queues the gauge change, the pop-ups and, below 1
 * HP, the death orders. The effects must run first; they may run more than once on one tally,
 * because total and changes accumulate.
 */
#include "battle/turn/end/turn_end_hp.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "battle/act/death_orders.h"
#include "battle/act/hud_orders.h"
#include "battle/act/stage_orders.h"
#include "battle/logic/actions/actor_exit.h"
#include "battle/system/battle_system.h"
#include "battle/turn/end/turn_end_group.h"
#include "battle/turn/end/turn_end_services.h"
#include "battle/turn/orders/log_orders.h"
#include "battle/turn/orders/status_orders.h"
#include "battle/logic/battle_memory_access.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/hug.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "game_data/record_queries.h"
#include "game_data/saturate.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::turn {

namespace {

// Negative keys share the maps with condition ids. Key -3 comes from the records' target1 and
// needs the unit's counter instead of a condition; keys -4 and -5 are set by floor_object_effects
// for the two floor objects.
constexpr std::int32_t key_special = -2;
constexpr std::int32_t key_counter = -3;
constexpr std::int32_t key_floor_1015 = -4;
constexpr std::int32_t key_floor_1016 = -5;
constexpr std::int32_t condition_poison = 0x24000001;
constexpr std::int32_t condition_regeneration = 0x24000004;

constexpr std::int32_t floor_object_1015 = 1015;
constexpr std::int32_t floor_object_1016 = 1016;
constexpr std::int32_t effect_kind_attack = 2;

constexpr std::uint32_t floor_friends_keep_1_hp = 0x4;
constexpr std::uint32_t floor_losses_at_most_1 = 0x10;
constexpr std::uint8_t record_no_death_line = 0x40;       // byte 0x45
constexpr std::uint8_t record_death_line_146 = 0x02;      // byte 0x46
constexpr std::uint8_t record_last_words = 0x20;          // byte 0x46
constexpr std::uint8_t record_floor_objects_miss = 0x40;  // byte 0x46
constexpr std::uint32_t side_friendly = 0xFF;
constexpr std::uint32_t side_hostile = 0xFF00;
constexpr std::uint32_t side_extra_death = 0x200;
constexpr std::int32_t speech_last_words = 16;
constexpr std::int32_t speech_hurt = 12;
constexpr std::int32_t trigger_pinched = 148;

using amounts_t = std::map<std::int32_t, double>;

struct tallies_t {
  amounts_t gains;
  amounts_t losses;
  bool empty() const { return gains.empty() && losses.empty(); }
};

const info::unitinf_t* record_of(const unit::unit_t& unit)
{
  return unit.current_record ? unit.current_record : unit.record;
}

std::uint32_t floor_flags(const unit::unit_t& unit)
{
  return unit.system ? unit.system->strata.floor_state().record_flags : 0;
}

float rate_in_column(const info::passiveinf_t& record, std::int32_t column)
{
  return column == 0 ? record.addend : column == 1 ? record.factor : record.turn_factor;
}

// A record's rate for the unit's side; a healing rate is taken from the
// column of the unit's form instead.
struct side_columns_t {
  std::int32_t first = 0;
  std::int32_t healing = 0;

  explicit side_columns_t(std::uint32_t side)
  {
    // Bit 0x200 lies inside side_hostile, so it is tested first. Side 0x4 gives first 0 and
    // healing 2, side 0x200 gives 2 and 2, side 0x100 gives 1 and 1.
    first = (side & 0x200u) ? 2 : (side & side_hostile) ? 1 : 0;
    healing = (side & (0x400u | 0x4u | 0x8u)) ? 2 : first;
  }
  double rate(const info::passiveinf_t& record) const
  {
    // The first column decides the sign; a positive rate there only tells that the healing column
    // is to be read. With side 0x4, addend 0.1 and turn_factor 0.05 the rate is 0.05.
    const float rate = rate_in_column(record, first);
    return rate > 0.0f ? rate_in_column(record, healing) : rate;
  }
};

// Key -3 keeps the strongest amount of each sign; other keys add up.
void book(tallies_t& tallies, std::int32_t key, double amount)
{
  if (amount == 0.0) return;
  if (key == key_counter) {
    // A new map entry starts at 0, so the first amount is taken; after that -3 and -5 leave -5,
    // not -8.
    if (amount > 0.0)
      tallies.gains[key] = std::max(tallies.gains[key], amount);
    else
      tallies.losses[key] = std::min(tallies.losses[key], amount);
    return;
  }
  (amount > 0.0 ? tallies.gains : tallies.losses)[key] += amount;
}

// The condition ids must be in ascending order for the binary search, and the list must outlive
// this object, which only refers to it.
struct applicability_t {
  bool counter_active;
  const std::vector<std::int32_t>& conditions;
  bool operator()(std::int32_t key) const
  {
    return key == key_counter ? counter_active : std::binary_search(conditions.begin(), conditions.end(), key);
  }
};

const info::skillinf_t* attack_skill(std::int32_t id)
{
  const info::skillinf_t* skill = data::find_skillinf(id);
  return skill && skill->skill_id == id && skill->effect_kind == effect_kind_attack ? skill : nullptr;
}

void passive_and_condition_effects(unit::unit_t& unit, turn_end_hp_t& tally, tallies_t& tallies, bool counter_active)
{
  const data::passive_counts_t fractions = unit.passive_entries(info::passive_turn_hp_fraction);
  const data::passive_counts_t absolutes = unit.passive_entries(info::passive_turn_hp_absolute);
  const data::passive_counts_t hug_attacks = unit.passive_entries(info::passive_hug_attack);
  if (fractions.empty() && absolutes.empty() && hug_attacks.empty()) return;
  const std::vector<std::int32_t> conditions = unit.condition_ids();
  const applicability_t applies{counter_active, conditions};
  const side_columns_t columns(unit.type_word());

  for (const auto& [record, count] : fractions)
    if (applies(record->target1)) book(tallies, record->target1, double(count) * columns.rate(*record));
  // Only fractions are booked at this point; scaling after the absolute amounts would multiply
  // those too. Two counts at rate -0.125 book -0.25, which base HP 80 turns into -20.
  if (!tallies.empty()) {
    // NaN means that no base was taken yet; later calls on the tally scale by the same max HP.
    if (std::isnan(tally.base_hp)) tally.base_hp = unit.max_hp();
    for (auto& [key, amount] : tallies.gains) amount *= tally.base_hp;
    for (auto& [key, amount] : tallies.losses) amount *= tally.base_hp;
  }
  // Truncation goes toward zero: one count of -2.5 books -2, and 0.5 becomes 0, which book
  // ignores. Key -3 compares these amounts with the already scaled fractions.
  for (const auto& [record, count] : absolutes)
    if (applies(record->target1))
      book(tallies, record->target1, std::trunc(float(count) * float(columns.rate(*record))));

  if (!hug_attacks.empty())
    if (const std::shared_ptr<unit::unit_t> attacker = unit::hug_holder_of(unit))
      for (const auto& [record, count] : hug_attacks) {
        const info::skillinf_t* skill = attack_skill(record->target1);
        if (!skill) continue;
        // The damage is worked out once per record and multiplied by the count: count 3 and damage
        // 4 lower the hold's entry by 12.
        const attack_hit_t hit = turn_end_services()->attack_hit_damage(*attacker, unit, *skill);
        if (hit.hit) tallies.losses[info::condition_hold] -= double(count) * hit.damage;
      }

  // Only passive 124 turns the poison's loss into healing; passive 76 alone
  // just keeps the loss away.
  const auto poison = tallies.losses.find(condition_poison);
  if (poison == tallies.losses.end()) return;
  // Tested first, so a unit with both passives heals. The loss is negative, so subtracting it
  // adds: a loss of -8 raises the gain by 8.
  if (unit.has_passive(info::passive_poison_heals)) {
    tallies.gains[condition_poison] -= poison->second;
    tallies.losses.erase(poison);
  } else if (unit.has_passive(info::passive_poison_blocked)) {
    tallies.losses.erase(poison);
  }
}

// Lets a floor object under the unit strike it. The unit stands in as its own attacker, and the
// search ends at the first hit, so one call books at most one object.
void floor_object_effects(unit::unit_t& unit, tallies_t& tallies)
{
  const info::unitinf_t* record = record_of(unit);
  if (!unit.system || (record && (record->flags70 & record_floor_objects_miss))) return;
  const h_rect_t<int> area = unit.area();
  if (!unit.system->population.rect_has_special_lower(area)) return;
  for (const auto& [key, object] : unit.system->registry.lowers()) {
    if (!object || !object->record) continue;
    const horizontal_t<int> cell = object->cell;
    if (cell.x < area.left || cell.x >= area.right || cell.y < area.top || cell.y >= area.bottom) continue;
    const std::int32_t id = object->record->id;
    if (id != floor_object_1015 && id != floor_object_1016) continue;
    const info::skillinf_t* skill = attack_skill(id);
    if (!skill) continue;
    const attack_hit_t hit = turn_end_services()->attack_hit_damage(unit, unit, *skill);
    if (!hit.hit) continue;
    tallies.losses[id == floor_object_1015 ? key_floor_1015 : key_floor_1016] -= hit.damage;
    return;
  }
}

// Multiplies losses by the unit's summed factors for the same key. With -10 booked, a factor of
// 0.5 leaves -5, two records of 0.5 add up to 1 and leave -10, and -0.5 turns the loss into a gain
// of 5.
void apply_loss_factors(const unit::unit_t& unit, tallies_t& tallies)
{
  if (!unit.has_passive(info::passive_element_resist)) return;
  std::map<std::int32_t, float> factors;
  for (const auto& [record, count] : unit.passive_entries(info::passive_element_resist))
    if (record->target2 != INT_MIN) factors[record->target2] += float(count) * record->addend;
  for (const auto& [key, factor] : factors) {
    const auto loss = tallies.losses.find(key);
    if (loss == tallies.losses.end()) continue;
    loss->second *= factor;
    if (factor < 0.0f) {
      tallies.gains[key] += loss->second;
      tallies.losses.erase(loss);
    }
  }
}

// Half to even, the way the reports round.
std::int32_t rounded(double amount)
{
  const double r = std::nearbyint(amount);
  // Written as a negated comparison so that NaN ends here too and does not reach the cast, which
  // is undefined for values out of range.
  if (!(r >= -2147483648.0)) return INT_MIN;
  if (r > 2147483647.0) return INT_MAX;
  return std::int32_t(r);
}

bt_message_t filled_text(std::uint32_t id, std::uint32_t variant, const unit::unit_t& unit, std::int32_t n)
{
  bt_message_t text = bt_text_plain(id, variant);
  if (text.body.empty()) return text;
  unit::unit_message_name(text, unit);
  bt_message_put_num(text, n);
  bt_message_put_col(text, bt_colour_end);
  return text;
}

void append_log(act::order_list_t& orders, const turn_end_group_t& group, const unit::unit_t& unit, std::u16string text)
{
  orders.push_back(act::make_log(group.get(), unit.id, std::make_shared<const std::u16string>(std::move(text))));
}

struct reporter_t {
  act::order_list_t& orders;
  unit::unit_t& unit;
  turn_end_hp_t& tally;
  const turn_end_group_t& group;

  void gain(double amount, std::uint32_t message)
  {
    if (!(amount > 0.0)) return;
    // A gain shows as at least 1: 0.3 rounds to 0 and is raised to 1. Losses mirror this with -1.
    const std::int32_t n = std::max(rounded(amount), 1);
    tally.total = data::saturating_add(tally.total, n);
    tally.changes.push_back(n);
    if (message == 0) return;
    // Logs variant 0, 1 and so on; the loop ends only when a variant has an empty text.
    for (std::uint32_t variant = 0;; ++variant) {
      bt_message_t text = filled_text(message, variant, unit, n);
      if (text.body.empty()) return;
      append_log(orders, group, unit, std::move(text.body));
    }
  }

  void loss(double amount, std::uint32_t message, std::int32_t cause, std::uint32_t detail)
  {
    if (!(amount < 0.0)) return;
    special_presentation(message);
    // The first loss reported on the tally names the cause; later ones leave it, even across
    // calls.
    if (tally.cause == -1) {
      tally.cause = cause;
      tally.cause_detail[0] = detail;
      tally.cause_detail[1] = 0;
    }
    const std::int32_t n = std::min(rounded(amount), -1);
    tally.total = data::saturating_add(tally.total, n);
    tally.changes.push_back(n);
    // The text shows the loss without its sign; INT_MIN has no positive counterpart, so INT_MAX
    // stands for it.
    bt_message_t text = filled_text(message, 0, unit, n == INT_MIN ? INT_MAX : -n);
    if (!text.body.empty()) append_log(orders, group, unit, std::move(text.body));
  }

  void special_presentation(std::uint32_t message)
  {
    switch (message) {
      case 165: {
        auto mirror = act::make_order<act::mirror_t>(unit.id);
        mirror->unit = 0;
        if (unit.system)
          for (const auto& [id, other] : unit.system->registry.units())
            if (other) mirror->units.push_back(id);
        mirror->chained = true;
        act::set_after_all(*mirror, false);
        mirror->place = unit.area();
        orders.push_back(std::move(mirror));
        tally.delay = std::max(tally.delay, 0.5);
        break;
      }
      case 15:
        tally.pop_delay = std::max(tally.pop_delay, 0.05);
        break;
      case 156:
        orders.push_back(hurt_speech(u"sc016"));
        break;
      case 166:
      case 287:
        if (turn_end_services()->on_screen(unit)) orders.push_back(hurt_speech(u"sb024"));
        break;
      default:
        break;
    }
  }

  std::shared_ptr<act::se_speak_t> hurt_speech(const char16_t* sound)
  {
    std::vector<Interface::voice_candidate_t> lines;
    for (const action_entry_t& entry : unit.action_entries(speech_hurt))
      lines.push_back({entry.record_id, entry.zero, entry.kind});
    return act::make_se_speak(group.get(), unit.id, std::move(lines), sound);
  }
};

double sum_of(const amounts_t& amounts, std::int32_t key)
{
  const auto found = amounts.find(key);
  return found == amounts.end() ? 0.0 : found->second;
}

double sum_of_others(const amounts_t& amounts, std::initializer_list<std::int32_t> named)
{
  double sum = 0.0;
  for (const auto& [key, amount] : amounts)
    if (std::find(named.begin(), named.end(), key) == named.end()) sum += amount;
  return sum;
}

// The order of the calls sets the order of log lines and pop-ups and picks the cause: with a loss
// under message 14 and a poison loss, cause 3 is kept because it is reported first. A key reported
// by name must also be excluded in sum_of_others, or it would count twice.
void report(act::order_list_t& orders, unit::unit_t& unit, turn_end_hp_t& tally, const turn_end_group_t& group,
            const tallies_t& tallies)
{
  const amounts_t& gains = tallies.gains;
  const amounts_t& losses = tallies.losses;
  reporter_t reporter{orders, unit, tally, group};
  reporter.loss(sum_of(losses, key_special), 165, 5, 0);
  reporter.gain(sum_of_others(gains, {condition_poison, condition_regeneration, key_counter}), 16);
  reporter.gain(sum_of(gains, condition_poison), 164);
  reporter.gain(sum_of(gains, condition_regeneration), 138);
  reporter.gain(sum_of(gains, key_counter), 0);
  reporter.loss(
      sum_of_others(losses, {condition_poison, info::condition_hold, key_special, key_floor_1015, key_floor_1016}), 14,
      3, 0);
  // The dungeon keeps no record of who poisoned or hugged the unit, so the
  // cause carries none.
  reporter.loss(sum_of(losses, condition_poison), 15, 1, 0);
  reporter.loss(sum_of(losses, info::condition_hold), 156, 1, 0);
  reporter.loss(sum_of(losses, key_floor_1015), 166, 5, 0);
  reporter.loss(sum_of(losses, key_floor_1016), 287, 5, 0);
}

// Lowers the losses, latest first, by what the 1-HP floor took back, so
// that the pop-ups add up to the change the gauge shows.
void give_back(std::vector<std::int32_t>& changes, std::int64_t back)
{
  // With changes 2, -6, -5 and 6 to give back, -5 becomes 0 and -6 becomes -5; the zero is then
  // erased and 2, -5 remain. Gains are passed over.
  for (auto it = changes.rbegin(); it != changes.rend() && back > 0; ++it) {
    if (*it >= 0) continue;
    const std::int64_t taken = std::min<std::int64_t>(back, -std::int64_t(*it));
    *it = std::int32_t(*it + taken);
    back -= taken;
  }
  std::erase(changes, 0);
}

}  // namespace

// Adds one round of effects to the tally and leaves setting the HP to present_turn_end_hp. Factors
// must be applied before report, which rounds the amounts and logs them.
void turn_end_hp_effects(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related, turn_end_hp_t& tally,
                         std::int32_t /*cycle*/, std::int32_t mask, bool skip)
{
  if (skip) return;
  const bool counter_active = logic::battle_memory(unit).counter > 0;
  tallies_t tallies;
  if ((mask & 1) && (counter_active || !unit.condition_ids().empty()))
    passive_and_condition_effects(unit, tally, tallies, counter_active);
  if (mask & 2) floor_object_effects(unit, tallies);
  if (tallies.empty()) return;
  // The cap of 1 holds for each key, not for the sum, so poison and a floor object may still take
  // 1 each.
  if ((floor_flags(unit) & floor_losses_at_most_1) && (unit.type_word() & side_friendly))
    for (auto& [key, amount] : tallies.losses) amount = std::max(amount, -1.0);
  apply_loss_factors(unit, tallies);
  report(orders, unit, tally, turn_end_group_t(unit, related), tallies);
}

bool present_turn_end_hp(act::order_list_t& orders, unit::unit_t& unit, turn_end_hp_t& tally, unit::unit_t* related)
{
  const turn_end_group_t group(unit, related);
  if (std::isnan(tally.base_hp)) tally.base_hp = unit.max_hp();
  // Taken before the HP changes, since the trigger below fires only on the way into the pinched
  // state.
  const bool was_pinched = unit.is_pinched();
  const double current = unit.hp_up_to(tally.base_hp);
  double after = current + tally.total;
  // The floor keeps friends standing; it does not raise one already down.
  if ((floor_flags(unit) & floor_friends_keep_1_hp) && (unit.type_word() & side_friendly) && current >= 1.0 &&
      after < 1.0) {
    // With current HP 4 and changes 2, -6, -5 the total is -9 and would leave -5. The kept total
    // is 1 - 4 = -3, so 6 is given back, the changes become 2, -5 and the HP ends at 1.
    const std::int32_t kept = std::int32_t(1.0 - std::trunc(current));
    give_back(tally.changes, std::int64_t(kept) - tally.total);
    tally.total = kept;
    after = 1.0;
  }
  // Changes that cancel out, such as 3 and -3, leave the gauge alone but can still pop up below.
  if (tally.total != 0) {
    unit.set_hp_within(after, true, tally.base_hp);
    act::hp_change_t change;
    change.old_value = current;
    change.new_value = after;
    change.max_hp = tally.base_hp;
    change.delta = tally.total;
    change.pinched = unit.is_pinched();
    orders.push_back(act::make_change_hp(group.get(), unit, change, false, tally.delay));
  }
  // A unit that is fading out and still alive gets no pop-ups; one that is below 1 HP gets them
  // even while fading.
  if (!tally.changes.empty() && !(logic::actor_exit()->is_fading(unit.id) && unit.hp() >= 1.0)) {
    // With delay 0.5 and pop_delay 0.05, three pop-ups come at 0.55, 0.80 and 1.05.
    double at = tally.delay + tally.pop_delay;
    for (const std::int32_t c : tally.changes) {
      act::hp_change_t change;
      change.delta = c;
      change.max_hp = tally.base_hp;
      orders.push_back(act::make_pop_hp(group.get(), unit, change, c <= 0 ? 1 : 0, at));
      at += 0.25;
    }
  }
  // The test looks at the HP and not at the change: a unit already below 1 gets the death orders
  // even with a total of 0.
  if (unit.hp() >= 1.0) {
    if (!was_pinched && unit.is_pinched()) turn_end_services()->trigger_passive(unit, trigger_pinched);
    return false;
  }
  const info::unitinf_t* record = record_of(unit);
  const std::uint8_t byte45 = record ? record->flags69 : 0;
  const std::uint8_t byte46 = record ? record->flags70 : 0;
  if (!(byte45 & record_no_death_line)) {
    const std::uint32_t message = (unit.type_word() & side_friendly) ? 110
                                  : (byte46 & record_death_line_146) ? 146
                                                                     : 111;
    bt_message_t text = bt_text_plain(message);
    unit::unit_message_name(text, unit);
    if (!text.body.empty()) append_log(orders, group, unit, std::move(text.body));
  }
  if (byte46 & record_last_words) {
    auto speak = act::make_order<act::speak_t>();
    act::join_units(*speak, group.get(), unit.id, true);
    auto lines = std::make_shared<std::vector<Interface::voice_candidate_t>>();
    for (const action_entry_t& entry : unit.action_entries(speech_last_words))
      lines->push_back({entry.record_id, entry.zero, entry.kind});
    speak->voices = std::move(lines);
    orders.push_back(std::move(speak));
  }
  auto death = act::make_order<act::dead_anime_t>(unit.id, tally.delay);
  if (related) death->units = group.unit_ids();
  death->chained = false;
  act::set_after_all(*death, false);
  orders.push_back(std::move(death));
  if (unit.type_word() & side_extra_death)
    turn_end_services()->extra_death_presentation(orders, unit, related, tally.delay);
  // The caller learns of the death from this result and finds its cause in the tally; handle_death
  // is not called here.
  return true;
}

}  // namespace tobiro::battle::turn
