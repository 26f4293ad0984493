/*
 * Provides the world services slot, whose default does nothing, and the floor's implementation,
 * which forwards spawning to the population and reservations to their countdown.
 */
#include "battle/turn/procedure/world_services.h"

#include "battle/system/battle_system.h"
#include "battle/turn/helpers/reservation_settling.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::turn {

service_slot<world_services_t>& world_services() { return null_object_slot<world_services_t, null_world_services_t>(); }
const slot_listing listed_world_services{world_services};

namespace {

class floor_services_t final : public world_services_t {
 public:
  bool spawning_enabled(system_t& system) override { return system.floor() != nullptr; }
  std::vector<std::shared_ptr<battle::unit_t>> spawn_enemies(system_t& system, horizontal_t<int> preferred,
                                                             std::int32_t placement_mode, std::int32_t count) override
  {
    return system.population.call_enemies(preferred, placement_mode, count, true, 1.0f);
  }
  void tick_reservations(system_t& system, act::order_list_t& orders,
                         const std::weak_ptr<unit::unit_t>& current_actor) override
  {
    // The lock keeps the actor alive through the countdown; an expired or unset one is passed on
    // as null.
    const std::shared_ptr<unit::unit_t> actor = current_actor.lock();
    count_down_reservations(system, orders, actor.get());
  }
};

}  // namespace

// The object holds no state of its own, so one instance can serve any system passed in.
world_services_t& floor_world_services()
{
  static floor_services_t services;
  return services;
}

}  // namespace tobiro::battle::turn
