// The passives a unit has, gathered from its record, its items and its
// party role: a multimap from passive kind to the passive record and how
// many times it applies.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

namespace tobiro::info {
struct passiveinf_t;
}

namespace tobiro::data {

struct passive_t {
  std::int32_t id = 0;
  std::int32_t variant = 0;
  const info::passiveinf_t* record = nullptr;  // never null in a map
};

using passive_map_t = std::unordered_multimap<std::int32_t, std::pair<passive_t, unsigned>>;
using shared_passive_map_t = std::shared_ptr<passive_map_t>;

// How often each passive record applies.
using passive_counts_t = std::map<const info::passiveinf_t*, std::uint32_t>;

// Every btPassive record of the id, under its kind, with the count; a count
// of 0 adds nothing.
void add_passive_source(std::int32_t id, passive_map_t& map, unsigned count);

bool passive_map_contains(const passive_map_t& map, std::int32_t kind);
passive_counts_t passive_map_sum(const passive_map_t& map, std::int32_t kind);
// An entry of the kind whose record's first target is the id.
bool passive_map_has_source(const passive_map_t& map, std::int32_t kind, std::int32_t id);
// Asks the predicate once per unit of count until it answers true.
bool passive_map_any(const passive_map_t& map, std::int32_t kind,
                     const std::function<bool(const info::passiveinf_t&)>& predicate);
// The value plus (factor x value + addend) x count for every kind-1 entry
// on stat 0.
double passive_hp_bonus(const passive_map_t& map, double value);

}  // namespace tobiro::data
