// The words of a valet's AI memory that its turn keeps between calls: the
// cell its leader stood on when the valet last stepped (-1 none), the cells
// under which meddling units count while it picks a skill, the step the
// skill engine found blocked, and the two use counters of the player's
// skill use it answered last.
#pragma once

#include <cstdint>
#include <deque>

#include "battle/logic/engine/ai_streams.h"
#include "battle/unit/battle_memory.h"

namespace tobiro::battle::turn {

inline std::int32_t& leader_cell(logic::ai_t& ai) { return ai.ai_value9; }
inline std::deque<std::int32_t>& meddle_cells(logic::ai_t& ai) { return ai.ai_queue2; }
// {cell, direction, turn}; set while the direction is not -1.
inline logic::triple_t& blocked_step(logic::ai_t& ai) { return logic::aim_record(ai); }
inline std::int32_t& use_serial_seen(logic::ai_t& ai) { return ai.uses_a; }
inline std::int32_t& use_serial2_seen(logic::ai_t& ai) { return ai.uses_b; }

}  // namespace tobiro::battle::turn
