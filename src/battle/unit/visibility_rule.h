// When a lurking enemy or valet hides from the other side and when it
// shows itself again: the turn rules measure the distances, so the units
// reach them through this slot. Until the rules are installed a unit never
// changes its visibility.
#pragma once

#include <cstdint>

#include "foundation/service_slot.h"

namespace tobiro::battle::unit {

class npc_unit_t;

class visibility_rule_t {
 public:
  virtual ~visibility_rule_t() = default;
  // 0 no change, 1 hide now, 2 show now; `force` shows a unit that has no
  // reason to hide at once.
  virtual std::int32_t visibility_step(npc_unit_t& unit, bool force) = 0;
};

// No unit hides or shows.
class null_visibility_rule_t : public visibility_rule_t {
 public:
  std::int32_t visibility_step(npc_unit_t&, bool) override { return 0; }
};
service_slot<visibility_rule_t>& visibility_rule();

}  // namespace tobiro::battle::unit
