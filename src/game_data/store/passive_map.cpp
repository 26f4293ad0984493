/*
 * Gathers passive records into a multimap by kind and answers queries about one kind at a time.
 * add_passive_source stores a pointer to the record beside its count, so the records must outlive
 * the map; the queries walk the entries of the kind and read through that pointer. A kind without
 * entries gives an empty sum, false or the unchanged value.
 */
#include "game_data/store/passive_map.h"

#include "game_data/record_queries.h"

namespace tobiro::data {

void add_passive_source(std::int32_t id, passive_map_t& map, unsigned count)
{
  if (count == 0) return;
  for (const info::passiveinf_t& record : passive_records_of(id))
    map.emplace(record.kind, std::pair{passive_t{record.id, record.variant, &record}, count});
}

bool passive_map_contains(const passive_map_t& map, std::int32_t kind) { return map.count(kind) != 0; }

passive_counts_t passive_map_sum(const passive_map_t& map, std::int32_t kind)
{
  passive_counts_t sums;
  const auto [first, last] = map.equal_range(kind);
  // A record sits in several entries when its id was added more than once; counts of 1 and 2 add
  // up to 3 here.
  for (auto it = first; it != last; ++it) sums[it->second.first.record] += it->second.second;
  return sums;
}

bool passive_map_has_source(const passive_map_t& map, std::int32_t kind, std::int32_t id)
{
  const auto [first, last] = map.equal_range(kind);
  for (auto it = first; it != last; ++it)
    if (it->second.first.record->target1 == id) return true;
  return false;
}

bool passive_map_any(const passive_map_t& map, std::int32_t kind,
                     const std::function<bool(const info::passiveinf_t&)>& predicate)
{
  const auto [first, last] = map.equal_range(kind);
  for (auto it = first; it != last; ++it)
    for (unsigned n = 0; n < it->second.second; ++n)
      if (predicate(*it->second.first.record)) return true;
  return false;
}

double passive_hp_bonus(const passive_map_t& map, double value)
{
  double total = value;
  const auto [first, last] = map.equal_range(info::passive_stat_bonus);
  for (auto it = first; it != last; ++it) {
    const info::passiveinf_t& r = *it->second.first.record;
    // The bonus is taken from the value passed in, not from the running total, so bonuses do not
    // compound: value 100, factor 0.1, addend 5 and count 2 give 130.
    if (r.target1 == 0) total += (r.factor * value + r.addend) * it->second.second;
  }
  return total;
}

}  // namespace tobiro::data
