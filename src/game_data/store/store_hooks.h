// Where the store meets its neighbours: the clock of a load and the valets'
// build-up prices. The running battle, which writes its resumable state
// into a save, is reached through running_battle.h.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/service_slot.h"

namespace tobiro::data {

// The clock a "dungeon" load reads, in seconds since the clock started. The
// game reads the platform's high-resolution clock; the null clock stands
// at 0, so that a load without a clock stirs nothing.
class load_clock_t {
 public:
  virtual ~load_clock_t() = default;
  virtual double seconds() = 0;
};

class null_load_clock_t : public load_clock_t {
 public:
  double seconds() override { return 0.0; }
};
service_slot<load_clock_t>& load_clock();
load_clock_t& precise_load_clock();
double load_clock_seconds();

// The build-up cost table of the valets: element k is the price of the
// step to level k. The game installs the prices of the table; without them
// (the null costs) the table is empty and no build-up is possible.
class buildup_costs_t {
 public:
  virtual ~buildup_costs_t() = default;
  virtual std::span<const std::int32_t> table() = 0;
};

class null_buildup_costs_t : public buildup_costs_t {
 public:
  std::span<const std::int32_t> table() override { return {}; }
};
service_slot<buildup_costs_t>& buildup_costs();
std::span<const std::int32_t> buildup_cost_table();

}  // namespace tobiro::data
