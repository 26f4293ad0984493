// Units whose position or visibility changed during a use. The turn
// procedure takes the list to refresh the floor objects' cell index.
#pragma once

#include <memory>
#include <vector>

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

// The process-wide list; whoever refreshes the cell index takes and clears
// it.
std::vector<std::weak_ptr<unit::unit_t>>& moved_units();
void add_moved_unit(unit::unit_t& unit);

}  // namespace tobiro::battle::logic
