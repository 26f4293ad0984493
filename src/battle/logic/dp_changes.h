// DP, the party's gauge for deviltry skills: gains scaled by the rate of
// the band the gauge stands in, the drain while summoned units stay, and
// the presentation of the gauge and of each deviltry skill the new DP made
// usable.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "battle/logic/presentation_orders.h"

namespace tobiro::battle::logic {

struct deviltry_cost_t {
  std::int32_t skill_id = 0;
  std::int32_t dp_cost = 0;
};

// The deviltry skills with their DP costs, the maximum DP and the gain rate
// of each band: the rate of the first threshold above the current DP. It
// keeps values, not records, so it outlives a reload of the tables.
struct dp_rate_table_t {
  std::int32_t max_dp = 0;
  std::map<std::int32_t, float> rates;
  std::vector<deviltry_cost_t> skills;
};

// Built from the deviltry skills of level 99.
dp_rate_table_t make_dp_rate_table();
// The battle's table, built on first use.
const dp_rate_table_t& dp_rate_table();

struct dp_change_t {
  // The deviltry skills the new DP made usable, in table order.
  std::vector<std::int32_t> skill_ids;
  std::int32_t dp = 0;
  bool valid = false;
};

// Adds the amount at the current band's rate, up to the maximum; a
// negative DP counts as 0. Not valid when the DP stays as it was.
dp_change_t change_dp(const dp_rate_table_t& table, float amount);
dp_change_t change_dp(float amount);

struct dp_drain_t {
  // The units that must leave, once the DP fell below 1.
  std::vector<std::int32_t> leaving;
  std::int32_t dp = 0;
  bool valid = false;
};

// A turn's drain while units living on DP stand in the battle.
dp_drain_t drain_dp();

// The gain of an action: the gauge and one line per newly usable skill.
void add_dp_to_action(order_sink_t& action, const battle::unit_t* player, float amount);
// The gain in a turn's orders, naming the units it concerns.
void add_dp_to_orders(float amount, order_sink_t& orders, const std::vector<std::int32_t>& unit_ids);

}  // namespace tobiro::battle::logic
