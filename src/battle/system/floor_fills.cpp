/*
 * Fills a loaded floor with stops and traps, and places single units on request. The floor-wide
 * fills build one list of placement cells and let pick_place choose from it, and add_enemy or
 * add_lower creates the unit only once a place is found. Counts and weighted choices are drawn
 * from streams.rtrap, so adding, dropping or reordering a draw changes what every later draw on
 * that stream yields. A record that finds no place is not replaced by a new draw, so a floor may
 * end with fewer units than its record asks for.
 */
#include <algorithm>
#include <cmath>

#include "battle/system/battle_system.h"
#include "battle/system/floor_draws.h"
#include "battle/system/placement_test.h"
#include "foundation/logstream.h"
#include "game_data/drop_tables.h"
#include "game_data/game_mode.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle {

namespace {

// A special stop id is laid at most this often: the copies come from a
// script's weight, and no floor has more cells.
constexpr std::int32_t most_copies = 4096;

// A range whose ends meet or cross yields its low end without touching the stream: {3, 3} gives 3
// and {4, 2} gives 4, while {2, 5} costs a draw.
std::int32_t drawn_count(const std::int8_t (&range)[2], Xorshift::xorshift_t<64>& stream)
{
  const std::int32_t low = range[0], high = range[1];
  return low >= high ? low : Xorshift::uniform_int_draw32(Xorshift::draw64_t{stream}, low, high);
}

// Stops 1011, 1013, 1014, 1015 and 1016 need the floor's leave.
struct stop_permissions_t {
  // With all bits set the field refuses nothing; this stays in force when the floor has no record
  // or is not built yet.
  std::uint32_t field_bits = 0xFF;
  bool rooms = true;
  bool no_1014 = false;

  // Each listed id needs its own field bit, and all but 1011 also need the room pass. Field bits
  // 0x09 in a room pass let 1011 and 1013 through but refuse 1014, 1015 and 1016.
  bool allows(std::int32_t id) const
  {
    switch (id) {
      case 1011:
        return field_bits & 0x01;
      case 1013:
        return rooms && (field_bits & 0x08);
      case 1014:
        return rooms && !no_1014 && (field_bits & 0x02);
      case 1015:
        return rooms && (field_bits & 0x04);
      case 1016:
        return rooms && (field_bits & 0x20);
      default:
        return true;
    }
  }
};

}  // namespace

bool population_t::add_initial_stops()
{
  const info::floorinf_t* record = strata.placement_floor_info();
  if (!record) return false;
  const data::game_mode_t& mode = data::game_mode();
  const std::int32_t offset = mode.dungeon_level > 0 ? mode.mode_value : 0;
  // Both passes run into locals before the results are joined; calling add_stops inside the ||
  // would skip the corridors whenever the rooms got a stop. Only the corridor pass asks for the
  // periodic stops, so they are laid once.
  const bool rooms = add_stops(record->room_stop_counts, {.room_pass = true, .difficulty_offset = offset});
  const bool corridors =
      add_stops(record->corridor_stop_counts, {.corridor_pass = true, .with_fixed = true, .difficulty_offset = offset});
  return rooms || corridors;
}

