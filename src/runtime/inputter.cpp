#include "runtime/inputter.h"

namespace tobiro::inputter {

std::shared_ptr<node_t> container_t::add(const std::shared_ptr<node_t>& node)
{
  add_entry(node);
  if (node) node->handle = node;
  return node;
}

void container_t::input_pass(state_t& state)
{
  if (stamp_ != change_counters::inputter && !in_pass()) {
    stamp_ = change_counters::inputter;
    sort_entries([](const node_t& a, const node_t& b) { return a.order < b.order; });
  }
  const std::shared_ptr<node_t> focused = focus.lock();
  if (focused) {
    state.receiver = focus;
    focused->input(state);
  }
  pass([&](node_t& node) {
    if (&node == focused.get()) return;
    state.receiver = node.handle;
    node.input(state);
  });
  state.receiver.reset();
}

}  // namespace tobiro::inputter
