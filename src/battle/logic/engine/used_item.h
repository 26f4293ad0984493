// The item behind a use is used up once the use went ahead: one unit of it
// leaves the inventory, or the floor when it lay there, and its id joins
// the order's list of used-up items.
#pragma once

namespace tobiro::battle {
class system_t;
}
namespace tobiro::battle::act {
class action_t;
}

namespace tobiro::battle::logic {

class skill_use_t;

// From the inventory: the entry at the use's index when it is of the item
// and not worn, else the first such entry from the start of the list. From
// the floor (not for a thrown item): one of a stack, or the whole object,
// which the order then lets go of.
void use_up_item(act::action_t& order, const skill_use_t& use, system_t& system);

}  // namespace tobiro::battle::logic
