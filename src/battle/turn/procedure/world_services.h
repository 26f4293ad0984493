// What the world's end-of-turn steps ask of the parts of the battle that
// live outside the turn code: the floor's enemy spawner and the booked
// reservations. The null object spawns nothing and lets no reservation
// count down; the game installs the floor's spawner and countdown.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/turn/orders/actor_orders.h"
#include "dungeon/grid.h"
#include "foundation/service_slot.h"

namespace tobiro::battle {
class system_t;
class unit_t;
}  // namespace tobiro::battle
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

class world_services_t {
 public:
  virtual ~world_services_t() = default;
  // Whether enemies may appear on the running floor at all.
  virtual bool spawning_enabled(system_t& system) = 0;
  // New enemies near the preferred cell (anywhere for the unset cell); the
  // units made, possibly none.
  virtual std::vector<std::shared_ptr<battle::unit_t>> spawn_enemies(system_t& system, horizontal_t<int> preferred,
                                                                     std::int32_t placement_mode,
                                                                     std::int32_t count) = 0;
  // One turn off every booked reservation; those that run out fire into
  // the order list.
  virtual void tick_reservations(system_t& system, act::order_list_t& orders,
                                 const std::weak_ptr<unit::unit_t>& current_actor) = 0;
};

// No enemy appears and no reservation runs out.
class null_world_services_t : public world_services_t {
 public:
  bool spawning_enabled(system_t&) override { return false; }
  std::vector<std::shared_ptr<battle::unit_t>> spawn_enemies(system_t&, horizontal_t<int>, std::int32_t,
                                                             std::int32_t) override
  {
    return {};
  }
  void tick_reservations(system_t&, act::order_list_t&, const std::weak_ptr<unit::unit_t>&) override {}
};

service_slot<world_services_t>& world_services();

// The running floor's spawner (enemies called onto free cells of the floor)
// and the countdown of its bookings.
world_services_t& floor_world_services();

}  // namespace tobiro::battle::turn
