// What the battle controller does when the player's unit lands on a cell:
// it picks up the floor items lying there. The game installs the
// controller's pick-up; the null object finds nothing to pick up and
// nothing that stops the turn.
#pragma once

#include <memory>
#include <vector>

#include "foundation/service_slot.h"

namespace tobiro::battle {
class litem_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

struct pick_up_result_t {
  // The items that stay on the cell and those moved into the inventory,
  // each in the order of the cell's floor objects.
  std::vector<std::shared_ptr<litem_t>> left;
  std::vector<std::shared_ptr<litem_t>> picked;
  // The cell holds something that must be resolved before the others act.
  bool stop = false;
};

class floor_pick_up_t {
 public:
  virtual ~floor_pick_up_t() = default;
  virtual pick_up_result_t pick_up_floor_items(unit::unit_t& player) = 0;
};

// Nothing is picked up.
class null_floor_pick_up_t : public floor_pick_up_t {
 public:
  pick_up_result_t pick_up_floor_items(unit::unit_t&) override { return {}; }
};

service_slot<floor_pick_up_t>& floor_pick_up();

}  // namespace tobiro::battle::turn
