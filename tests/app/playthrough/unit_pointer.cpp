#include "app/playthrough/unit_pointer.h"

#include "battle/hud/pop_any.h"
#include "battle/stage/actor_steps.h"
#include "battle/system/battle_system.h"
#include "game_data/records/unit_records.h"

#include <cmath>

bool point_at_unit_of_record(play_driver& d, std::int32_t record)
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  if (!system) return false;
  for (const auto& [id, unit] : system->units)
    if (unit && unit->record && unit->record->id == record) {
      const D3DXVECTOR2 at = tobiro::Interface::project_to_virtual(
          tobiro::Interface::cell_to_world_point({float(unit->cell.x), float(unit->cell.y)}));
      d.point_at(int(std::lround(at.x)), int(std::lround(at.y)));
      return true;
    }
  return false;
}
