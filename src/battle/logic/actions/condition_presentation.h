// How the conditions a unit gained and lost during a use are shown beyond
// the lines the actions write themselves. The presentation orders provide
// it; until they are installed nothing more is shown.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/service_slot.h"

namespace tobiro::battle::act {
class action_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

class condition_presentation_t {
 public:
  virtual ~condition_presentation_t() = default;
  // Shows every condition the unit gained or lost since `before` but the
  // ids already announced.
  virtual void present_changes(act::action_t& order, unit::unit_t& unit, const std::vector<std::int32_t>& before,
                               const std::vector<std::int32_t>& announced) = 0;
};

// No condition change is shown.
class null_condition_presentation_t : public condition_presentation_t {
 public:
  void present_changes(act::action_t&, unit::unit_t&, const std::vector<std::int32_t>&,
                       const std::vector<std::int32_t>&) override
  {
  }
};
service_slot<condition_presentation_t>& condition_presentation();

}  // namespace tobiro::battle::logic
