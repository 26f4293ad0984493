// How bookings end: the turn-end countdown, and settling the bookings of
// units that leave the battle (or all of them) during a skill use. A
// kind-2 booking takes its floor objects off the battle, a kind-3 booking
// brings its owner back onto the field, a kind-1 booking simply ends.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "battle/logic/actions/reservations.h"

namespace tobiro::data {
template <int Kind>
class reserve_t;
}
namespace tobiro::battle {
class system_t;
}
namespace tobiro::battle::act {
class action_t;
class order_t;
}  // namespace tobiro::battle::act
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

using reservation_orders_t = std::vector<std::shared_ptr<act::order_t>>;

// Removes every floor object made from the record (and every empty entry)
// from the battle; the ids taken, in list order. The list's revision moves
// on when something was taken.
std::vector<std::int32_t> take_floor_objects_by_record(system_t& system, std::int32_t record_id);

// Fires into the use's presentation and erases the bookings of the owners.
void settle_reservations_of(const std::unordered_set<std::int32_t>& owners, act::action_t& action);
// Fires into the use's presentation and erases every booking.
void settle_all_reservations(act::action_t& action);
// Fires as stand-alone orders and erases the bookings of the unit; a unit
// brought back takes `actor` (when another unit) along onto its cell.
void settle_unit_reservations(const unit::unit_t& unit, reservation_orders_t& orders, unit::unit_t* actor);
// Fires one booking, already out of the map, as stand-alone orders.
void fire_reservation_into_orders(const data::reserve_t<0>& booking, system_t& system, reservation_orders_t& orders,
                                  unit::unit_t* actor);

// One turn passes for every booking: 2 off its duration, 1 when its owner
// is in the battle under passive 27/28. Bookings that run out fire as
// stand-alone orders and are erased.
void count_down_reservations(system_t& system, reservation_orders_t& orders, unit::unit_t* actor);

// The skill actions' bookings and their settling, installed for the
// running battle. A reservation effect whose record holds a turn count of 0
// or more books a record of its variant for its user (the key, else the
// skill id without bit 23); a negative count cancels the variant's
// bookings of the key and carries each out into the use's order. A boss's
// fall outside a use carries the bookings out into the turn's orders.
class turn_reservations_t : public logic::reservations_t {
 public:
  void reserve(logic::action_t& action, std::int32_t variant) override;
  void carry_out(act::action_t& order, const std::unordered_set<std::int32_t>& unit_ids) override;
  void carry_out_all(act::action_t& order) override;
  void carry_out_orders(logic::boss_fall_orders_t& orders, const std::unordered_set<std::int32_t>& unit_ids) override;
  void carry_out_all_orders(logic::boss_fall_orders_t& orders) override;
};

}  // namespace tobiro::battle::turn
