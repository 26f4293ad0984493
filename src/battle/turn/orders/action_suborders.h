// Makers of the sub-orders the rules hang on an action: the HP gauge after
// a change of the maximum, actors shown or removed at the hit, a log line
// a caller holds itself and a marker taken off.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/act/actor_suborders.h"

namespace tobiro::battle {
class unit_t;
}

namespace tobiro::battle::act {

// The unit's HP gauge with the given values; the new sub-order.
show_hp_t* push_show_hp(action_t& action, const battle::unit_t& unit, double hp, double max_hp, std::int32_t pinched,
                        std::uint8_t flag);
// Shows the actors at the hit; the new sub-order.
shows_so* push_shows(action_t& action, std::vector<shows_so::entry_t>&& entries, bool flag_a, bool flag_b,
                     std::int32_t value);
// A log line at the action's end, for a caller that holds the sub-order;
// the caller's text stays as it is.
std::unique_ptr<show_log_t> make_show_log6(const std::u16string& text);

// Removal of the units' actors at the hit, holding nothing.
std::unique_ptr<erase_actors_t> make_erase_actors(std::vector<std::int32_t>&& units);
erase_actors_t* push_erase_actors(action_t& action, std::vector<std::int32_t>&& units);
std::unique_ptr<hide_marker_t> make_hide_marker(std::int32_t unit, const std::weak_ptr<void>& keep);

}  // namespace tobiro::battle::act
