/*
 * Turns a defeat into experience, money and reward counts, and shows level changes.
 * defeat_experience sets the raw amount, and gain_experience scales it and splits it among the
 * player and the valets. Units in the battle gain through gain_with_cap, which reports to the
 * callbacks; a valet away from it has its stored record changed without a report. Money and reward
 * counts go straight to the game data store.
 */
#include "battle/logic/actions/experience.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "battle/logic/actions/condition_granting.h"
#include "battle/logic/rule_hooks.h"
#include "battle/system/battle_system.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/message_names.h"
#include "battle/unit/valet_unit.h"
#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/skill_records.h"
#include "game_data/saturate.h"
#include "game_data/static_tables.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/valet_growth.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::uint32_t bit(int n) { return 1u << n; }

std::int32_t to_int32(std::int64_t x) { return std::int32_t(std::clamp<std::int64_t>(x, INT32_MIN, INT32_MAX)); }

// An index outside the table takes the nearest end, so a level gap beyond the last record uses the
// last bonus.
double level_bonus(std::int32_t index)
{
  const std::span<const info::levelinf_t> levels = data::level_table().records();
  if (levels.empty()) return 0.0;
  const info::levelinf_t& record =
      levels[std::size_t(std::clamp<std::int32_t>(index, 0, std::int32_t(levels.size()) - 1))];
  double bonus = 0.0;
  // Reads the record's first eight bytes as a double, so that value has to stay at the start of
  // levelinf_t.
  std::memcpy(&bonus, &record, sizeof bonus);
  return bonus;
}

// A share of the gain: at least 1 once the rate leaves anything, else 0.
std::int32_t share_of(double rate, double amount)
{
  const double share = rate * amount;
  // A rate of 0.5 on an amount of 1 gives 0.5, which truncates to 0 and is raised to 1.
  return share <= 0.0 ? 0 : std::max(1, data::saturate_trunc<std::int32_t>(share, 0));
}

unit::unit_t* player_of(const battle::unit_t& unit)
{
  return unit.system ? dynamic_cast<unit::unit_t*>(unit.system->player_unit().get()) : nullptr;
}

// The valet of the race standing in the battle, if any.
unit::unit_t* valet_in_battle(const battle::unit_t& anyone, std::int32_t race)
{
  if (!anyone.system) return nullptr;
  for (const auto& [id, unit] : anyone.system->registry.units()) {
    auto* valet = dynamic_cast<unit::valet_unit_t*>(unit.get());
    if (valet && valet->race == race) return valet;
  }
  return nullptr;
}

// Raises a valet's stored experience while it is away from the battle.
void gain_away(data::valet_t& valet, std::int32_t valet_share, std::int32_t player_share, std::int32_t reserve_share)
{
  // The gain comes to the smaller of valet_share and player_share + reserve_share - threshold, but
  // at least 1. With threshold 100 and shares 50, 80 and 40, room is min(150, 120) = 120 and the
  // gain 20; with threshold 1000 it is 1. The sums are 64-bit so they cannot overflow.
  const std::int64_t threshold = data::exp_for_level(valet.level_state.level);
  const std::int64_t room = std::min<std::int64_t>(valet_share + threshold, std::int64_t{player_share} + reserve_share);
  const std::int32_t gain = to_int32(std::max<std::int64_t>(room - threshold, 1));
  info::level_result_t result;
  data::add_valet_exp(valet, result, gain);
  if (valet.level_state.level >= data::valet_level_cap()) {
    data::clamp_valet_exp(valet, false);
    valet.level_state.best_level = std::max(valet.level_state.best_level, valet.level_state.level);
  }
}

// A unit whose level changed takes again the conditions its passive-135
// entries name, each for the duration its record gives; an id it already
// holds or that has no record is passed over.
void regain_level_conditions(unit::unit_t& unit)
{
  // The ids are gathered first, so no condition is added while the query is still walking the
  // unit's passives. Each id is tested again just before its grant.
  std::vector<std::int32_t> named;
  unit.passive_query(info::passive_lasting_conditions, [&](const info::passiveinf_t& entry) {
    named.push_back(entry.target1);
    return false;
  });
  for (const std::int32_t id : named) {
    if (unit.has_condition(id)) continue;
    if (const info::conditioninf_t* condition = data::find_conditioninf(id))
      add_to_unit(unit, *condition, 0, INT_MIN, -1, unit);
  }
}

