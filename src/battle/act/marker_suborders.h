// Sub-orders that set the markers shown over a set of units and the
// markers' blind mode at a time point of their action.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "battle/logic/actions/use_order.h"

namespace tobiro::battle::act {

// Marks exactly the units: at the action's start point when
// `at_first_time`, else when its effect reaches the targets.
struct marker_so final : played_suborder_t {
  std::string describe() const override;
  std::shared_ptr<driver::has_push_t> run(Interface::interface_t& iface, action_waits_t& tracks,
                                          timing_record_t& timing) override;
  std::set<std::int32_t> units;
  bool at_first_time = false;
};

struct marker_blind_so final : played_suborder_t {
  std::string describe() const override;
  std::shared_ptr<driver::has_push_t> run(Interface::interface_t& iface, action_waits_t& tracks,
                                          timing_record_t& timing) override;
  bool blind = false;
};

}  // namespace tobiro::battle::act
