// Whether a unit is in its detection state (it sees hidden things while a
// floor flag or a detector object under it says so). The detection rules
// install themselves; the null object never changes a unit's state.
#pragma once

#include <functional>

#include "foundation/service_slot.h"

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

class detection_rule_t {
 public:
  virtual ~detection_rule_t() = default;
  // Decides the unit's state again; when it changed, calls `changed` with
  // the new state and answers true.
  virtual bool update_detection(unit::unit_t& unit, const std::function<void(bool on)>& changed) = 0;
};

// No unit's detection changes.
class null_detection_rule_t : public detection_rule_t {
 public:
  bool update_detection(unit::unit_t&, const std::function<void(bool on)>&) override { return false; }
};

service_slot<detection_rule_t>& detection_rule();

}  // namespace tobiro::battle::turn
