#include "battle/hud/face_records.h"

#include <cstring>

#include "game_data/records/stage_records.h"
#include "game_data/static_tables.h"
#include "game_data/table_lookup.h"

namespace tobiro::Interface {
namespace {

// The face number follows the kind word: bytes 8 to 11 of the record.
constexpr std::size_t kNumberInBody = 4;

}  // namespace

std::optional<std::int32_t> face_number(std::int32_t actor_id)
{
  const actorinf_t* record = data::find_by_key(data::actor_table().records(), actor_id);
  if (!record) return std::nullopt;
  std::int32_t number = 0;
  std::memcpy(&number, record->body + kNumberInBody, sizeof number);
  return number;
}

}  // namespace tobiro::Interface
