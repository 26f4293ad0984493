// The floor and the rules as the npc ordering asks them in a battle: the
// room of a cell on the battle's floor, and whether a unit's normal attack
// reaches a target it can see.
#pragma once

#include "battle/logic/range_layout.h"
#include "battle/turn/helpers/turn_orderings.h"

namespace tobiro::battle {
class system_t;
}

namespace tobiro::battle::turn {

// Lives for one sort: the attack cells of the last unit asked about are
// kept, as one unit is asked about each unit of the party in turn.
class floor_order_rules_t : public npc_order_rules_t {
 public:
  explicit floor_order_rules_t(const system_t& system) : system_(system) {}
  std::int32_t room_of(horizontal_t<int> cell) const override;
  // False for a unit that is not a full battle unit.
  bool attack_reaches(const unit_t& unit, const unit_t& target) const override;

 private:
  const system_t& system_;
  mutable const unit_t* cells_of_ = nullptr;
  mutable bool full_unit_ = false;
  mutable logic::cell_list_t cells_;
};

}  // namespace tobiro::battle::turn
