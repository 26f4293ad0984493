// The loss state: the gauges fade out in half a second while it is on and
// back in when it ends; the actors' footer gauges stay hidden meanwhile.
#pragma once

#include <memory>

#include "runtime/advancer.h"
#include "runtime/suicider.h"

namespace tobiro::Interface {

class cockpit_t;

class loss_t : public advancer::node_t, public suicider::node_t {
 public:
  loss_t(const std::shared_ptr<loss_t>& self, std::weak_ptr<cockpit_t> cockpit);

  // Starts (end false) or ends the state; `immediate` completes the change
  // on the next advance.
  void set(bool end, bool immediate);
  void advance(const inputter::state_t& state) override;
  // Gives every gauge panel the level.
  void apply();

  std::weak_ptr<cockpit_t> cockpit;
  double level = 1.0;
  std::shared_ptr<int> token;
};

}  // namespace tobiro::Interface
