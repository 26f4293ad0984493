// How the AI weighs a skill over candidate units: each kind of effect
// judges a unit through its predicate (0 the unit counts for the skill,
// 1 it spoils the facing, 2 neither), once per unit and evaluation, and
// the verdicts are gathered over groups of units, one group per facing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

inline constexpr std::int32_t verdict_counts = 0;
inline constexpr std::int32_t verdict_spoils = 1;
inline constexpr std::int32_t verdict_neither = 2;
inline constexpr std::int32_t verdict_not_applicable = 3;

// What a predicate is asked in: the key of the group being evaluated.
struct verdict_context_t {
  std::int32_t current_key = -1;
};

using verdict_cache_t = std::map<const unit::unit_t*, std::int32_t>;
using verdict_predicate_t =
    std::function<std::int32_t(verdict_context_t&, unit::unit_t&, const info::skillinf_t&, std::int32_t extra)>;

// 3 without a unit or for one the record's target filter refuses;
// otherwise the cached verdict, asking the predicate on a miss.
std::int32_t cached_verdict(verdict_context_t& context, unit::unit_t* unit, const info::skillinf_t& record,
                            verdict_cache_t& cache, const verdict_predicate_t& predicate, std::int32_t extra = 0);

struct verdict_record_t {
  bool counts = false;
};
// False for verdict 3; verdict 0 sets the record's flag, verdict 1 notes
// the current key in `spoiled` when given.
bool verdict_flag(verdict_context_t& context, verdict_record_t& out, unit::unit_t* unit, const info::skillinf_t& record,
                  verdict_cache_t& cache, const verdict_predicate_t& predicate, std::set<std::int32_t>* spoiled);

struct verdict_group_t {
  std::int32_t key = 0;
  std::vector<std::shared_ptr<unit::unit_t>> units;
  std::int32_t effective = 0;
};
// Orders the units of a group that share a party flag bit 0 among
// themselves.
using verdict_order_t = std::function<bool(const unit::unit_t&, const unit::unit_t&)>;

// True when some unit of some group gave a verdict other than 3. Verdict 0
// raises the group's effective count, verdict 1 notes the group's key.
// With an order, a group of two or more is walked with the party's units
// first, sorted by it.
bool evaluate_groups(verdict_context_t& context, std::vector<verdict_group_t>& groups, const info::skillinf_t& record,
                     verdict_cache_t& cache, const verdict_predicate_t& predicate, std::set<std::int32_t>* spoiled,
                     const verdict_order_t* order);

}  // namespace tobiro::battle::logic
