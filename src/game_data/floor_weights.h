// The load-time fix-up of the floor table: one weight column (1..16) is
// capped, and what is cut off is spread over the record's other positive
// weights, so their sum stays as it was.
#pragma once

#include <cstdint>

#include "game_data/records/floor_records.h"

namespace tobiro::data {

// Records with flag bit 0 or 1 take part; bit 1 picks cap_b, else cap_a.
// A column outside 1..16 changes nothing.
void cap_floor_weights(info::floorinf_t* first, info::floorinf_t* last, std::int32_t column, float cap_a, float cap_b);

}  // namespace tobiro::data
