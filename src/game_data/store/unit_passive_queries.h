// What the rules ask of a unit's passives: the passives it has, the
// conditions lying on it and the battle's append conditions, taken
// together, each weighed by how often it applies.
#pragma once

#include <cstdint>
#include <functional>

#include "game_data/store/append_conditions.h"
#include "game_data/store/condition_list.h"
#include "game_data/store/passive_map.h"
#include "game_data/unit_stats.h"

namespace tobiro::data {

// A unit as the queries see it; the condition list and the append
// conditions are optional.
struct passive_unit_t {
  shared_passive_map_t passives;
  const condition_list_t* conditions = nullptr;
  const append_conditions_t* appends = nullptr;
};

// The current player's passives with the player's conditions from the
// status section.
passive_unit_t current_player_unit(const append_conditions_t* appends = nullptr);

using passive_predicate_t = std::function<bool(const info::passiveinf_t&)>;

bool has_passive_or_condition(const passive_map_t& map, const condition_list_t& conditions, std::int32_t kind);
// Counts by record plus one per condition of the kind that has a passive
// record.
passive_counts_t passive_counts_with_conditions(const passive_map_t& map, const condition_list_t& conditions,
                                                std::int32_t kind);
// The same over the whole unit, append conditions included.
passive_counts_t gather_passives(const passive_unit_t& unit, std::int32_t kind);
// Asks the predicate for the unit's records of the kind until it answers
// true: the passives once per unit of count, then the conditions, then the
// append conditions.
bool any_passive(const passive_unit_t& unit, std::int32_t kind, const passive_predicate_t& predicate);

// Predicates for any_passive that total every visited record's factor (or
// addend) and never stop the visit.
struct factor_sum_t {
  double& total;
  bool operator()(const info::passiveinf_t& record) const;
};
struct addend_sum_t {
  double& total;
  bool operator()(const info::passiveinf_t& record) const;
};

// The base block with every kind-1 passive on stat t added as (factor x
// base[t] + addend) x count; targets outside the block are ignored.
stat_block_t passive_stat_bonus(const passive_map_t& map, const stat_block_t& base);

}  // namespace tobiro::data
