// Where units may stand and step: whether a rectangle of cells may be
// occupied by a unit (closed tiles never; other units by the mode's rule),
// whether one step in a direction is possible (a diagonal never cuts a
// wall corner), and how the player's pressed direction is resolved when it
// is blocked.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/system/unit_map.h"
#include "dungeon/grid.h"

namespace tobiro::stratum {
class implement_t;
}

namespace tobiro::battle {
class unit_t;
}

namespace tobiro::battle::logic {

// Every tile of the rectangle is open; cells off the grid are closed.
bool rect_all_open(const stratum::implement_t* floor, const h_rect_t<int>& rect);

// Who goes first when allied units pass each other: the player before
// every valet, valets by their place in the roster.
struct order_key_t {
  std::int32_t value = 0;
  bool flag = false;
  friend bool operator==(const order_key_t&, const order_key_t&) = default;
};
order_key_t order_key(const battle::unit_t& unit);
bool precedes(const order_key_t& a, const order_key_t& b);

// Gathers hidden units that stood in the way, under the caller's key; it
// never changes an answer.
struct blocker_collector_t {
  std::int32_t key = -1;
  std::multimap<std::int32_t, std::shared_ptr<battle::unit_t>> blockers;
};

// Modes: 0 allied units may pass allied units behind them in the order;
// 1 only units that may be walked through (type bit 1, not in a hold) are
// passed; 2 units are ignored; any other mode passes only passable units
// for a unit that may pass them.
bool can_occupy(const battle::unit_t& unit, std::int32_t mode, const h_rect_t<int>& rect,
                blocker_collector_t* collector = nullptr);
// Mode 3 tests with mode 3; any other with the unit's type bit 0 as mode.
bool can_step(const battle::unit_t& unit, std::int32_t dir, std::int32_t mode);
// The units within one step of the unit and where they stand, taken once
// for several step tests while no unit moves.
struct step_neighbours_t {
  std::vector<unit_area_t> units;
};
step_neighbours_t step_neighbours(const battle::unit_t& unit);
// can_step, asking only the gathered units.
bool can_step_among(const battle::unit_t& unit, std::int32_t dir, std::int32_t mode, const step_neighbours_t& near);
bool can_stand_at(const battle::unit_t& unit, std::int32_t mode, horizontal_t<int> position,
                  blocker_collector_t* collector = nullptr);

// The direction the player's unit steps when the pressed direction is
// blocked, or -1 for no step; `angle` is the input's angle in radians.
std::int32_t resolve_step_direction(const battle::unit_t& unit, std::int32_t dir, float angle);
// The direction turned by `eighths` toward the input angle, when the angle
// differs from the direction's by more than one degree and the unit may
// stand there; else -1.
std::int32_t turn_toward_input(float angle, std::int32_t dir, const battle::unit_t& unit, std::int32_t eighths);

}  // namespace tobiro::battle::logic
