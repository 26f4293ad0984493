// The rule by which an enemy of a fill may start in an assumed form. The
// battle rules install it; until then no enemy does.
#pragma once

#include "foundation/service_slot.h"

namespace tobiro::battle {

class system_t;
class unit_t;

class assumed_form_rule_t {
 public:
  virtual ~assumed_form_rule_t() = default;
  // Runs for each enemy a fill places, after its actor was queued.
  virtual void apply(system_t& system, unit_t& enemy) = 0;
};

// Enemies keep the form they are placed in.
class null_assumed_form_rule_t : public assumed_form_rule_t {
 public:
  void apply(system_t&, unit_t&) override {}
};
service_slot<assumed_form_rule_t>& assumed_form_rule();

}  // namespace tobiro::battle
