// The evasive steps of computer-controlled units: a side step that slips
// away from a target standing next to the unit in the same room, and a
// back step that retreats from it. Each fires at most once per turn, with
// the chance its passive gives, drawn from a generator that lives for the
// whole run; a draw that finds nobody to step from is taken back, so the
// next try repeats the same numbers.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/unit/battle_memory.h"
#include "dungeon/grid.h"

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

// The generator of a step stream (1 side step, 0 back step), made on first
// use from the game data's run seeds (integer entries 8 to 11).
generator_t& step_generator(std::int32_t stream);
// Forgets every step generator, so that the next use starts from the
// current run seeds.
void clear_step_generators();

// Rebuilds the step's data when the unit has its passive; without it the
// old data stays.
void refresh_step(evasive_step_t& step, const unit::unit_t& unit);
// The enemy turn's question for this turn: on the turn's first call a step
// that applies draws its chance and, on success, records the unit to step
// away from.
void update_step(evasive_step_t& step, battle::unit_t& unit, battle::unit_t& target);
// After the unit's turn: a fired step is lowered, an unfired one forgets
// its reference.
void clear_after_turn(evasive_step_t& step);

// The unit to step away from: the target, or when the step asks to look
// further, the first valet of the roster it accepts; null when none.
std::shared_ptr<battle::unit_t> pick_step_reference(step_data_t& data, battle::unit_t& unit, battle::unit_t& target);

// The direction from `from` pointing away from `to`; -1 when none results.
std::int32_t back_step_direction(const h_rect_t<int>& from, const h_rect_t<int>& to);

}  // namespace tobiro::battle::logic
