/*
 * Picks records from two drop tables and turns them into weighted or periodic id lists. Each
 * builder takes a fresh drop_sources_t from current_sources, and walk_sources merges its two spans
 * so that a visible difficulty record hides kind records of the same id. drop_id_in_class then
 * narrows by the id's top byte, and drop_weight_at or periodic_at decides whether the record
 * counts at the level. resolve_drop_record applies the same precedence to a single id, so a change
 * to the merge rule belongs in both places.
 */
#include "game_data/drop_tables.h"

#include <unordered_set>

#include "game_data/static_tables.h"

namespace tobiro::data {

namespace {

using drop_table_t = sorted_table_t<info::droppedinf_t>;

// The cast comes before the shift so that a negative id yields 0x80 to 0xFF instead of a
// sign-extended value. Example: 0x26000005 gives 0x26.
std::uint32_t class_byte(std::int32_t id) { return static_cast<std::uint32_t>(id) >> 24; }

// Levels outside 1 to 3 fall through to dropped_table, even for kinds 1 and 3. The table chosen
// here and the flag tested in visible_in_mode depend on the same pair of mode fields.
drop_table_t& kind_table(const game_mode_t& mode)
{
  if (mode.dungeon_kind == 1) {
    if (mode.dungeon_level == 1) return dropped_kaeraz1_table();
    if (mode.dungeon_level == 2 || mode.dungeon_level == 3) return dropped_kaeraz2_table();
  } else if (mode.dungeon_kind == 3 && mode.dungeon_level >= 1 && mode.dungeon_level <= 3) {
    return dropped_kodoku1_table();
  }
  return dropped_table();
}

// Offsets 1 and -1 share the easy table, so the sign matters only from a distance of 2: -2 and
// below is veryeasy, 2 and above is nightmare.
drop_table_t& difficulty_table_of(std::int32_t d)
{
  if (d == 0) return dropped_normal_table();
  if (d == 1 || d == -1) return dropped_easy_table();
  if (d <= -2) return dropped_veryeasy_table();
  return dropped_nightmare_table();
}

drop_sources_t current_sources(std::int32_t d)
{
  // Load both before taking either span: loading one table never touches
  // another, so the spans stay valid together.
  std::span<const info::droppedinf_t> diff = difficulty_table_of(d).records();
  std::span<const info::droppedinf_t> kind = kind_table(game_mode()).records();
  // The mode is stored by value beside the spans, so one query filters with one mode from start to
  // end.
  return {diff, kind, game_mode()};
}

bool periodic_at(const info::droppedinf_t& r, std::int32_t level)
{
  // A step of 0 has no placement period: such a record is never placed.
  if (r.step == 0 || level < r.first_level || level > r.last_level) return false;
  // Counts from first_level, not from 0: first_level 3, step 4 and last_level 12 match levels 3, 7
  // and 11. The subtraction is done in 64 bits so that a very low first_level cannot overflow it.
  return (std::int64_t{level} - r.first_level) % r.step == 0;
}

// Visits the difficulty records that are visible, then the dungeon-kind
// records whose ids the difficulty table did not show.
template <class Visit>
void walk_sources(const drop_sources_t& s, Visit visit)
{
  // Holds ids and not records, and is filled only after the visibility test. A hidden difficulty
  // record therefore lets the kind record of its id through. Several records of one id within the
  // same table are still each visited.
  std::unordered_set<std::int32_t> seen;
  seen.reserve(s.difficulty.size());
  for (const auto& r : s.difficulty) {
    if (!visible_in_mode(r, s.mode)) continue;
    visit(r);
    seen.insert(r.id);
  }
  // Kind records are not tested with visible_in_mode; choosing their table by mode is their only
  // filter.
  for (const auto& r : s.kind)
    if (!seen.contains(r.id)) visit(r);
}

}  // namespace

// Interpolates linearly inside the band. Example: a band over levels 1 to 5 with weights 10 to 30
// gives t = 0.5 at level 3, so w = 20 and the result is 0.2. When bands overlap, the earlier one
// wins.
double drop_weight_at(const info::droppedinf_t& record, std::int32_t level)
{
  for (const auto& band : record.bands) {
    if (band.low_level > level || level > band.high_level) continue;
    // A band of a single level would divide by zero here, so it takes t = 1, which selects
    // weight_high.
    const double t = band.low_level == band.high_level ? 1.0
                                                       : static_cast<double>(level - band.low_level) /
                                                             static_cast<double>(band.high_level - band.low_level);
    const double w = band.weight_low == band.weight_high ? band.weight_low
                                                         : band.weight_low + (band.weight_high - band.weight_low) * t;
    const double fraction = w / 100.0;
    // Negative weights become 0, while values above 1 pass through unchanged.
    return fraction < 0.0 ? 0.0 : fraction;
  }
  // No band holds the level, and weighted_candidates drops the record because of the 0.
  return 0.0;
}

// Each mode reads its own bit of mode_flags. For kinds 1 and 3 a level outside 1 to 3 shows
// nothing, so walk_sources then yields just the records of the kind table.
bool visible_in_mode(const info::droppedinf_t& record, const game_mode_t& mode)
{
  const std::uint8_t f = record.mode_flags;
  switch (mode.dungeon_kind) {
    case 1:
      if (mode.dungeon_level == 1) return (f & 0x10) != 0;
      if (mode.dungeon_level == 2 || mode.dungeon_level == 3) return (f & 0x20) != 0;
      return false;
    case 3:
      return mode.dungeon_level >= 1 && mode.dungeon_level <= 3 && (f & 0x80) != 0;
    default:
      return (f & 0x01) != 0;
  }
}

bool visible_in_mode(const info::droppedinf_t& record) { return visible_in_mode(record, game_mode()); }

bool drop_id_in_class(std::int32_t id, drop_class cls, std::int32_t side)
{
  const std::uint32_t top = class_byte(id);
  switch (cls) {
    case drop_class::trap:
      return top == 0x01;
    case drop_class::stop:
      return top == (side < 0 ? 0x29u : side == 0 ? 0x26u : 0x2Au);
    case drop_class::plain:
      // The unsigned comparison also rejects negative ids, leaving 0 to 0xFFFFFF.
      return static_cast<std::uint32_t>(id) <= 0xFFFFFFu;
    case drop_class::item:
      // The signed comparison keeps out plain and negative ids, and the rest removes the trap
      // class and all three stop classes, whatever the side. Example: 0x02000001 is an item,
      // 0x26000001 is not.
      return id >= 0x1000000 && top != 0x01 && top != 0x26 && top != 0x29 && top != 0x2A;
    case drop_class::all:
      return true;
  }
  return false;
}

// The total is the sum of the listed weights and need not be 1. Records with weight 0 are left
// out, so an empty list has whatever total a fresh weighted_ids_t starts with.
weighted_ids_t weighted_candidates(const drop_sources_t& sources, std::int32_t level, drop_class cls, std::int32_t side)
{
  weighted_ids_t out;
  // Each record adds at most one entry, so the two sizes together are an upper bound.
  out.entries.reserve(sources.difficulty.size() + sources.kind.size());
  walk_sources(sources, [&](const info::droppedinf_t& r) {
    if (!drop_id_in_class(r.id, cls, side)) return;
    const double w = drop_weight_at(r, level);
    if (w > 0.0) {
      out.entries.push_back({w, r.id});
      out.total += w;
    }
  });
  return out;
}

// Weights play no part here: a record can be periodic at a level where its bands give 0. An id
// appears twice if two visited records of it match.
std::vector<std::int32_t> periodic_ids(const drop_sources_t& sources, std::int32_t level, drop_class cls,
                                       std::int32_t side)
{
  std::vector<std::int32_t> out;
  out.reserve(5);
  walk_sources(sources, [&](const info::droppedinf_t& r) {
    if (drop_id_in_class(r.id, cls, side) && periodic_at(r, level)) out.push_back(r.id);
  });
  return out;
}

void for_each_drop_record(std::int32_t d, const std::function<void(const info::droppedinf_t&)>& visit)
{
  walk_sources(current_sources(d), visit);
}

const char16_t* kind_drops_name(const game_mode_t& mode) { return kind_table(mode).name; }
const char16_t* difficulty_drops_name(std::int32_t d) { return difficulty_table_of(d).name; }

// The plain table accessors from here on return whole tables and skip both visible_in_mode and the
// merge, so they can show records that the builders would not use.
std::span<const info::droppedinf_t> kind_drops() { return kind_table(game_mode()).records(); }
std::size_t kind_drops_count() { return kind_drops().size(); }
const info::droppedinf_t* kind_drops_find(std::int32_t id) { return find_by_key(kind_drops(), id); }

std::span<const info::droppedinf_t> difficulty_drops(std::int32_t d) { return difficulty_table_of(d).records(); }
std::size_t difficulty_drops_count(std::int32_t d) { return difficulty_drops(d).size(); }
const info::droppedinf_t* difficulty_drops_find(std::int32_t id, std::int32_t d)
{
  return find_by_key(difficulty_drops(d), id);
}

weighted_ids_t trap_candidates(std::int32_t level, std::int32_t d)
{
  return weighted_candidates(current_sources(d), level, drop_class::trap);
}
weighted_ids_t drop_candidates(std::int32_t level, std::int32_t d)
{
  return weighted_candidates(current_sources(d), level, drop_class::item);
}
weighted_ids_t plain_id_candidates(std::int32_t level, std::int32_t d)
{
  return weighted_candidates(current_sources(d), level, drop_class::plain);
}
weighted_ids_t stop_candidates(std::int32_t level, std::int32_t d, std::int32_t side)
{
  return weighted_candidates(current_sources(d), level, drop_class::stop, side);
}
std::vector<std::int32_t> periodic_trap_ids(std::int32_t level, std::int32_t d)
{
  return periodic_ids(current_sources(d), level, drop_class::trap);
}
std::vector<std::int32_t> periodic_stop_ids(std::int32_t level, std::int32_t d, std::int32_t side)
{
  return periodic_ids(current_sources(d), level, drop_class::stop, side);
}
std::vector<std::int32_t> periodic_item_ids(std::int32_t level, std::int32_t d)
{
  return periodic_ids(current_sources(d), level, drop_class::item);
}
std::vector<std::int32_t> periodic_all_ids(std::int32_t level, std::int32_t d)
{
  return periodic_ids(current_sources(d), level, drop_class::all);
}

const info::droppedinf_t* resolve_drop_record(const drop_sources_t& sources, std::int32_t id)
{
  const info::droppedinf_t* r = find_by_key(sources.difficulty, id);
  if (r && visible_in_mode(*r, sources.mode)) return r;
  // Reached when the difficulty table lacks the id or hides it in this mode; the kind record is
  // returned without a visibility test, as in walk_sources.
  return find_by_key(sources.kind, id);
}

const info::droppedinf_t* resolve_drop_record(std::int32_t id, std::int32_t d)
{
  return resolve_drop_record(current_sources(d), id);
}

}  // namespace tobiro::data
