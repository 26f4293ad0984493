// A floor item used by throwing it (a skill record of kind 1): the line
// the item's record asks for once the use is over, and where the item
// lands, or that it broke on the way.
#pragma once

#include <cstdint>
#include <memory>

namespace tobiro::info {
struct skillinf_t;
}
namespace tobiro::battle {
class lower_t;
class system_t;
}  // namespace tobiro::battle
namespace tobiro::battle::unit {
class unit_t;
}
namespace tobiro::battle::act {
class action_t;
}

namespace tobiro::battle::logic {

class skill_use_t;

// The thrown item and the battle text its record names (0 none), kept by
// the use's announcement for its end.
struct kept_floor_item_t {
  std::weak_ptr<lower_t> item;
  std::int32_t text_key = 0;
};

// Whether the use throws a floor item: its skill record is of kind 1.
bool throws_floor_item(const skill_use_t& use);

// The item's text with its name and the thrower's, when the kept item
// still lies on the floor and its record names a text.
void show_floor_item_text(act::action_t& order, const kept_floor_item_t& kept, system_t& system,
                          const unit::unit_t& user);

// Throws the use's floor item, when it still lies on the floor, to the
// cell of the order's target rectangle nearest its centre where the item
// may lie (else the nearest free cell around, else that centre cell). A
// fragile item may break instead; a broken item, or one with no cell to
// land on, is recorded as dropped.
void throw_floor_item(act::action_t& order, const skill_use_t& use, system_t& system, const unit::unit_t& user);

}  // namespace tobiro::battle::logic
