// Timed sub-orders that release stage objects at a time point of their
// action. Their anchor names the time point as the other timed sub-orders'
// selectors do.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/actions/use_order.h"

namespace tobiro::battle::act {

// Holds every object until the anchored time point has played.
struct discard_objects_so final : played_suborder_t {
  std::string describe() const override;
  std::shared_ptr<driver::has_push_t> run(Interface::interface_t& iface, action_waits_t& tracks,
                                          timing_record_t& timing) override;
  std::int32_t anchor = 0;
  std::vector<std::shared_ptr<void>> objects;
};

}  // namespace tobiro::battle::act
