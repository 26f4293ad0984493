/*
 * Sorts lazily: an addition bumps a counter shared by all containers, and the next pass re-sorts
 * if its stamp differs.
 */
#include "runtime/advancer.h"

namespace tobiro::advancer {

std::shared_ptr<node_t> container_t::add(const std::shared_ptr<node_t>& node)
{
  if (add_entry(node)) ++change_counters::advancer;
  return node;
}

void container_t::sort_if_changed()
{
  // During a pass the stamp stays old, so the sort waits.
  if (stamp_ == change_counters::advancer || in_pass()) return;
  stamp_ = change_counters::advancer;
  sort_entries([](const node_t& a, const node_t& b) { return a.order < b.order; });
}

void container_t::advance_pass(const inputter::state_t& state)
{
  sort_if_changed();
  pass([&state](node_t& node) { node.advance(state); });
}

}  // namespace tobiro::advancer
