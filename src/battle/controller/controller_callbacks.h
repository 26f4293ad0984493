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

namespace tobiro::driver {
class has_push_t;
}

namespace tobiro::Interface {
class interface_t;
}

namespace tobiro::battle {

class lower_t;
class litem_t;

namespace act {
struct suborder_t;
}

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

// Labels a floor item's actor with the item's short display name, pushed
// on the chain.
std::function<void(const litem_t&, const data::item_t&)> item_footer(std::shared_ptr<driver::has_push_t> chain,
                                                                      Interface::interface_t& stage);

// Adds the log line that an item changed into another (battle text 106
// with both names), unless the line comes out empty.
std::function<void(std::vector<std::shared_ptr<act::suborder_t>>&)> item_names_log(data::item_t before,
                                                                                      data::item_t after);

// The developer console's order of floor objects: by record id, then two
// items by their kinds, flags, levels or counts and names, then by unit id.
bool floor_listing_precedes(const lower_t& a, const lower_t& b);

}  // namespace tobiro::battle
