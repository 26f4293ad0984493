#include "battle/hud/face_records.h"

#include "battle/stage/actor_records.h"
#include "game_data/records/stage_records.h"

namespace tobiro::Interface {

std::optional<std::int32_t> face_number(std::int32_t actor_id)
{
  const actorinf_t* record = find_actorinf(actor_id);
  if (!record) return std::nullopt;
  return record->number;
}

}  // namespace tobiro::Interface
