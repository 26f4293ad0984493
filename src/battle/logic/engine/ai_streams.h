// The fields of the AI memory the skill choice keeps: its streams (the
// target pick advances in place; the choice and roll streams are drawn on
// copies and advance one step only after a use), the last skill used, the
// remembered aim, the skills banned once used, the turn of the last forced
// use that touched only the unit, and the balancing memory of a boss's
// usage rolls.
#pragma once

#include "battle/unit/battle_memory.h"

namespace tobiro::battle::logic {

inline generator_t& target_pick_stream(ai_t& ai) { return ai.rng1; }
inline generator_t& choice_rng(ai_t& ai) { return ai.rng2; }
inline generator_t& roll_stream(ai_t& ai) { return ai.rng3; }
// 0 for none.
inline std::int32_t& last_skill(ai_t& ai) { return ai.ai_value1; }
inline triple_t& aim_record(ai_t& ai) { return ai.target_a; }
inline bool& once_only_flag(ai_t& ai) { return ai.ids_valid; }
inline std::set<std::int32_t>& once_only_ids(ai_t& ai) { return ai.ids; }
inline std::int32_t& self_only_turn(ai_t& ai) { return ai.ai_value16; }
inline std::int32_t& pick_memory(ai_t& ai) { return ai.ai_value17; }

}  // namespace tobiro::battle::logic
