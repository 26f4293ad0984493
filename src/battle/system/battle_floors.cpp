/*
 * Answers queries about the running battle's floor and passes floor loads on to its strata,
 * looking the battle up afresh whenever one is needed. With no battle running, the snapshot is
 * null, loads return false and the direction is 4.
 */
#include "battle/system/battle_floors.h"

#include "battle/system/battle_system.h"
#include "battle/system/floor_event.h"
#include "battle/system/floor_queries.h"
#include "foundation/utf_text.h"

namespace tobiro::battle {

// The result points into snapshot_, so a later call during a battle overwrites what an earlier
// caller still holds.
const running_floor_t* battle_floors_t::running_floor()
{
  system_t* system = running_system();
  if (!system) return nullptr;
  snapshot_ = running_floor_t{};
  snapshot_.weather = floor_event_kind(system->strata.floor_condition());
  snapshot_.flags = floor_event_flags(system->strata.floor_condition());
  // Without a floor, the room sizes keep the fresh snapshot's defaults.
  if (const stratum::implement_t* floor = system->floor()) {
    const field_record_view_t field(floor->field_record());
    snapshot_.room_size_x = field.room_size_x();
    snapshot_.room_size_z = field.room_size_z();
  }
  return &snapshot_;
}

bool battle_floors_t::load_stratum(bool flag)
{
  system_t* system = running_system();
  return system && system->strata.load_stratum(flag);
}

bool battle_floors_t::load_raw_stratum(std::int32_t id, const std::u16string& file, bool flag)
{
  system_t* system = running_system();
  return system && system->strata.load_raw_stratum(0, id, u16_to_code_page(file), 2, flag);
}

std::int32_t battle_floors_t::face_player_direction(std::int32_t x, std::int32_t z, std::int32_t race)
{
  system_t* system = running_system();
  return system ? direction_to_player(*system, x, z, race) : 4;
}

std::optional<std::int32_t> battle_floors_t::floor_terrain(const info::floorinf_t& record)
{
  // Works from the record alone, so no battle need be running.
  return field_terrain_of(record);
}

}  // namespace tobiro::battle
