// The offsets of a range for one facing of the acting unit, or for all of
// them, in the full variant (0) or the line-restricted one (1), which keeps
// only the offsets on the eight lines through the unit.
#pragma once

#include <cstdint>

#include "battle/logic/range_table.h"

namespace tobiro::battle::logic {

// Appends the offsets for a facing 0-7 (north, then clockwise). A range that
// is not facing-dependent gives its one list; a facing-dependent one gives
// nothing for a facing outside 0-7.
void range_offsets_for_facing(rangeinf_t* entry, offset_list_t& out, int variant, int facing);
// The same sorted by y, then x, without duplicates.
offset_list_t range_offsets_sorted(rangeinf_t* entry, int variant, int facing);
// The level-1 entry of a bare range id.
offset_list_t range_offsets_by_id(std::int32_t id, int variant, int facing);
// Every facing together, sorted by y, then x, without duplicates.
offset_list_t range_offsets_all(rangeinf_t* entry, int variant);

}  // namespace tobiro::battle::logic
