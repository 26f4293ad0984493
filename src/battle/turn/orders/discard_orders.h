// Makers of the orders that hold stage objects until the presentation
// reaches them, so the objects go in step with the animation.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/act/stage_orders.h"
#include "battle/logic/actions/floor_suborders.h"
#include "battle/turn/orders/unit_group.h"

namespace tobiro::battle {
class system_t;
}

namespace tobiro::battle::act {

// For the unit, waiting for every running command, holding the object.
std::shared_ptr<discard_t> make_discard(std::int32_t unit, std::shared_ptr<void> object);
// The same after a wait of `wait` seconds.
std::shared_ptr<waited_discard_t> make_waited_discard(double wait, std::int32_t unit, std::shared_ptr<void> object);

// Sub-orders that hold the object until a time point of their action: 3
// (the hit), 2 or 4 (the effect reaching the targets), 6 (a little after
// the hit).
std::unique_ptr<discard_object_so> make_discard_object3(std::shared_ptr<void> object);
std::unique_ptr<discard_object_so> make_discard_object2(std::shared_ptr<void> object);
std::unique_ptr<discard_object_so> make_discard_object6(std::shared_ptr<void> object);
// Appends the time point 4 form to the action; the new sub-order.
discard_object_so* push_discard_object4(action_t& action, std::shared_ptr<void> object);

// What the trap-placing use captured: the cells, its battle and action,
// the record of the objects and its rectangle.
struct placing_t {
  std::vector<horizontal_t<int>> cells;
  system_t* system = nullptr;
  std::int32_t record_id = 0;
  action_t* action = nullptr;
  h_rect_t<int> area{};
};
// Places one object of the record on every cell, all keeping one shared
// token that the action holds until t6; with a text id other than 0
// the line naming the record follows at t2.
void place_objects_logged(const placing_t& capture, std::uint32_t text_id);

}  // namespace tobiro::battle::act
