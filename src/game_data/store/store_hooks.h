// Where the store meets its neighbours: the clock of a load and the valets'
// build-up prices. The running battle, which writes its resumable state
// into a save, is reached through running_battle.h.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace tobiro::data {

// The clock a "dungeon" load reads, in seconds since the clock started: the
// platform's high-resolution clock unless a test sets its own (null puts
// the platform's back).
using load_clock_t = double (*)();
void set_load_clock(load_clock_t clock);
double load_clock_seconds();

// The build-up cost table of the valets: element k is the price of the
// step to level k. Empty (no build-up possible) until its data source is
// set.
std::span<const std::int32_t> buildup_cost_table();
void set_buildup_cost_source(std::function<std::span<const std::int32_t>()> source);

}  // namespace tobiro::data
