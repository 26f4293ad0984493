// What the battle hands to the script when a presentation ends: its
// parameter and its result, in the script variables "BtlParam" and
// "BtlResult".
#pragma once

#include <cstdint>

void battle_end_of_presentation(std::int32_t param, bool result);
