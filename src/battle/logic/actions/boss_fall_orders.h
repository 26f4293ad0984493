// What a boss's fall outside a use leaves in the turn's orders. The turn
// code implements it with its order classes; the rules only say which
// units go, after what, and which objects leave the stage.
#pragma once

#include <cstdint>
#include <vector>

namespace tobiro::data {
template <int Kind>
class reserve_t;
}

namespace tobiro::battle::logic {

class boss_fall_orders_t {
 public:
  virtual ~boss_fall_orders_t() = default;
  // Hides the unit's actor as if it died, `time` seconds on, once the
  // units of `after` have played their earlier orders.
  virtual void hide(std::int32_t unit_id, std::int32_t record_id, const std::vector<std::int32_t>& after,
                    double time) = 0;
  // Takes a removed floor object's actor off the stage.
  virtual void remove_actor(std::int32_t object_id) = 0;
  // Holds the dropped item's floor object until its drop has played.
  virtual void drop(std::int32_t unit_id, std::int32_t floor_object_id) = 0;
  // Fires a reservation the fall carries out (its booking already taken
  // from the game data) into the turn's orders; without a turn to show it
  // in, nothing is fired.
  virtual void fire(const data::reserve_t<0>& /*booking*/) {}
};

}  // namespace tobiro::battle::logic
