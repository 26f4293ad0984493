/*
 * Rolls at most one event for a floor and packs it with its flags into one word. Floors that
 * cannot have events return early, then event_happens() is asked for kind 2 and, only if that
 * fails, for kind 1. Kinds already met are remembered in the integer table, so the result depends
 * on earlier floors too.
 */
#include "battle/system/floor_event.h"

#include "battle/system/battle_system.h"
#include "dungeon/room_tables.h"
#include "game_data/records/floor_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle {

namespace {

// The first meeting of an event kind always brings it, and a floor of
// kind 3 brings every event its field allows.
bool event_happens(std::uint32_t kind, float chance, std::uint32_t floor_kind, std::uint8_t& flags)
{
  // A chance of zero, or NaN, returns before the kind is noted as met, so its guaranteed first
  // meeting is still to come.
  if (!(chance > 0.0f)) return false;
  const std::int32_t met = data::get_integer_value(data::met_events_entry);
  if (!(met & (1 << kind))) {
    data::set_integer_value(data::met_events_entry, met | (1 << kind));
    flags |= 1;
    return true;
  }
  if (floor_kind == 3 || chance >= 1.0f) return true;
  data::dungeon_t& dungeon = data::dungeon_section_for_change();
  return chance > Xorshift::xorshift32_canonical(dungeon.stream(1));
}

}  // namespace

std::uint32_t roll_floor_event(const floor_state_t& floor)
{
  if (floor.kind() == 2 || floor.terrain_kind == 3 || !floor.record) return 0;
  const stratum::fieldinf_t record = stratum::find_fieldinf(stratum::field_key(floor.record->terrain()));
  const field_record_view_t field(record);
  std::uint8_t kind = 0;
  std::uint8_t flags = std::uint8_t((field.first_flags() >> 3 & 1) << 1);
  // The kind fills the low byte and the flags the next: kind 2 at its first meeting, with no field
  // flag, gives 0x0502.
  const auto word = [&] { return std::uint32_t(kind) | std::uint32_t(flags) << 8; };
  if ((field.second_flags() & 0x40) && floor.kind() == 3) return word();
  if (floor.record->flags & 0x04) return word();
  if (event_happens(2, field.event_chance(2), floor.kind(), flags)) {
    kind = 2;
    flags |= 4;
  } else if (event_happens(1, field.event_chance(1), floor.kind(), flags)) {
    kind = 1;
    flags |= 2;
  }
  return word();
}

}  // namespace tobiro::battle
