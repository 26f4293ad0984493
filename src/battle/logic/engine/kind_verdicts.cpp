/*
 * Answers a unit's verdict through a cache and gathers verdicts either into one flag or over
 * groups of units. The predicate is asked in cached_verdict alone; the other two functions go
 * through it, and context.current_key tells which group is being judged.
 */
#include "battle/logic/engine/kind_verdicts.h"

#include <algorithm>

#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/actions/use_protocol.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::logic {

std::int32_t cached_verdict(verdict_context_t& context, unit::unit_t* unit, const info::skillinf_t& record,
                            verdict_cache_t& cache, const verdict_predicate_t& predicate, std::int32_t extra)
{
  if (!unit || !record_admits(record, *unit)) return verdict_not_applicable;
  // The key is the unit alone, so a cache must serve one record, predicate and extra only. A unit
  // met again in a later group gets its first verdict, whatever the current key is by then.
  if (const auto found = cache.find(unit); found != cache.end()) return found->second;
  const std::int32_t verdict = predicate(context, *unit, record, extra);
  cache.emplace(unit, verdict);
  return verdict;
}

bool verdict_flag(verdict_context_t& context, verdict_record_t& out, unit::unit_t* unit, const info::skillinf_t& record,
                  verdict_cache_t& cache, const verdict_predicate_t& predicate, std::set<std::int32_t>* spoiled)
{
  switch (cached_verdict(context, unit, record, cache, predicate)) {
    case verdict_not_applicable:
      return false;
    case verdict_counts:
      out.counts = true;
      return true;
    case verdict_spoils:
      if (spoiled) spoiled->insert(context.current_key);
      return true;
    default:
      return true;
  }
}

bool evaluate_groups(verdict_context_t& context, std::vector<verdict_group_t>& groups, const info::skillinf_t& record,
                     verdict_cache_t& cache, const verdict_predicate_t& predicate, std::set<std::int32_t>* spoiled,
                     const verdict_order_t* order)
{
  // Put back at the end, because the caller shares this context and its key.
  const std::int32_t saved_key = context.current_key;
  bool any = false;
  for (verdict_group_t& group : groups) {
    context.current_key = group.key;
    std::vector<std::shared_ptr<unit::unit_t>> walk;
    const std::vector<std::shared_ptr<unit::unit_t>>* units = &group.units;
    if (order && group.units.size() >= 2) {
      // Sorts a copy, so the group keeps its own order. Both steps are stable, and units without
      // party bit 0 follow in their old order.
      walk = group.units;
      const auto party_end =
          std::stable_partition(walk.begin(), walk.end(), [](const auto& u) { return u && (party_flags(*u) & 1); });
      std::stable_sort(walk.begin(), party_end, [&](const auto& a, const auto& b) { return (*order)(*a, *b); });
      units = &walk;
    }
    for (const std::shared_ptr<unit::unit_t>& unit : *units) {
      const std::int32_t verdict = cached_verdict(context, unit.get(), record, cache, predicate);
      if (verdict == verdict_not_applicable) continue;
      // Only added to, never reset here, so evaluating the same groups twice counts each such unit
      // twice.
      if (verdict == verdict_counts) ++group.effective;
      if (verdict == verdict_spoils && spoiled) spoiled->insert(group.key);
      any = true;
    }
  }
  context.current_key = saved_key;
  return any;
}

}  // namespace tobiro::battle::logic
