// Small function objects the controller and its data interface hand to the
// rest of the battle: filters over the floor objects and the controller's
// own end.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game_data/store/item_record.h"

namespace tobiro::core {
class core_t;
}

namespace tobiro::battle {

class lower_t;

// What lies in front of the player: the items, and the records of the
// traps the player knows of and of the other objects that act (kinds 3
// and 5).
struct front_objects_t {
  std::vector<data::item_t> items;
  std::vector<const info::unitinf_t*> records;
};
// Collects into `found`; always false, so that a walk visits every object.
// Objects marked never to be handled (bit 3 of byte 71) are passed over.
std::function<bool(const lower_t&)> front_objects_collector(front_objects_t& found);

// Removes the battle's controller, when the battle and its controller
// still live; does nothing otherwise.
std::function<void()> end_controller(std::weak_ptr<core::core_t> battle);

}  // namespace tobiro::battle
