// The four forms of a walk over the battle system's chain map. Every form
// counts itself in the chain's re-entrancy count, so only the outermost
// walk erases expired entries and a step may start another walk.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace tobiro::battle {
class unit_chain_t;
class unit_t;
}  // namespace tobiro::battle

namespace tobiro::battle::turn {

using chain_unit_t = std::shared_ptr<unit_t>;

void walk_chain_for_each(unit_chain_t& chain, const std::function<void(const chain_unit_t&)>& step);
// True as soon as a step answers true; otherwise the default.
bool walk_chain_any(unit_chain_t& chain, const std::function<bool(const chain_unit_t&)>& step, bool otherwise = false);
// The first non-empty reference a step answers.
chain_unit_t walk_chain_first(unit_chain_t& chain, const std::function<chain_unit_t(const chain_unit_t&)>& step);

// A unit is offered only while its order number is below the best so far;
// the predicate answers 0 to end the walk, 1 to accept the unit, anything
// else to skip it. The accepted unit with the smallest order number.
inline constexpr std::int32_t walk_stop = 0;
inline constexpr std::int32_t walk_accept = 1;
chain_unit_t walk_chain_best(unit_chain_t& chain, std::uint32_t best_so_far,
                             const std::function<std::int32_t(const chain_unit_t&)>& predicate);

}  // namespace tobiro::battle::turn
