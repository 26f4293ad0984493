// The rules' test whether an object of a record may stand with its corner
// on a cell, as the system's placement searches take it. The battle rules
// install it; until then every cell passes.
#pragma once

#include "battle/system/battle_system.h"
#include "foundation/service_slot.h"

namespace tobiro::battle {

class placement_rule_t {
 public:
  virtual ~placement_rule_t() = default;
  virtual bool allows(const system_t& system, const info::unitinf_t& record, horizontal_t<int> cell) = 0;
};

// Without the placement rule every cell allows the record.
class null_placement_rule_t : public placement_rule_t {
 public:
  bool allows(const system_t&, const info::unitinf_t&, horizontal_t<int>) override { return true; }
};
service_slot<placement_rule_t>& placement_rule();

// The installed rule bound to the system, for pick_place and find_place.
population_t::placement_test_t placement_test(const system_t& system);

}  // namespace tobiro::battle
