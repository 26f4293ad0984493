// A unit runs from a threat: away from the threat's centre and from the
// further points that the threat's side brings with it. Nothing in the game
// calls it, so it lives beside its tests and nothing installs the points:
// the unit runs from the threat alone.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/logic/engine/step_primitives.h"
#include "foundation/service_slot.h"

namespace tobiro::battle::logic {

class flee_points_t {
 public:
  virtual ~flee_points_t() = default;
  // Appends the points the threat's side adds to the flight.
  virtual void add_side_points(const battle::unit_t& threat, std::vector<float_pair>& points) = 0;
};

// The threat's side adds no points.
class null_flee_points_t : public flee_points_t {
 public:
  void add_side_points(const battle::unit_t&, std::vector<float_pair>&) override {}
};

service_slot<flee_points_t>& flee_points();

// Whether the unit took a step.
bool flee_from(step_orders_t& orders, unit::unit_t& unit, std::int32_t kind, const battle::unit_t& threat);

}  // namespace tobiro::battle::logic