// Works in three steps: collect the records, split into standing and lying ones, then place them.
// Returns true if at least one was placed.
bool population_t::add_stops(const std::int8_t (&counts)[2], const stop_fill_t& fill)
{
  std::int32_t count = drawn_count(counts, streams.rtrap);
  // A pass with periodic stops goes on at a count of zero, because those stops are laid on top of
  // the drawn count.
  if (!fill.with_fixed && count < 1) return false;
  stop_permissions_t permit;
  if (strata.floor_state().record && strata.floor())
    permit.field_bits = (strata.floor()->field_record().flags >> 16) & 0xFF;
  permit.rooms = fill.room_pass;
  permit.no_1014 = (strata.floor_condition() & 0x200) != 0;
  const std::int32_t level = strata.floor_state().level;
  const std::int32_t d = hub.difficulty() ? hub.difficulty()->level : 0;

  std::vector<const info::unitinf_t*> stand, lie;
  // The low 24 bits of an id name the unit. Type 1 is placed as an enemy and types 3 to 12 as
  // lowers; other types and unknown ids drop out here, though a weighted draw that led to them is
  // still used up. An id drawn twice is listed twice and placed twice.
  const auto sort_in = [&](std::int32_t id) {
    const std::int32_t unit_id = id & 0xFFFFFF;
    if (!permit.allows(unit_id)) return;
    const info::unitinf_t* record = data::find_unitinf(unit_id);
    if (!record) return;
    if (record->type == 1) stand.push_back(record);
    if (record->type >= 3 && record->type <= 12) lie.push_back(record);
  };
  if (fill.with_fixed)
    for (const std::int32_t id : data::periodic_stop_ids(level, d, fill.difficulty_offset)) sort_in(id);

  data::weighted_ids_t candidates = data::stop_candidates(level, d, fill.difficulty_offset);
  // Refused stops go before the weights are summed, so that the total covers exactly the entries
  // the draw can pick.
  std::erase_if(candidates.entries, [&](const data::weighted_id_t& e) { return !permit.allows(e.id & 0xFFFFFF); });
  double total = 0.0;
  for (const data::weighted_id_t& e : candidates.entries) total += e.weight;
  if (!permit.no_1014) {
    bool changed = false;
    for (data::weighted_id_t& e : candidates.entries) {
      if ((e.id & 0xFFFFFF) != 1014) continue;
      // NaN marks a factor not worked out yet; the member keeps the result for later passes. The
      // record under INT_MIN names a race for each of the 16 weight columns, and a race counts if
      // this floor gives its column a positive weight and its unit has flag 0x80. Two such races
      // make the sum 3 and the factor the root of 5, about 2.24; none leaves it at 1.
      if (std::isnan(stop_weight_factor_)) {
        stop_weight_factor_ = 1.0;
        double sum = 1.0;
        if (const info::floorinf_t* header = data::find_floorinf(INT_MIN); header && strata.floor_state().record)
          for (std::size_t column = 0; column < 16; ++column) {
            const auto race = std::int32_t(header->weights[column]);
            if (race == 0 || !(strata.floor_state().record->weights[column] > 0.0f)) continue;
            if (const info::unitinf_t* r = data::find_unitinf(race); r && (r->flags72 & 0x80)) sum += 1.0;
          }
        if (sum > 1.0) stop_weight_factor_ = std::sqrt(sum + 2.0);
      }
      if (stop_weight_factor_ == 1.0) break;
      e.weight *= stop_weight_factor_;
      changed = true;
    }
    if (changed) {
      double raised = 0.0;
      for (const data::weighted_id_t& e : candidates.entries) raised += e.weight;
      // The count grows with the root of the weight gain, rounded up. With a total of 100, of
      // which 1014 holds 10, a factor of 2 raises the total to 110, and a count of 5 becomes
      // ceil(5.24) = 6.
      if (raised > total) count = std::int32_t(std::ceil(std::sqrt(raised / total) * count));
      // The draws below need the total of the raised weights.
      total = raised;
    }
  }
  if (!candidates.entries.empty())
    for (std::int32_t i = 0; i < count; ++i)
      sort_in(candidates.entries[weighted_index(candidates.entries, total, streams.rtrap)].id);

  std::vector<std::int32_t> cells =
      placement_cells({.margin = 1, .corridors_only = fill.corridor_pass, .rooms_only = fill.room_pass});
  const placement_test_t test = placement_test(hub);
  bool placed = false;
  for (const info::unitinf_t* record : stand) {
    horizontal_t<int> pos = no_position;
    std::int32_t dir = 4;
    if (pick_place(*record, pos, dir, cells, 0.0, test) && add_enemy(*record, pos, 4, {.level_mode = 1})) placed = true;
  }
  for (const info::unitinf_t* record : lie) {
    horizontal_t<int> pos = no_position;
    std::int32_t dir = 4;
    if (pick_place(*record, pos, dir, cells, 0.0, test) && add_lower(*record, pos, 0, 0)) placed = true;
  }
  return placed;
}

