// The order in which the developer console lists floor objects.
#pragma once

namespace tobiro::battle {

class lower_t;

// By record id, then two items by their kinds, flags, levels or counts and
// names, then by unit id.
bool floor_listing_precedes(const lower_t& a, const lower_t& b);

}  // namespace tobiro::battle