// Reports the share before the cap test, so a unit at its cap still shows experience it does not
// receive. On a level change the experience is clamped first, then the level callback runs with
// the old level, and the conditions come last.
void gain_with_cap(unit::unit_t& unit, const battle::unit_t* source, std::int32_t share, std::int32_t cap,
                   const defeat_callbacks_t& callbacks)
{
  if (share <= 0) return;
  callbacks.experience(unit, source, share);
  const std::int32_t before = unit.level();
  if (before >= cap) return;
  const info::level_result_t result = unit.add_experience(share);
  if (result.kind == 0) return;
  if (unit.level() >= cap) unit.clamp_experience(0);
  callbacks.level(unit, source, result, before, false);
  regain_level_conditions(unit);
}

}  // namespace

// Gives 0 without a record, with a NaN base or when the hooks forbid experience. Otherwise the
// amount is brought to at least 1 before the dungeon factors apply.
std::int32_t defeat_experience(const unit::unit_t& defeated)
{
  rule_hooks_t& hooks = *rule_hooks();
  if (hooks.no_experience() || !defeated.record) return 0;
  const double base = defeated.record->stats[4];
  const std::int32_t halving = defeated.record->effect_code;
  if (std::isnan(base)) return 0;
  const std::int32_t diff = defeated.level() - hooks.reference_level((defeated.type_word() & bit(9)) != 0);
  // A gap above 1 adds 4% of the base per level and the table's bonus: base 10 and gap 5 give 12
  // plus the bonus, rounded up. A gap of 1 or less gives 10 + 1 = 11.
  double x = diff > 1 ? std::ceil(diff * base * 0.04 + base + level_bonus(diff)) : std::fabs(base) + 1.0;
  // Each step halves the amount: 11 with two steps is 2.75, floored to 2 below.
  if (halving > 0) x = std::ldexp(x, -std::min(halving, 1000));
  if (base < 0.0) x = -x;
  x = std::floor(std::max(x, 1.0));
  const std::int32_t dungeon = hooks.dungeon_id();
  // The factors come after the floor to 1, so a factor below 1 can still bring the result to 0.
  if (dungeon == info::maze_rank1_serial || dungeon == info::maze_rank2_serial)
    x *= data::bt_config_double_or(data::config_maze_experience_factor, 1.0);
  if (dungeon == info::maze_rank3_serial) x *= data::bt_config_double_or(data::config_deep_maze_experience_factor, 1.0);
  return data::saturate_trunc<std::int32_t>(x, 0);
}

// Takes the raw amount; the rate and the split are applied here. The defeated unit also serves to
// reach the battle system, through which the player and the standing valets are found.
void gain_experience(const unit::unit_t& defeated, const battle::unit_t* source, std::int32_t amount,
                     const defeat_callbacks_t& callbacks)
{
  const double a = double(amount) * rule_hooks()->experience_rate();
  // Written as a negated test so that NaN also ends here.
  if (!(a > 0.0)) return;
  const std::uint32_t source_type = source ? source->type_word() : 0;
  std::int32_t player_share = 0;
  std::int32_t valet_share = 0;
  std::int32_t reserve_share = 0;
  // Shares are split only when the defeated unit has neither bit 9 nor bit 10. The source's bit 0
  // selects the own-side rate for the player, bit 1 for the valets; a null source has neither.
  // With no rates configured, 100 gives 50 to each share. For the other units all three shares are
  // the full amount.
  if ((defeated.type_word() & (bit(9) | bit(10))) == 0) {
    player_share = share_of(data::bt_config_double_or((source_type & bit(0)) ? data::config_experience_share_own_side
                                                                             : data::config_experience_share_player,
                                                      0.5),
                            a);
    valet_share = share_of(
        data::bt_config_double_or(
            (source_type & bit(1)) ? data::config_experience_share_own_side : data::config_experience_share_valet, 0.5),
        a);
    reserve_share = share_of(data::bt_config_double_or(data::config_experience_share_reserve, 0.5), a);
  } else {
    player_share = valet_share = reserve_share = std::max(1, data::saturate_trunc<std::int32_t>(a, 0));
  }
  // A player below 1 hp gains nothing, but the valets below still do.
  if (unit::unit_t* player = player_of(defeated); player && player->hp() >= 1.0)
    player_gain_experience(*player, source, player_share, callbacks);
  for (auto& [race, valet] : data::valet_section_get()) {
    if (valet.valet_flag != 0) continue;  // marked absent
    if (unit::unit_t* standing = valet_in_battle(defeated, race)) {
      valet_gain_experience(*standing, source, valet_share, callbacks);
    } else {
      // The write goes through the loop's own reference, so this call must leave the map's entries
      // in place.
      data::valet_section_for_change();
      gain_away(valet, valet_share, player_share, reserve_share);
    }
  }
}

