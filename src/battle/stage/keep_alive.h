// Holders that keep objects alive for a while in a core: for some seconds
// of game time, or until a watched object has gone; and the driver node
// that does nothing.
#pragma once

#include <memory>
#include <vector>

#include "runtime/advancer.h"
#include "runtime/pre_shared.h"
#include "runtime/suicider.h"

namespace tobiro::core {
class core_t;
}

namespace tobiro::driver {
class dummy_t;
}

namespace tobiro::general {

class unsell_t : public suicider::node_t, public advancer::node_t {
 public:
  unsell_t(const std::shared_ptr<unsell_t>&, double seconds, std::shared_ptr<const void> object);
  void advance(const inputter::state_t& state) override;

  double remaining;
  std::vector<std::shared_ptr<const void>> held;
};

class watcher_1_t : public suicider::node_t, public advancer::node_t {
 public:
  watcher_1_t(const std::shared_ptr<watcher_1_t>&, std::weak_ptr<const void> watched,
              std::shared_ptr<const void> object);
  void advance(const inputter::state_t& state) override;

  std::weak_ptr<const void> watched;
  std::vector<std::shared_ptr<const void>> held;
};

}  // namespace tobiro::general

namespace tobiro::Interface {

std::shared_ptr<general::unsell_t> make_unsell(core::core_t& core, double seconds, std::shared_ptr<const void> object);
std::shared_ptr<general::watcher_1_t> make_watcher(core::core_t& core, std::weak_ptr<const void> watched,
                                                   std::shared_ptr<const void> object);
std::shared_ptr<driver::dummy_t> make_dummy_command();

// Runs the auras of the pre-run list and the effects forward by one second
// of game time in 30 steps, effects of group 2 standing still.
void preroll_stage();

}  // namespace tobiro::Interface
