// Questions the skill actions and the AI's skill use ask of every unit of
// the chain map: a standing unit with the record flag or passive 134, the
// units' centres, and an unmarked unit touching a rectangle or near a unit.
// Each is one walk of the chain, so a nested walk leaves expired entries
// to the outermost one.
#pragma once

#include <cstdint>
#include <vector>

#include "dungeon/grid.h"

namespace tobiro::battle {
class unit_chain_t;
class unit_t;
}  // namespace tobiro::battle

namespace tobiro::battle::logic {

struct near_options_t;

bool any_standing_flagged_unit(unit_chain_t& chain);
// In the chain's order.
std::vector<float_pair> unit_centres(unit_chain_t& chain);
// The unit's area meets the rectangle grown by the margin on every side.
bool any_unit_touching(unit_chain_t& chain, const h_rect_t<int>& rect, std::int32_t margin);
// `unit_near` from the unit with the room and options.
bool any_unit_near(unit_chain_t& chain, const unit_t& unit, int room, const near_options_t& options);
// The same, marked units included.
bool any_unit_near_unfiltered(unit_chain_t& chain, const unit_t& unit, int room, const near_options_t& options);

}  // namespace tobiro::battle::logic
