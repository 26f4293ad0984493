#include "battle/turn/ai/enemy_turn.h"

#include "battle/turn/procedure/unit_turns.h"

namespace tobiro::battle::turn {

std::int32_t enemy_turn(const npc_turn_args_t& /*args*/) { return 0; }

}  // namespace tobiro::battle::turn
