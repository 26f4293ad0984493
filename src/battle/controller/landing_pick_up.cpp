/*
 * Forwards the landing player's pick-up to the underfoot part of the battle's current controller,
 * found anew on each call, so the one static object holds no battle state.
 */
#include "battle/controller/landing_pick_up.h"

#include <memory>

#include "battle/controller/main.h"
#include "battle/system/battle_system.h"
#include "battle/turn/procedure/floor_pick_up.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle {
namespace {

class controller_pick_up_t final : public turn::floor_pick_up_t {
 public:
  // A battle that lost its controller takes nothing and stops.
  turn::pick_up_result_t pick_up_floor_items(unit::unit_t& player) override
  {
    // Shares ownership for the call, so the raw pointer cast from it stays valid.
    const std::shared_ptr<controller_t> held = player.system ? player.system->lifecycle.controller() : nullptr;
    auto* controller = dynamic_cast<main_t*>(held.get());
    return controller ? controller->underfoot.pick_up_in_area(player) : turn::pick_up_result_t{{}, {}, true};
  }
};

}  // namespace

turn::floor_pick_up_t& controller_floor_pick_up()
{
  static controller_pick_up_t pick_up;
  return pick_up;
}

}  // namespace tobiro::battle
