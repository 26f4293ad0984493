#pragma once
// Nodes that take the frame's input, the per-step input record, and their
// container, which feeds a focus node first and the rest in the order they
// were added.
#include "runtime/change_counters.h"
#include "runtime/ptr_container.h"

#include <memory>

namespace tobiro::input_info {
class input_inf_t;
}

namespace tobiro::inputter {

class node_t;
class container_t;

// The input record of one step, handed to every advancer and inputter.
struct state_t {
  double dt = 0.0;
  double input_dt = 0.0;
  bool window_active = false;
  bool on_top = false;
  bool enabled = false;
  bool live = false;
  bool hold = false;
  bool boosted = false;
  container_t* inputters = nullptr;
  input_info::input_inf_t* input = nullptr;
  bool accept = false;
  std::weak_ptr<node_t> receiver;
};

class node_t {
 public:
  virtual ~node_t() = default;
  virtual void input(state_t& state) = 0;

  int32_t order = 0;
  std::weak_ptr<node_t> handle;
};

class container_t : public ptr_container::container_t<node_t, std::weak_ptr<node_t>> {
 public:
  container_t() : stamp_(change_counters::inputter) {}

  // Adds the node and points its handle at itself.
  std::shared_ptr<node_t> add(const std::shared_ptr<node_t>& node);

  // The input pass: the focus node first, then every other live node.
  void input_pass(state_t& state);

  std::weak_ptr<node_t> focus;

 private:
  uint32_t stamp_;
};

}  // namespace tobiro::inputter
