/*
 * Looks units of the running battle up by their record and turns their cells into screen points
 * for the pointer. Nothing is kept between calls: each one asks for the running system again, and
 * a missing battle or unit comes back as an empty or negative result.
 */
#include "app/playthrough/unit_pointer.h"

#include "battle/hud/pop_any.h"
#include "battle/logic/grid_queries.h"
#include "battle/stage/actor_steps.h"
#include "battle/system/battle_system.h"
#include "game_data/records/unit_records.h"

#include <cmath>

std::shared_ptr<tobiro::battle::unit_t> floor_unit_of_record(std::int32_t record)
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  if (!system) return nullptr;
  // The first match in the registry's order wins, so a second unit with the same record is not
  // found.
  for (const auto& [id, unit] : system->registry.units())
    if (unit && unit->record && unit->record->id == record) return unit;
  return nullptr;
}

int party_facing()
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  const std::shared_ptr<tobiro::battle::unit_t> player = system ? system->player_unit() : nullptr;
  return player ? player->dir : -1;
}

int party_direction_to(std::int32_t record)
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  const std::shared_ptr<tobiro::battle::unit_t> unit = floor_unit_of_record(record);
  const std::shared_ptr<tobiro::battle::unit_t> player = system ? system->player_unit() : nullptr;
  // Without a party, party_facing gives -1 and this -2, so a test that the two are equal fails
  // instead of passing by chance.
  if (!unit || !player) return -2;
  // The vector runs from the party to the unit: party at 5,5 and unit at 4,5 give -1,0.
  return tobiro::battle::logic::dir_from_vector(float(unit->cell.x - player->cell.x),
                                                float(unit->cell.y - player->cell.y));
}

std::optional<screen_point> screen_point_of_record(std::int32_t record)
{
  const std::shared_ptr<tobiro::battle::unit_t> unit = floor_unit_of_record(record);
  if (!unit) return std::nullopt;
  const D3DXVECTOR2 at = tobiro::Interface::project_to_virtual(
      tobiro::Interface::cell_to_world_point({float(unit->cell.x), float(unit->cell.y)}));
  // Rounded to the nearest pixel, where a bare cast would turn 639.6 into 639.
  return screen_point{int(std::lround(at.x)), int(std::lround(at.y))};
}

bool point_at_unit_of_record(play_driver& d, std::int32_t record)
{
  const std::optional<screen_point> at = screen_point_of_record(record);
  if (!at) return false;
  d.point_at(at->x, at->y);
  return true;
}
