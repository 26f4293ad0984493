// A boss's fall outside a use, as a turn's stand-alone orders: each hidden
// unit's actor goes as if dead once its own orders (and the causing
// unit's) have played, a removed floor object's actor leaves the stage, a
// dropped item is held until its drop has played, and the reservations
// the fall carries out fire as a turn end fires them.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/logic/actions/boss_fall_orders.h"
#include "battle/turn/helpers/reservation_settling.h"

namespace tobiro::battle::turn {

class boss_fall_list_t final : public logic::boss_fall_orders_t {
 public:
  // `cause` may be null.
  boss_fall_list_t(system_t& system, reservation_orders_t& orders, unit::unit_t* cause)
      : system_(system), orders_(orders), cause_(cause)
  {
  }
  void hide(std::int32_t unit_id, std::int32_t record_id, const std::vector<std::int32_t>& after, double time) override;
  void remove_actor(std::int32_t object_id) override;
  void drop(std::int32_t unit_id, std::int32_t floor_object_id) override;
  void fire(const data::reserve_t<0>& booking) override;

 private:
  system_t& system_;
  reservation_orders_t& orders_;
  unit::unit_t* cause_;
};

}  // namespace tobiro::battle::turn
