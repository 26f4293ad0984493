#pragma once
// Nodes advanced once per step in the order of their order numbers.
#include "runtime/change_counters.h"
#include "runtime/inputter.h"
#include "runtime/noncopyable.h"
#include "runtime/ptr_container.h"

namespace tobiro::advancer {

class node_t : public noncopyable {
 public:
  virtual ~node_t() = default;
  virtual void advance(const inputter::state_t& state) = 0;

  int32_t order = 0;
};

class container_t : public ptr_container::container_t<node_t, std::weak_ptr<node_t>> {
 public:
  container_t() : stamp_(change_counters::advancer) {}

  std::shared_ptr<node_t> add(const std::shared_ptr<node_t>& node);

  // Re-sorts by order when a node was added anywhere since the last sort.
  void sort_if_changed();
  bool needs_sort() const { return stamp_ != change_counters::advancer; }

  void advance_pass(const inputter::state_t& state);

 private:
  uint32_t stamp_;
};

}  // namespace tobiro::advancer
