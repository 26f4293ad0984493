// The AI memory's streams as the skill choice draws from them: the
// target pick advances in place; the choice and roll streams are drawn on
// copies and advance one step only after a use.
#pragma once

#include "battle/unit/battle_memory.h"

namespace tobiro::battle::logic {

inline generator_t& target_pick_stream(ai_t& ai) { return ai.rng1; }
inline generator_t& choice_stream(ai_t& ai) { return ai.rng2; }
inline generator_t& roll_stream(ai_t& ai) { return ai.rng3; }

}  // namespace tobiro::battle::logic
