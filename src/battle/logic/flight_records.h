// What a skill use records of units thrown through the air, scattered at
// once or shown with a row of pop-up pictures. The rules fill these
// records; the action's presentation lays them out on its timeline.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dungeon/grid.h"

namespace tobiro::battle {
class lower_t;
}

namespace tobiro::battle::act {

// One unit thrown from its cell: blown away, lifted or hurled.
struct flight_t {
  std::int32_t unit = 0;
  // Read only by the timing: the user's motion waits longer for a longer
  // throw.
  float distance = 0.0f;
  horizontal_t<int> start_cell{};
  horizontal_t<int> target_cell{};
  horizontal_t<int> landing_cell{};
  // Kept until the flight starts.
  std::shared_ptr<const void> held;
  // The arc's height; at most 0.01 flies straight.
  float height = 0.0f;
  float flight_factor = 0.0f;
  // How much of the arc is flown; below 0.99 the unit settles afterwards.
  double ratio = 1.0;
  // 0 the unit lands on `landing_cell`; 3 it lands with a thud and is
  // removed; 1 and 2 it is removed without landing.
  std::int32_t outcome = 0;
  bool blurred = false;
  std::optional<std::u16string> text;
};

// One unit of a scatter.
struct scatter_entry_t {
  std::int32_t unit = 0;
  // 1 starts at the hit, anything else with the flight's lead-in.
  std::int32_t anchor_kind = 0;
  // 1 flies a high arc.
  std::int32_t arc_kind = 0;
  // A command that has to end first, such as the unit's own motion.
  std::weak_ptr<const void> wait_for;
  std::shared_ptr<const void> held;
  // INT_MIN in a coordinate: the unit rises and settles on the spot.
  horizontal_t<int> target_cell{INT_MIN, INT_MIN};
  // 0 and 3 land softly, 1 and 2 with a thud; 0 and 2 keep the unit.
  std::int32_t landing_kind = 0;
  std::optional<std::u16string> text;
};

// Several units thrown at once from one point (grid coordinates).
struct scatter_t {
  std::vector<scatter_entry_t> entries;
  float_pair origin{};
};

// A floor item a use threw from the user's cell to where it lands.
struct item_throw_t {
  std::weak_ptr<lower_t> item;
  std::int32_t item_id = 0;
  // The larger of the horizontal and vertical cell distances.
  std::int32_t distance = 0;
  horizontal_t<int> start_cell{};
  horizontal_t<int> landing_cell{};
  // The throw's two speeds, from the thrown record.
  float speed_a = 0.0f;
  float speed_b = 0.0f;
  // How much of the full flight the throw covers, at most 1.
  double ratio = 1.0;
  // The thrower's passive 128 changes how the flight is shown.
  bool thrower_passive_128 = false;
};

// The units over which a picture pops, one after the other.
struct extra_presentation_t {
  std::vector<std::int32_t> units;
};

}  // namespace tobiro::battle::act