// Weights act as numbers of copies and the rate as a percentage of the room cells: 200 cells at a
// rate of 2.5 ask for 5 stops.
bool population_t::add_special_stops(const std::map<std::int32_t, double>& weights, double rate)
{
  if (!(rate > 0.0)) return false;
  std::vector<const info::unitinf_t*> list;
  for (const auto& [id, weight] : weights) {
    // Written as a negated comparison so that NaN is turned away too, as with the rate above.
    if (!(weight >= 1.0)) continue;
    const info::unitinf_t* record = data::find_unitinf(id);
    if (!record) continue;
    std::int32_t copies = most_copies;
    // Compared as a double before the cast, since converting a value beyond the int32 range is
    // undefined. A weight of 2.7 gives 2 copies.
    if (weight < double(most_copies)) {
      copies = std::int32_t(weight);
    } else {
      LOG::logstream_instance() << u"battle: special stop " << id << u" is laid at most " << most_copies << u" times"
                                << LOG::endl;
    }
    list.insert(list.end(), std::size_t(copies), record);
  }
  if (list.empty()) return false;
  std::vector<std::int32_t> cells = placement_cells({.margin = 1, .rooms_only = true});
  const auto n = double(cells.size());
  std::int32_t number = std::int32_t(std::min(std::trunc(n * rate / 100.0), n));
  const placement_test_t test = placement_test(hub);
  bool placed = false;
  // Twice the wanted number bounds the loop when places run out, yet leaves room for some
  // failures.
  const std::int32_t attempts = 2 * number;
  for (std::int32_t i = 0; i < attempts && number > 0 && !cells.empty(); ++i) {
    // Records take turns in list order, and a failed attempt also moves on to the next. Weights of
    // 2 for 1013 and 1 for 1016 give the cycle 1013, 1013, 1016.
    const info::unitinf_t& record = *list[std::size_t(i) % list.size()];
    horizontal_t<int> pos = no_position;
    std::int32_t dir = 4;
    if (!pick_place(record, pos, dir, cells, 0.0, test) || !add_lower(record, pos, 0, 0)) continue;
    // The used cell leaves the list, so the next stop cannot be offered it again.
    remove_cell(cells, pos);
    --number;
    placed = true;
  }
  return placed;
}

bool population_t::add_initial_traps(bool largest, bool exclude_pits)
{
  const info::floorinf_t* record = strata.placement_floor_info();
  if (!record) return false;
  // The largest fill takes the greater end of the range and draws nothing for the count.
  const std::int32_t count = largest ? std::max<std::int32_t>(record->trap_counts[0], record->trap_counts[1])
                                     : drawn_count(record->trap_counts, streams.rtrap);
  return add_traps(record, count, {.exclude_pits = exclude_pits, .with_fixed = true}) > 0;
}

