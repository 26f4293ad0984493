// The skill engine behind a turn's skill uses: the AI's choice and use of
// a skill for enemies and the bogey, and one plain run of a given skill.
#pragma once

namespace tobiro::battle::turn {

class turn_skill_uses_t;

turn_skill_uses_t& engine_turn_skill_uses();

}  // namespace tobiro::battle::turn
