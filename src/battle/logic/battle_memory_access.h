// A unit's battle memory as the rules reach it: the AI memory of a
// computer-controlled unit, the player-control memory of the player's unit
// and a plain log for any other unit, each made on first use.
#pragma once

#include "battle/unit/battle_memory.h"

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

log_t& battle_memory(unit::unit_t& unit);
// The memory when the unit has one already; null for a stand-in or before
// first use.
const log_t* existing_memory(const battle::unit_t& unit);
// The AI memory of a computer-controlled unit that has one already.
const ai_t* existing_ai_memory(const battle::unit_t& unit);
// The memory's extra stream, made on its first use from the unit's active
// stream three steps on.
generator_t& extra_stream(const unit::unit_t& unit, ai_t& memory);

}  // namespace tobiro::battle::logic
