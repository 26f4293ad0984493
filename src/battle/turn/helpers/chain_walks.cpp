/*
 * Builds the walk forms on the chain's own walk, which ends when a step returns true. Each wrapper
 * translates its step's answer into that signal and keeps any result in a captured local.
 */
#include "battle/turn/helpers/chain_walks.h"

#include "battle/system/unit_chain.h"

namespace tobiro::battle::turn {

void walk_chain_for_each(unit_chain_t& chain, const std::function<void(const chain_unit_t&)>& step)
{
  chain.walk([&](const chain_unit_t& unit) {
    step(unit);
    return false;
  });
}

bool walk_chain_any(unit_chain_t& chain, const std::function<bool(const chain_unit_t&)>& step, bool otherwise)
{
  // The default matters only when no step answered true.
  return chain.walk(step) || otherwise;
}

chain_unit_t walk_chain_first(unit_chain_t& chain, const std::function<chain_unit_t(const chain_unit_t&)>& step)
{
  chain_unit_t found;
  chain.walk([&](const chain_unit_t& unit) {
    found = step(unit);
    return found != nullptr;
  });
  return found;
}

chain_unit_t walk_chain_best(unit_chain_t& chain, std::uint32_t best_so_far,
                             const std::function<std::int32_t(const chain_unit_t&)>& predicate)
{
  chain_unit_t chosen;
  chain.walk([&](const chain_unit_t& unit) {
    // From a bound of 10, orders 7, 9 and 4 accept 7, pass over 9 unasked and then offer 4.
    if (unit->key.order >= best_so_far) return false;
    const std::int32_t answer = predicate(unit);
    // Stopping keeps the unit accepted so far.
    if (answer == walk_stop) return true;
    if (answer == walk_accept) {
      best_so_far = unit->key.order;
      chosen = unit;
    }
    return false;
  });
  return chosen;
}

}  // namespace tobiro::battle::turn
