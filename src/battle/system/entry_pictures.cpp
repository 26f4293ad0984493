#include "battle/system/entry_pictures.h"

#include "battle/system/record_in_effect.h"
#include "battle/system/unit_seam.h"
#include "game_data/records/unit_actor.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle {

namespace {

constexpr std::int32_t low_24_bits = 0x00FFFFFF;
// The kinds of the player's three pictures, and of another unit's one.
constexpr std::int32_t player_picture_kinds[3] = {0x2E000000, 0x30000000, 0x32000000};
constexpr std::int32_t unit_picture_kind = 0x34000000;
constexpr std::uint8_t record_asks_picture = 0x80;  // byte 74, bit 7

// The two heroines drawn by their own record have pictures of their own
// numbers; any other record without a model has none.
std::int32_t own_model_picture(std::int32_t record_id)
{
  if (record_id == 10) return 0x22;
  if (record_id == 20) return 0x23;
  return 0;
}

std::int32_t picture(std::int32_t kind, std::int32_t number) { return number == 0 ? 0 : number | kind; }

}  // namespace

std::optional<std::array<std::int32_t, 3>> entry_pictures(const unit_t& unit)
{
  const info::unitinf_t* record = record_in_effect(unit);
  if (!record) return std::nullopt;
  if (unit.leader()) {
    const std::int32_t number =
        record->race_id == info::kOwnModel ? own_model_picture(record->id) : record->race_id & low_24_bits;
    return std::array<std::int32_t, 3>{picture(player_picture_kinds[0], number),
                                       picture(player_picture_kinds[1], number),
                                       picture(player_picture_kinds[2], number)};
  }
  if ((record->flags74 & record_asks_picture) == 0) return std::nullopt;
  return std::array<std::int32_t, 3>{picture(unit_picture_kind, record->id & low_24_bits), 0, 0};
}

}  // namespace tobiro::battle
