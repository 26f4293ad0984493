// The turn procedures' reservations: a use files an entry in the game
// data's reserved records (setting its user aside for variant 3), or
// cancels the entries of its key and brings their units back or removes
// them. The game installs the turn procedures' bookings and settling; the
// base files and settles nothing.
#pragma once

#include <cstdint>
#include <unordered_set>

#include "foundation/service_slot.h"

namespace tobiro::battle::act {
class action_t;
}

namespace tobiro::battle::logic {

class action_t;
class boss_fall_orders_t;

class reservations_t {
 public:
  virtual ~reservations_t() = default;
  // Files or cancels by the action's record for the variant (1 to 3).
  virtual void reserve(action_t& action, std::int32_t variant) = 0;
  // Carries out and erases the filed entries keyed to the unit ids, or
  // every filed entry, into the use's order.
  virtual void carry_out(act::action_t& order, const std::unordered_set<std::int32_t>& unit_ids) = 0;
  virtual void carry_out_all(act::action_t& order) = 0;
  // The same outside a use, into a turn's orders.
  virtual void carry_out_orders(boss_fall_orders_t& orders, const std::unordered_set<std::int32_t>& unit_ids) = 0;
  virtual void carry_out_all_orders(boss_fall_orders_t& orders) = 0;
};

// Nothing is filed, so nothing is carried out.
class null_reservations_t : public reservations_t {
 public:
  void reserve(action_t&, std::int32_t) override {}
  void carry_out(act::action_t&, const std::unordered_set<std::int32_t>&) override {}
  void carry_out_all(act::action_t&) override {}
  void carry_out_orders(boss_fall_orders_t&, const std::unordered_set<std::int32_t>&) override {}
  void carry_out_all_orders(boss_fall_orders_t&) override {}
};
service_slot<reservations_t>& reservations();

}  // namespace tobiro::battle::logic
