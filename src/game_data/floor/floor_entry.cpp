/*
 * Turns a floor id or serial into a game mode and a stored dungeon position. init_floor derives
 * the mode, finds the record and calls enter_floor, which packs the record into the state word and
 * writes the level, id and state entries. The mode has to be set before enter_floor runs, because
 * the dungeon level decides the final kind.
 */
#include "game_data/floor/floor_entry.h"

#include <cstdio>

#include "game_data/game_mode.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/static_tables.h"
#include "game_data/store/value_tables.h"
#include "foundation/logstream.h"

namespace tobiro::battle {

namespace {

constexpr std::uint32_t kind_shift = 16;
constexpr std::uint32_t kind_mask = 0xFFu << kind_shift;
constexpr std::uint32_t entered_as_boss_stand_in = 0x02000000;  // a boss floor entered as kind 2
constexpr std::uint32_t keep_boss_floor = 0x04000000;

bool is_serial(std::int32_t id) { return id >= info::floor_serial_first && id <= info::floor_serial_last; }

// Packs floor_no into bits 0 to 15, role into 16 to 23 and state_bits into 24 to 31. Example:
// floor_no 5, role 2 and state_bits 1 give 0x01020005.
std::uint32_t state_word(const info::floorinf_t& r)
{
  return std::uint32_t(r.floor_no) | std::uint32_t(r.role) << 16 | std::uint32_t(r.state_bits) << 24;
}

std::uint32_t with_kind(std::uint32_t word, std::uint32_t kind) { return (word & ~kind_mask) | kind << kind_shift; }

}  // namespace

std::int32_t dungeon_kind_of_link(std::int32_t link)
{
  switch (link) {
    case info::maze_rank1_serial:
    case info::maze_rank2_serial:
      return 1;
    case info::maze_rank3_serial:
      return 3;
    default:
      return 0;
  }
}

std::int32_t init_floor(std::int32_t floor, std::int32_t dungeon, std::int32_t value, bool flag)
{
  std::int32_t kind = 0;
  if (dungeon != 0) {
    // A serial is itself the stage link; a plain id first needs its record to reach one. An id
    // without a record leaves kind at 0.
    if (is_serial(floor)) {
      kind = dungeon_kind_of_link(floor);
    } else if (const info::floorinf_t* linked = data::find_floorinf(floor)) {
      kind = dungeon_kind_of_link(linked->serial);
    }
  }
  data::set_game_mode(kind, kind != 0 ? 1 : 0, value, flag ? 1 : 0);
  const info::floorinf_t* record = data::find_floorinf_by_id_or_serial(floor);
  if (!record) {
    // Eight hex digits and the terminator fit.
    char hex[12];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(floor));
    LOG::logstream_instance() << u"battle\\btSystem(" << 6742 << u"): error: " << u"floor not found. " << hex
                              << LOG::endl;
    return 0;
  }
  // Replaces the provisional level 1 with the level of the record's serial. This must precede
  // enter_floor, which reads it.
  if (kind != 0) data::set_game_mode(kind, info::dungeon_level_of_serial(record->serial), value, flag ? 1 : 0);
  enter_floor(*record);
  return record->serial;
}

bool enter_floor(const info::floorinf_t& record)
{
  std::uint32_t word = state_word(record);
  std::uint32_t kind = (word & kind_mask) >> kind_shift;
  // The two steps chain: a boss floor without the keep bit becomes kind 2 with the mark, and at a
  // dungeon level above 0 the next test turns that into kind 3 and removes the mark again.
  if (kind == info::floor_role_boss && !(word & keep_boss_floor)) {
    kind = 2;
    word = with_kind(word, kind) | entered_as_boss_stand_in;
  }
  if (kind == 2 && data::game_mode().dungeon_level > 0) {
    kind = 3;
    word = with_kind(word, kind) & ~entered_as_boss_stand_in;
  }
  data::set_integer_value(data::floor_level_entry, record.floor_level);
  data::set_integer_value(data::floor_id_entry, record.id);
  data::set_integer_value(data::floor_state_entry, std::int32_t(word));
  // Kind 1 keeps the pending advance; the other kinds use it up.
  if (kind != 1) data::set_integer_value(data::pending_advance_entry, 0);
  return true;
}

// A serial answers with its record's id at once. A plain id is followed through its stage field,
// which must be a serial, otherwise the result is 0.
std::int32_t find_entry_floor_serial(std::int32_t id)
{
  // Each step follows a stage field; a chain of plain ids longer than the
  // table would be a loop.
  for (std::size_t steps = 0; steps <= data::floor_table().records().size(); ++steps) {
    const info::floorinf_t* record = data::find_floorinf_by_id_or_serial(id);
    if (!record) return 0;
    if (is_serial(id)) return record->id;
    id = record->serial;
    if (!is_serial(id)) return 0;
  }
  return 0;
}

}  // namespace tobiro::battle
