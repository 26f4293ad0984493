// After a use the stage looks again at the units that are still on the
// floor: through the use's own order when it made one, else through a
// presentation order of its own at the end of the list. Each unit is
// presented with the cell it stood on when the use began, so that a unit
// the use moved arrives on its new cell and the others stay where they
// were. The game presents them as the turn presents moved units; the null
// object shows nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/service_slot.h"

namespace tobiro::battle {
class unit_t;
class system_t;
}  // namespace tobiro::battle
namespace tobiro::battle::act {
class order_t;
class action_t;
}  // namespace tobiro::battle::act

namespace tobiro::battle::logic {

// A unit of the battle as it stood when the snapshot was taken: its grid
// cell number, -1 off the floor.
struct unit_at_cell_t {
  std::weak_ptr<battle::unit_t> unit;
  std::int32_t cell = -1;
};
using unit_snapshot_t = std::vector<unit_at_cell_t>;

// A unit still in the battle after a use, with the cell it stood on when
// the use began.
struct surviving_unit_t {
  std::shared_ptr<battle::unit_t> unit;
  std::int32_t earlier_cell = -1;
};
using survivors_t = std::vector<surviving_unit_t>;

class use_refocus_t {
 public:
  virtual ~use_refocus_t() = default;
  virtual void refocus_onto_order(act::action_t& order, const survivors_t& units) = 0;
  virtual void refocus_onto_list(std::vector<std::shared_ptr<act::order_t>>& orders, const survivors_t& units) = 0;
};

// The moved units are not presented again.
class null_use_refocus_t : public use_refocus_t {
 public:
  void refocus_onto_order(act::action_t&, const survivors_t&) override {}
  void refocus_onto_list(std::vector<std::shared_ptr<act::order_t>>&, const survivors_t&) override {}
};

service_slot<use_refocus_t>& use_refocus();

// Every unit of the battle's unit map, with its cell.
unit_snapshot_t unit_snapshot(const system_t& system);
// The units of the snapshot that are still in the battle's unit map.
survivors_t unit_snapshot_survivors(const system_t& system, const unit_snapshot_t& snapshot);

}  // namespace tobiro::battle::logic
