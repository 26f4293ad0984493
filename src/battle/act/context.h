// The memory a batch of presentation orders shares while they build their
// command chains: where each unit's chain ends, what kind of order came
// last, nodes every later chain must pass through, a camera regard waiting
// to be applied and a token. Its end applies the regard after every chain
// then pending in the first driver, and only after that releases the token.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "dungeon/grid.h"
#include "runtime/noncopyable.h"

namespace tobiro::driver {
class has_push_t;
class stopper_t;
}  // namespace tobiro::driver

namespace tobiro::Interface {
class interface_t;
}

namespace tobiro::battle::act {

using tail_t = std::shared_ptr<driver::has_push_t>;

struct context_t : noncopyable {
  explicit context_t(Interface::interface_t* iface_);
  ~context_t();

  // The order kinds set_phase tells apart.
  static constexpr std::int32_t kUnitOrder = 1;
  static constexpr std::int32_t kAction = 2;

  // Records the order's kind and unit; gives the unit the order must also
  // wait for (0 for none) and whether a unit order already began this unit.
  std::pair<std::int32_t, bool> set_phase(std::int32_t kind, std::int32_t unit, std::int32_t value);
  // Threads the node through a pending node when there is one and makes it
  // the unit's tail.
  tail_t hook(tail_t node, std::int32_t unit, bool skip, bool use_second);
  tail_t begin_unit(std::int32_t unit);
  tail_t begin_action(std::int32_t unit, const std::vector<std::int32_t>& targets, std::int32_t group, bool all);
  // Lets go of the token after the node, then hands the object to the
  // unit's actor there under a fresh token, which the context holds until
  // its next queue or its end.
  void queue(const tail_t& node, std::int32_t unit, std::shared_ptr<const void> object);
  bool flush_pending(const tail_t& node);
  bool restore_regard(const tail_t& node);

  Interface::interface_t* iface;
  std::map<std::int32_t, tail_t> tails;
  tail_t pending;
  tail_t pending2;
  // Set once objects were handed over to wait for the pending node.
  bool queued = false;
  std::int32_t last_key = 0;
  std::int32_t last_kind = 0;
  std::int32_t group = 0;
  std::weak_ptr<driver::has_push_t> group_node;
  std::int32_t mirror_unit = 0;
  std::set<std::int32_t> seen;
  std::int32_t phase = 0;
  h_rect_t<int> regard_position{};
  std::int32_t regard_unit = 0;
  bool regarding = false;
  std::shared_ptr<int> token;
  // Made anew by each action: they end once the action's unit waits, and
  // its end marker, have ended.
  std::shared_ptr<driver::stopper_t> link_a;
  std::shared_ptr<driver::stopper_t> link_b;
};

}  // namespace tobiro::battle::act
