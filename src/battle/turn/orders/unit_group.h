// How an order is joined to the units it belongs to. Every maker whose
// first argument is an optional group follows one rule: with a group the
// order carries the group's ids, no single unit and does not wait for all
// running commands; without one it carries the unit's id and waits as its
// own class says. Makers never chain.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/act/toppable.h"
#include "battle/turn/orders/order_pool.h"

namespace tobiro::battle::act {

// A set of units asked for its ids when an order is made; later changes to
// the group do not reach the order.
class unit_group_t {
 public:
  virtual ~unit_group_t() = default;
  virtual std::vector<std::int32_t> unit_ids() const = 0;
};

// Whether the order starts only after every command already running: the
// order's own-chain flag.
inline bool after_all(const toppable_t& order) { return order.on_driver; }
inline void set_after_all(toppable_t& order, bool value) { order.on_driver = value; }

// Fills the order's unit fields by the group rule; `alone_after_all` is the
// class's choice for a single unit.
inline void join_units(toppable_t& order, const unit_group_t* group, std::int32_t unit, bool alone_after_all)
{
  order.chained = false;
  if (group) {
    order.unit = 0;
    order.units = group->unit_ids();
    set_after_all(order, false);
  } else {
    order.unit = unit;
    order.units.clear();
    set_after_all(order, alone_after_all);
  }
}

}  // namespace tobiro::battle::act
