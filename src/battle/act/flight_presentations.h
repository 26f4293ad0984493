// The units a skill use throws: one flight beside the user's motion, a
// scatter of several units at once and a row of pop-up pictures. Each
// builder only links commands on the action's cue track; the flights hold
// their units until they have landed or left.
#pragma once

#include <cstdint>

#include "battle/logic/flight_records.h"
#include "battle/logic/presentation_model.h"
#include "dungeon/grid.h"

namespace tobiro::Interface {
class interface_t;
}

namespace tobiro::battle::act {

// How much a flying figure grows with its height: 1.125 along x, up to 1.5
// along y.
float direction_factor(float_pair from, float_pair to);

void present_flight(const flight_t& flight, Interface::interface_t& iface, action_waits_t& tracks,
                    const timing_record_t& timing, std::uint64_t serial);
void present_scatter(const scatter_t& scatter, Interface::interface_t& iface, action_waits_t& tracks,
                     const timing_record_t& timing, std::uint64_t serial);
// Starts 0.2 s after the action's start, 0.35 s with `late`, and pops one
// picture every half second.
void present_extra(const extra_presentation_t& extra, Interface::interface_t& iface, action_waits_t& tracks,
                   h_rect_t<int> user_area, bool late);

// The scatter's own generator (32-bit xorshift): its arcs differ from
// throw to throw without drawing from the generator the rules share.
class scatter_random_t {
 public:
  explicit scatter_random_t(std::uint32_t seed) : state_(seed) {}
  // 31 bits.
  std::uint32_t draw();
  // Single precision in [low, high).
  float between(float low, float high);

 private:
  std::uint32_t state_;
};

}  // namespace tobiro::battle::act