// The candidates come from the floor's level and the difficulty, not from the record, which may be
// null as long as the floor has a placement record. Returns the number of traps laid, periodic
// ones included.
std::int32_t population_t::add_traps(const info::floorinf_t* record, std::int32_t count, const trap_fill_t& fill,
                                     const std::shared_ptr<const void>& preceding)
{
  if (!record && !strata.placement_floor_info()) return 0;
  std::vector<std::int32_t> cells = placement_cells({.margin = 1, .rooms_only = true});
  const std::int32_t level = strata.floor_state().level;
  const std::int32_t d = hub.difficulty() ? hub.difficulty()->level : 0;
  struct trap_entry_t {
    double weight;
    const info::unitinf_t* record;
  };
  std::vector<trap_entry_t> candidates;
  for (const data::weighted_id_t& e : data::trap_candidates(level, d).entries)
    if (const info::unitinf_t* r = data::find_unitinf(e.id)) candidates.push_back({e.weight, r});
  bool single = true;
  // Applies to the weighted candidates alone; periodic traps are laid without passing this filter
  // or the next.
  if (fill.exclude_pits || strata.floor_state().kind() != 0)
    std::erase_if(candidates, [](const trap_entry_t& e) {
      return e.record->type == 4 && (e.record->value_word == 3 || e.record->value_word == 4);
    });
  if (fill.filtered) {
    std::erase_if(candidates,
                  [](const trap_entry_t& e) { return !(e.record->flags71 & 0x04) || (e.record->flags71 & 0x40); });
    // The filter has just removed every candidate with flag 0x40, so there is nothing left to
    // strip later.
    single = false;
  }
  const placement_test_t test = placement_test(hub);
  std::int32_t placed = 0;
  const auto place_trap = [&](const info::unitinf_t& trap) {
    horizontal_t<int> pos = no_position;
    std::int32_t dir = 4;
    if (!pick_place(trap, pos, dir, cells, 0.0, test) || !add_lower(trap, pos, 0, 0, preceding)) return;
    ++placed;
    // The first trap with flag 0x40 to be laid takes all others with that flag out of the
    // candidates.
    if ((trap.flags71 & 0x40) && single) {
      std::erase_if(candidates, [](const trap_entry_t& e) { return (e.record->flags71 & 0x40) != 0; });
      single = false;
    }
  };
  if (fill.with_fixed)
    for (const std::int32_t id : data::periodic_trap_ids(level, d))
      if (const info::unitinf_t* r = data::find_unitinf(id)) place_trap(*r);
  // Summed after the periodic traps, because laying one of them may already have shortened the
  // candidates.
  double total = 0.0;
  for (const trap_entry_t& e : candidates) total += e.weight;
  for (std::int32_t i = 0; i < count && !candidates.empty(); ++i)
    place_trap(*candidates[weighted_index(candidates, total, streams.rtrap)].record);
  return placed;
}

// Finds a place near the wanted one before creating anything, and returns the new id, or 0 if the
// record, the place or a usable type is missing.
std::int32_t population_t::add_any_unit(std::int32_t id, horizontal_t<int> pos, std::int32_t dir, std::int32_t value_a,
                                        std::int32_t value_b)
{
  const info::unitinf_t* record = data::find_unitinf(id);
  if (!record) return 0;
  const std::int32_t kind = record->type;
  std::int32_t margin = 0;
  bool exclude_player_room = false;
  if ((kind >= 3 && kind <= 5) || kind == 12) {
    const std::int32_t subtype = record->value_word;
    exclude_player_room = subtype >= 2 && subtype <= 4;
    // Types 3 to 5 and 12 start with a margin of 6 and relax it by one per failed try down to 0,
    // seven tries in all. Subtypes 2 to 4 start at 0 unless the floor is of kind 1, and so get a
    // single try, like all other types.
    margin = exclude_player_room && strata.floor_state().kind() != 1 ? 0 : 6;
  }
  const placement_test_t test = placement_test(hub);
  for (;; --margin) {
    horizontal_t<int> at = pos;
    std::int32_t facing = dir;
    if (find_place(*record, at, facing, margin, exclude_player_room, 0.0, test)) {
      pos = at;
      dir = facing;
      break;
    }
    if (margin <= 0) return 0;
  }
  if (kind == 1) {
    const auto unit =
        add_enemy(*record, pos, dir,
                  {.level_mode = 1, .level = value_a, .called = (value_b & 1) != 0, .substitute = (value_b & 2) != 0});
    return unit ? unit->id : 0;
  }
  if (kind == 0 || kind == 2) return 0;
  const auto lower = add_lower(*record, pos, value_a, value_b);
  return lower ? lower->id : 0;
}

}  // namespace tobiro::battle
