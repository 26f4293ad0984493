/*
 * Looks the id up in the static actor table and returns the found record's number, or an empty
 * optional on a miss.
 */
#include "battle/hud/face_records.h"

#include "game_data/records/stage_records.h"
#include "game_data/static_tables.h"
#include "game_data/table_lookup.h"

namespace tobiro::Interface {

std::optional<std::int32_t> face_number(std::int32_t actor_id)
{
  const actorinf_t* record = data::find_by_key(data::actor_table().records(), actor_id);
  if (!record) return std::nullopt;
  return record->number;
}

}  // namespace tobiro::Interface
