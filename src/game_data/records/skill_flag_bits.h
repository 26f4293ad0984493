// Named readings of single flag bits of the skill effect record that more
// than one reader gives a meaning of its own.
#pragma once

#include "game_data/records/skill_records.h"

namespace tobiro::info {

// Byte 81 bit 4: the action lists the units alive when it begins; the
// charge presentation reads the same bit.
inline bool lists_living_units(const skillinf_t& record) { return (record.flags81 & 0x10) != 0; }

}  // namespace tobiro::info
