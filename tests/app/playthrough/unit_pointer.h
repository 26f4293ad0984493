#pragma once
// The pointer put on a unit of the battle floor where the camera shows it
// now: the camera moves over a battle, so a fixed point of the screen finds
// another cell after a turn's presentation.
#include "app/playthrough/play_driver.h"

#include <cstdint>

// The pointer moved onto the cell of the unit of record `record` as the last
// drawn frame showed it (call it from a step that looks at the picture);
// false when no such unit stands on the floor.
bool point_at_unit_of_record(play_driver& d, std::int32_t record);
