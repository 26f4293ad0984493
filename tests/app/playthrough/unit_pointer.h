#pragma once
// The pointer put on a unit of the battle floor where the camera shows it
// now: the camera moves over a battle, so a fixed point of the screen finds
// another cell after a turn's presentation.
#include "app/playthrough/play_driver.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace tobiro::battle {
class unit_t;
}

// The unit of record `record` on the floor; none when none stands there.
std::shared_ptr<tobiro::battle::unit_t> floor_unit_of_record(std::int32_t record);
// The party's facing, -1 without a party; its direction toward the unit of
// record `record`, -2 without either.
int party_facing();
int party_direction_to(std::int32_t record);

struct screen_point {
  int x, y;
};

// The point of the 1280x720 screen where the last drawn frame showed the
// cell of the unit of record `record`; none when no such unit stands on the
// floor.
std::optional<screen_point> screen_point_of_record(std::int32_t record);

// The pointer moved onto the cell of the unit of record `record` as the last
// drawn frame showed it (call it from a step that looks at the picture);
// false when no such unit stands on the floor.
bool point_at_unit_of_record(play_driver& d, std::int32_t record);
