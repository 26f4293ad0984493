/*
 * Answers questions about passives of one kind from up to three sources: the unit's passive map,
 * its condition list and the battle's append conditions. Two helpers walk the conditions and the
 * appends with a callback that ends the walk by returning true, so callbacks that count or sum
 * return false. Counts are keyed by the record's address, so a record met in several sources adds
 * up in one entry.
 */
#include "game_data/store/unit_passive_queries.h"

#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/player_passives.h"

namespace tobiro::data {

namespace {

// True means that the visitor stopped the walk; a null list counts as empty.
template <class Visit>
bool visit_conditions(const condition_list_t* conditions, std::int32_t kind, Visit&& visit)
{
  if (conditions == nullptr) return false;
  for (const condition_list_t::slot_t& slot : conditions->slots)
    if (slot.kind == kind && slot.entry.passive != nullptr && visit(*slot.entry.passive)) return true;
  return false;
}

template <class Visit>
bool visit_appends(const append_conditions_t* appends, std::int32_t kind, Visit&& visit)
{
  if (appends == nullptr) return false;
  const auto [first, last] = appends->entries.equal_range(kind);
  for (auto it = first; it != last; ++it)
    if (it->second != nullptr && visit(*it->second)) return true;
  return false;
}

void count_into(passive_counts_t& counts, const info::passiveinf_t& record) { ++counts[&record]; }

}  // namespace

passive_unit_t current_player_unit(const append_conditions_t* appends)
{
  // The unit points at the status section's own condition list, so it must not be kept longer than
  // that list.
  return {current_player(), &status_section_get().conditions, appends};
}

bool has_passive_or_condition(const passive_map_t& map, const condition_list_t& conditions, std::int32_t kind)
{
  if (passive_map_contains(map, kind)) return true;
  // A condition of the kind is enough here, even one without a passive record, which the visits
  // skip.
  for (const condition_list_t::slot_t& slot : conditions.slots)
    if (slot.kind == kind) return true;
  return false;
}

passive_counts_t passive_counts_with_conditions(const passive_map_t& map, const condition_list_t& conditions,
                                                std::int32_t kind)
{
  passive_counts_t counts = passive_map_sum(map, kind);
  visit_conditions(&conditions, kind, [&](const info::passiveinf_t& r) {
    count_into(counts, r);
    return false;
  });
  return counts;
}

passive_counts_t gather_passives(const passive_unit_t& unit, std::int32_t kind)
{
  passive_counts_t counts = unit.passives ? passive_map_sum(*unit.passives, kind) : passive_counts_t{};
  const auto count = [&](const info::passiveinf_t& r) {
    count_into(counts, r);
    return false;
  };
  visit_conditions(unit.conditions, kind, count);
  visit_appends(unit.appends, kind, count);
  return counts;
}

bool any_passive(const passive_unit_t& unit, std::int32_t kind, const passive_predicate_t& predicate)
{
  if (unit.passives && passive_map_any(*unit.passives, kind, predicate)) return true;
  // The short circuit leaves later sources unvisited after a yes.
  return visit_conditions(unit.conditions, kind, predicate) || visit_appends(unit.appends, kind, predicate);
}

bool factor_sum_t::operator()(const info::passiveinf_t& record) const
{
  // total refers to the caller's variable, so the copy of this object held in a std::function
  // still adds to the same sum.
  total += record.factor;
  return false;
}

bool addend_sum_t::operator()(const info::passiveinf_t& record) const
{
  total += record.addend;
  return false;
}

stat_block_t passive_stat_bonus(const passive_map_t& map, const stat_block_t& base)
{
  stat_block_t out = base;
  const auto [first, last] = map.equal_range(info::passive_stat_bonus);
  for (auto it = first; it != last; ++it) {
    const info::passiveinf_t& r = *it->second.first.record;
    if (r.target1 < 0 || r.target1 >= static_cast<std::int32_t>(base.size())) continue;
    const auto t = static_cast<std::size_t>(r.target1);
    // The factor applies to base and not to out, so passives do not compound: base 100 and two
    // records of factor 0.1 and addend 5 give 130.
    out[t] += (r.factor * base[t] + r.addend) * it->second.second;
  }
  return out;
}

}  // namespace tobiro::data
