/*
 * Scales each DP gain by the rate for the gauge's current level, stores it as the party's DP and
 * reports the new value with the skills it brought within reach. The rate table is built once from
 * game data and then shared, so gains and the drain respect the same maximum. The two add
 * functions run the change first and write to their sink only if the gauge moved.
 */
#include "battle/logic/dp_changes.h"

#include <algorithm>
#include <cmath>

#include "battle/logic/rule_hooks.h"
#include "battle/unit/player_unit.h"
#include "foundation/logstream.h"
#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/saturate.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

float rate_at(const dp_rate_table_t& table, float dp)
{
  if (table.rates.empty()) {
    LOG::logstream_instance() << u"DP rate table is empty; DP is gained at rate 1" << LOG::endl;
    return 1.0f;
  }
  // The lookup is strict: with thresholds 50 and 100, a DP of 49 takes the rate stored at 50,
  // while a DP of 50 takes the one at 100. At or past the last threshold the last rate goes on
  // applying.
  const auto above = table.rates.upper_bound(data::saturate_trunc<std::int32_t>(dp, 0));
  return above != table.rates.end() ? above->second : table.rates.rbegin()->second;
}

std::u16string usable_skill_line(std::int32_t skill_id)
{
  bt_message_t message = bt_text_plain(145);
  return bt_message_put_skill(message, static_cast<std::uint32_t>(skill_id)).body;
}

}  // namespace

dp_rate_table_t make_dp_rate_table()
{
  const data::deviltry_list_t list = data::deviltry_skill_list(99);
  dp_rate_table_t table;
  table.max_dp = list.max_rank;
  table.rates = list.rank_slopes;
  for (const data::skill_reference_t& ref : list.skills) {
    if (const info::skillinf_t* skill = ref.entry ? data::find_skillinf(ref.entry->skill_id) : nullptr)
      table.skills.push_back({skill->skill_id, skill->rank});
  }
  return table;
}

const dp_rate_table_t& dp_rate_table()
{
  static const dp_rate_table_t table = make_dp_rate_table();
  return table;
}

dp_change_t change_dp(const dp_rate_table_t& table, float amount)
{
  const float current = unit::party_dp_raw();
  const float max_dp = static_cast<float>(table.max_dp);
  const float next = std::min(max_dp, std::max(current, 0.0f) + amount * rate_at(table, current));
  dp_change_t out;
  if (next == current) return out;
  std::vector<deviltry_cost_t> unaffordable;
  const float before = std::min(current, max_dp);
  for (const deviltry_cost_t& skill : table.skills) {
    // This must be collected before the gauge is written. A skill without a cost is left out, so
    // it is never announced as newly usable.
    if (skill.dp_cost != 0 && skill.dp_cost > before) unaffordable.push_back(skill);
  }
  unit::set_party_dp(next);
  out.valid = true;
  out.dp = std::max(0, data::saturate_trunc<std::int32_t>(std::min(next, max_dp), 0));
  const float after = std::min(next, max_dp);
  for (const deviltry_cost_t& skill : unaffordable) {
    // With DP rising from 30 to 52, a cost of 50 is reported, while a cost of 30 is not, because
    // it was already affordable.
    if (skill.dp_cost <= after) out.skill_ids.push_back(skill.skill_id);
  }
  return out;
}

dp_change_t change_dp(float amount) { return change_dp(dp_rate_table(), amount); }

dp_drain_t drain_dp()
{
  dp_drain_t out;
  rule_hooks_t& hooks = *rule_hooks();
  if (!hooks.any_dp_consumer()) return out;
  // The cost is read from the configuration at the first drain that finds a consumer and kept from
  // then on.
  static const float cost = data::bt_config_float_or(data::config_dp_drain, 1.0f);
  const float max_dp = static_cast<float>(dp_rate_table().max_dp);
  const float next = std::min(max_dp, std::max(0.0f, unit::party_dp_raw() - cost));
  unit::set_party_dp(next);
  out.valid = true;
  out.dp = data::saturate_trunc<std::int32_t>(next, 0);
  if (next < 1.0f) out.leaving = hooks.units_leaving_without_dp();
  return out;
}

void add_dp_to_action(order_sink_t& action, const battle::unit_t* player, float amount)
{
  // Without a player the gain itself is skipped, not just its display.
  if (!player) return;
  const dp_change_t change = change_dp(amount);
  if (!change.valid) return;
  action.show_dp(change.dp, {});
  for (const std::int32_t id : change.skill_ids) action.log_line(usable_skill_line(id), {});
}

void add_dp_to_orders(float amount, order_sink_t& orders, const std::vector<std::int32_t>& unit_ids)
{
  const dp_change_t change = change_dp(amount);
  if (!change.valid) return;
  orders.show_dp(change.dp, unit_ids);
  for (const std::int32_t id : change.skill_ids) orders.log_line(usable_skill_line(id), unit_ids);
}

}  // namespace tobiro::battle::logic
