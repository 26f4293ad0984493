// Where the store meets its neighbours: the clock of a load, the valets'
// build-up prices and the battle system that writes its resumable state
// into a save.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

class tdx_writer_t;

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

// Set while a battle with a resumable state runs: writes that state into a
// fresh root object and answers whether it succeeded.
using battle_state_writer_t = std::function<bool(tdx_writer_t& root)>;
void set_battle_state_writer(battle_state_writer_t writer);
const battle_state_writer_t& battle_state_writer();

}  // namespace tobiro::data
