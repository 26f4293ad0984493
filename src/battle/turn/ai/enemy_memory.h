// The fields of an enemy's AI memory that its turn keeps from one call to
// the next, by what they mean to the enemy: how aware it is, how long it
// chases, patrols or keeps up an alarm, where it heads, the steps it found
// blocked and when it last retaliated or rested.
#pragma once

#include <cstdint>
#include <deque>

#include "battle/unit/battle_memory.h"

namespace tobiro::battle::turn {

// 2 right after the enemy noticed a unit, then lower by 1 a turn down to 0.
inline std::int32_t& awareness(logic::ai_t& ai) { return ai.ai_value2; }
inline std::int32_t& chase_turns(logic::ai_t& ai) { return ai.ai_value3; }
// Turns left; the sign is the sense in which the patrol goes round.
inline std::int32_t& patrol_turns(logic::ai_t& ai) { return ai.ai_value4; }
inline std::int32_t& alarm_turns(logic::ai_t& ai) { return ai.ai_value9; }
inline std::int32_t& roam_steps(logic::ai_t& ai) { return ai.ai_value10; }
// The npc turn of the last retaliation.
inline std::uint32_t& retaliation_turn(logic::ai_t& ai) { return ai.ai_value11; }
// An npc turn after which the enemy rests from skills; 0 none.
inline std::uint32_t& rest_turn(logic::ai_t& ai) { return ai.ai_value12; }
// Set in every enemy when the player's unit moved during an action.
inline bool& player_moved(logic::ai_t& ai) { return ai.ai_flag5; }
// The cell a patrol or a doorway choice heads for; -1 none.
inline std::int32_t& goal_cell(logic::ai_t& ai) { return ai.mark; }
// {cell, direction, npc turn}: the step the engine found blocked, and the
// one the enemy turn noted after a blocked approach.
inline logic::triple_t& blocked_step(logic::ai_t& ai) { return ai.target_a; }
inline logic::triple_t& blocked_hint(logic::ai_t& ai) { return ai.target_b; }
// The enemy's own generator for its steps and patrols.
inline logic::generator_t& roam_rng(logic::ai_t& ai) { return ai.rng0; }
// Set at each turn start of the enemy.
inline bool& started(logic::ai_t& ai) { return ai.ai_flag4; }
// Turns left of a state a skill effect gave the enemy; each turn start
// lowers it.
inline std::int32_t& effect_turns(logic::ai_t& ai) { return ai.ai_value8; }
// The recent cells, newest first, and the doorway cells to look at.
inline std::deque<std::int32_t>& route(logic::ai_t& ai) { return ai.queue; }
inline std::deque<std::int32_t>& trail(logic::ai_t& ai) { return ai.trail; }
// The hold value of the battle memory; 0 none.
inline std::int32_t& hold_value(logic::ai_t& ai) { return ai.counter; }

}  // namespace tobiro::battle::turn
