/*
 * Walks the registry and sets the moved mark in the AI memory of npc units whose type word has a
 * bit in 0xFF00.
 */
#include "battle/turn/ai/player_moved_marks.h"

#include "battle/system/battle_system.h"
#include "battle/turn/ai/enemy_memory.h"
#include "battle/unit/npc_unit.h"

namespace tobiro::battle::turn {

void mark_player_moved(system_t& system)
{
  for (const auto& [id, unit] : system.registry.units()) {
    auto* npc = dynamic_cast<unit::npc_unit_t*>(unit.get());
    if (npc && (npc->type_word() & 0xFF00) != 0) player_moved(npc->ai_memory()) = true;
  }
}

}  // namespace tobiro::battle::turn
