// The spoofer valets kept equal: taking in a captured valet brings the
// spoofers in line, and bringing them in line may add the first members of
// a lone spoofer's group.
#pragma once

#include <cstdint>

#include "battle/data/store/valet_roster.h"

namespace tobiro::data {

// As add_valet; a resulting valet's capture counter goes, and the spoofers
// are brought in line.
add_valet_result_t add_valet_by_capture(std::int32_t id, std::int32_t requested_level);
// Every spoofer valet takes the highest level, experience, youkon, youriki
// and rank among them.
void normalize_spoofers();

}  // namespace tobiro::data
