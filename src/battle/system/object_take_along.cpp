// Kept apart from the unit seam, which the battle system itself includes.
#include "battle/system/battle_system.h"
#include "battle/system/unit_seam.h"

namespace tobiro::battle {

void object_t::take_along()
{
  if (held && system && system->parts.stage) system->parts.stage->keep_with_actor(id, held);
}

}  // namespace tobiro::battle