// Adds no hp test of its own; gain_experience makes it before calling. The valet version differs
// just in its cap.
void player_gain_experience(unit::unit_t& player, const battle::unit_t* source, std::int32_t share,
                            const defeat_callbacks_t& callbacks)
{
  gain_with_cap(player, source, share, data::level_cap(0), callbacks);
}

void valet_gain_experience(unit::unit_t& valet, const battle::unit_t* source, std::int32_t share,
                           const defeat_callbacks_t& callbacks)
{
  gain_with_cap(valet, source, share, data::valet_level_cap(), callbacks);
}

// Units that are not enemies give nothing. The callback gets the full amount even when the cap
// cuts it: 99999990 plus 50 is stored as 99999999 under the default cap, yet 50 is reported. At
// the cap nothing is reported.
void money_reward(const unit::unit_t& defeated, const defeat_callbacks_t& callbacks)
{
  const auto* enemy = dynamic_cast<const unit::enemy_unit_t*>(&defeated);
  const std::int32_t amount = enemy ? enemy->money(0) : 0;
  if (amount < 1) return;
  const std::int64_t cap = data::bt_config_int_or(data::config_money_cap, 99999999);
  // A negative balance counts as 0.
  const std::int64_t before = std::max(data::get_integer_value(data::money_entry), 0);
  const std::int64_t after = std::min(cap, before + amount);
  data::set_integer_value(data::money_entry, to_int32(after));
  if (after - before >= 1) callbacks.money(defeated, amount);
}

void reward_rolls(const unit::unit_t& defeated, bool in_use, const defeat_callbacks_t& callbacks)
{
  data::game_data_store_t& store = data::game_data_store();
  const bool valet_defeated = (defeated.type_word() & bit(9)) != 0;
  // Unless a valet fell, an empty avalet set ends the rolls.
  if (!valet_defeated && data::int_set_section_get(store.avalet).empty()) return;
  std::vector<std::int32_t> races;
  if (valet_defeated) {
    for (const auto& [race, valet] : data::valet_section_get()) {
      const info::unitinf_t* record = data::find_unitinf(race);
      // A race without a unit record stays in; just flag 0x04 on a found record takes it out.
      if (!record || (record->flags73 & 0x04) == 0) races.push_back(race);
    }
  } else {
    races = rule_hooks()->roster_races();
  }
  const std::int32_t repeats = data::bt_config_int_clamped(data::config_reward_roll_repeats, 1, 0, 1000);
  for (const std::int32_t race : races) {
    // Summed in 64 bits, since up to 1000 rolls are added; the result saturates when it is
    // narrowed. Zero repeats leave the sum at 0 and the race is skipped.
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < repeats; ++i) {
      const reward_roll_t roll = rule_hooks()->reward_roll(race, &defeated, in_use);
      if (roll.result != 0 && roll.count >= 1) sum += roll.count;
    }
    if (sum < 1) continue;
    const std::int32_t count = to_int32(sum);
    callbacks.reward_roll(race, defeated, count);
    std::int32_t& kept = data::int_map_section_get(store.cvalet)[race];
    kept = to_int32(std::int64_t{kept} + count);
    // The count was changed through a reference, so the section is marked explicitly.
    store.cvalet.mark_changed();
  }
}

std::vector<std::u16string> level_texts(const battle::unit_t& unit, const info::level_result_t& result)
{
  if (result.kind == 0) return {};
  // Kind -1 takes text 4, any other nonzero kind text 3.
  bt_message_t message = bt_text_plain(result.kind == -1 ? 4 : 3);
  return {unit::unit_message_name(message, unit).body};
}

void present_level_up(order_sink_t& orders, const unit::unit_t& unit, const info::level_result_t& result,
                      std::uint8_t flag)
{
  if (result.kind == 0) return;
  // Level, hp and area are read from the unit now, so the gain must already be applied. The level
  // order goes in ahead of its log lines.
  orders.level_up({unit.type_word(), unit.id, unit.area(), unit.level(), unit.hp(), unit.max_hp(), unit.is_pinched(),
                   result.kind, flag});
  for (const std::u16string& line : level_texts(unit, result)) orders.log_line(line, {unit.id});
}

}  // namespace tobiro::battle::logic
