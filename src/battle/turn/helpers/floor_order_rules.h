// The floor and the rules as the npc ordering asks them in a battle: the
// room of a cell on the battle's floor, and whether a unit's normal attack
// reaches a target it can see.
#pragma once

#include "battle/logic/range_layout.h"
#include "battle/turn/helpers/turn_orderings.h"

namespace tobiro::battle {
class system_t;
}  // namespace tobiro::battle

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

// May serve every sort of a turn: the attack cells of the last unit asked
// about are kept until the next sort begins, as one unit is asked about each
// unit of the party in turn.
class floor_order_rules_t : public npc_order_rules_t {
 public:
  explicit floor_order_rules_t(const system_t& system) : system_(system) {}
  std::int32_t room_of(horizontal_t<int> cell) const override;
  // False for a unit that is not a full battle unit.
  bool attack_reaches(const unit_t& unit, const unit_t& target) const override;
  bool attack_has_cells(const unit_t& unit) const override;
  // Units may have moved or changed since the last sort.
  void new_sort() { cells_of_ = nullptr; }

 private:
  // Lays out the unit's attack cells unless they are the kept ones.
  void take_cells(const unit_t& unit) const;

  const system_t& system_;
  mutable const unit_t* cells_of_ = nullptr;
  mutable const unit::unit_t* full_unit_ = nullptr;
  mutable logic::cell_list_t cells_;
  // The cells' bounds, edges inclusive; inverted when there are none.
  mutable h_rect_t<int> cells_box_{};
};

}  // namespace tobiro::battle::turn
