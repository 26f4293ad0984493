// What the turn code, the engine and the actions ask of the battle
// memories beyond their fields: marking every enemy, the passive-84 pick,
// the target triples, the most-recently-used cell list and a fresh start
// of an exploration.
#pragma once

#include <cstdint>
#include <deque>

#include "battle/unit/battle_memory.h"
#include "dungeon/grid.h"

namespace tobiro::stratum {
class implement_t;
}

namespace tobiro::battle {
class system_t;
}

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

// Sets ai_flag5 in the AI memory of every enemy of the system.
void mark_all_enemies(system_t& system);

struct passive84_pick_t {
  generator_t state;
  std::int32_t id = 0;
};
// One unit record id among the closed id ranges of the unit's passive-84
// entries that name a record, drawn from a copy of the unit's stream (the
// caller stores the state back); id 0 and the unchanged copy when none.
passive84_pick_t pick_passive84_id(const unit::unit_t& unit);

inline bool triple_is_set(const triple_t& t) { return t.second != -1; }
inline triple_t triple_copy_cleared(const triple_t& t) { return {t.first, 0, t.third}; }

// Puts the cell at the front of the list, without duplicates, keeping at
// most `capacity` cells; -1 and the cell already in front change nothing.
void remember_cell(std::deque<std::int32_t>& queue, std::int32_t cell, std::size_t capacity);

// The exploration starts over from the position: the cells around it, the
// doorways of every room, no mark.
void restart_exploration(ai_t& ai, horizontal_t<int> position, const stratum::implement_t& floor);

}  // namespace tobiro::battle::logic
