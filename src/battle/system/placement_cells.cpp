/*
 * Chooses where and which way objects are put on the floor. placement_cells gathers open cells as
 * sorted indices, takes away the forbidden ones and returns the rest shuffled, with cells under
 * units in front. pick_place walks that list from the back, so free cells are tried first, and
 * asks the given test about a cell before accepting it. find_place settles the direction, then
 * joins the two for room cells. The shared streams are advanced along the way, so the order and
 * number of draws shape later placements.
 */
#include <algorithm>
#include <iterator>

#include "battle/system/battle_system.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle {

namespace {

// Fewer candidates than this and a placement would crowd the floor.
constexpr std::size_t least_candidates = 10;

// The 0-based room of the cell, -1 outside every room.
int room_at(const stratum::implement_t& floor, horizontal_t<int> p)
{
  // Tiles number rooms from 1. Room 0 wraps to the largest unsigned value, fails the comparison
  // and gives -1.
  const auto r = std::uint32_t(floor.tile_at(p).room - 1);
  return r < floor.room_count() ? int(r) : -1;
}

horizontal_t<int> point_of(const stratum::implement_t& floor, std::int32_t cell)
{
  // Cells are indexed row by row: on a floor 40 wide, 83 is the point (3, 2).
  const auto w = std::int32_t(floor.width());
  return {cell % w, cell / w};
}

// The cells of the rectangle that lie on the floor.
void append_rect_cells(const stratum::implement_t& floor, const h_rect_t<int>& r, std::vector<std::int32_t>& out)
{
  // Right and bottom are exclusive. Clipping in 64 bits lets callers pass rectangles that hang
  // over the edge, as widened and doorway blocks do.
  const auto w = std::int64_t(floor.width());
  const auto h = std::int64_t(floor.height());
  for (std::int64_t y = std::max<std::int64_t>(r.top, 0); y < std::min<std::int64_t>(r.bottom, h); ++y)
    for (std::int64_t x = std::max<std::int64_t>(r.left, 0); x < std::min<std::int64_t>(r.right, w); ++x)
      out.push_back(std::int32_t(x + y * w));
}

void sort_unique(std::vector<std::int32_t>& cells)
{
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
}

// Both lists must be sorted, as set_difference demands; the result is sorted as well.
std::vector<std::int32_t> without(const std::vector<std::int32_t>& from, const std::vector<std::int32_t>& taken)
{
  std::vector<std::int32_t> out;
  out.reserve(from.size());
  std::set_difference(from.begin(), from.end(), taken.begin(), taken.end(), std::back_inserter(out));
  return out;
}

h_rect_t<int> widened(const h_rect_t<int>& r, std::int32_t m)
{
  return {r.left - m, r.top - m, r.right + m, r.bottom + m};
}

// Fisher-Yates with uniform index draws from the stream.
void shuffle_ints(std::vector<std::int32_t>::iterator first, std::vector<std::int32_t>::iterator last,
                  Xorshift::xorshift_t<64>& stream)
{
  // A range of n cells takes n - 1 draws; an empty or single-cell range takes none.
  for (auto n = std::uint32_t(last - first); n > 1; --n) {
    const std::int32_t j = Xorshift::uniform_int_draw32(Xorshift::draw64_t{stream}, 0, std::int32_t(n - 1));
    std::iter_swap(first + (n - 1), first + j);
  }
}

// The cast makes -1 as unset as 8, so 0 to 7 are the set directions.
bool direction_unset(std::int32_t dir) { return std::uint32_t(dir) >= 8; }

bool position_set(horizontal_t<int> pos) { return pos.x != INT_MIN && pos.y != INT_MIN; }

}  // namespace

std::vector<std::int32_t> population_t::placement_cells(const placement_filter_t& filter)
{
  const std::int32_t margin = filter.margin;
  const bool exclude_player_room = filter.exclude_player_room;
  const bool corridors_only = filter.corridors_only;
  const bool rooms_only = filter.rooms_only;
  const std::optional<h_rect_t<int>>& excluded = filter.excluded;
  const stratum::implement_t* floor = strata.floor();
  if (!floor || floor->width() == 0) return {};
  const std::shared_ptr<unit_t> player = registry.player_unit();
  const auto w = std::int32_t(floor->width());
  const auto h = std::int32_t(floor->height());
  const int rooms = int(floor->room_count());

  std::vector<std::int32_t> candidates;
  if (rooms_only) {
    for (int room = 0; room < rooms; ++room) append_rect_cells(*floor, floor->room_rect(room), candidates);
    // A single room's rectangle is the whole grid: its walls would count
    // toward the cells a margin must leave, and none can take an object.
    std::erase_if(candidates, [&](std::int32_t cell) { return !floor->tile_at({cell % w, cell / w}).open; });
  } else {
    for (std::int32_t y = 0; y < h; ++y)
      for (std::int32_t x = 0; x < w; ++x) {
        const ROGUE::RogueTip& tile = floor->tile_at({x, y});
        if (!tile.open) continue;
        if (corridors_only && (tile.kind == ROGUE::kind_solid || tile.room >= 1)) continue;
        candidates.push_back(x + y * w);
      }
  }
  sort_unique(candidates);

  std::vector<std::int32_t> excluded_cells;
  if (excluded) append_rect_cells(*floor, *excluded, excluded_cells);
  // On a floor with one room the exclusion is skipped, since it would leave no room cells. With no
  // player, or one outside every room, room 0 is excluded instead.
  if (exclude_player_room && rooms > 1) {
    const int room = player ? room_at(*floor, player->cell) : -1;
    append_rect_cells(*floor, floor->room_rect(room < 0 ? 0 : room), excluded_cells);
  }
  for (int room = 0; room < rooms; ++room)
    for (const stratum::grid_no doorway : floor->room_doorways(room)) {
      const horizontal_t<int> p = point_of(*floor, std::int32_t(doorway));
      // A doorway blocks itself and its eight neighbours: one at (10, 4) takes x 9 to 11 and y 3
      // to 5.
      append_rect_cells(*floor, {p.x - 1, p.y - 1, p.x + 2, p.y + 2}, excluded_cells);
    }
  sort_unique(excluded_cells);

  std::vector<std::int32_t> cells = without(candidates, excluded_cells);
  if (cells.size() < least_candidates) return {};

  if (margin != 0 && player) {
    bool kept = false;
    // The margin shrinks until ten cells remain: if 3 leaves six and 2 leaves twelve, 2 is used.
    // Even 0 keeps the player's own footprint clear, and if that leaves too few the result is
    // empty.
    for (std::int32_t m = margin; m >= 0; --m) {
      std::vector<std::int32_t> near;
      append_rect_cells(*floor, widened(player->footprint(), m), near);
      sort_unique(near);
      std::vector<std::int32_t> away = without(cells, near);
      if (away.size() >= least_candidates) {
        cells = std::move(away);
        kept = true;
        break;
      }
    }
    if (!kept) return {};
  }

  std::vector<std::int32_t> under_units;
  for (const auto& [id, unit] : registry.units())
    if (unit) append_rect_cells(*floor, unit->footprint(), under_units);
  sort_unique(under_units);
  // From here on the cells are no longer sorted, so set operations on them must come earlier.
  const auto occupied = std::partition(cells.begin(), cells.end(), [&](std::int32_t cell) {
    return std::binary_search(under_units.begin(), under_units.end(), cell);
  });
  // Shuffling uses a copy while the shared stream moves one step, so later draws do not depend on
  // how many cells there were.
  Xorshift::xorshift_t<64> copy = streams.rlocate;
  streams.rlocate.step();
  // The two parts are shuffled apart, which keeps occupied cells in front and so last in turn.
  shuffle_ints(cells.begin(), occupied, copy);
  shuffle_ints(occupied, cells.end(), copy);
  return cells;
}

bool population_t::pick_place(const info::unitinf_t& record, horizontal_t<int>& pos, std::int32_t& dir,
                              const std::vector<std::int32_t>& candidates, double balance_chance,
                              const placement_test_t& placement_free)
{
  if (direction_unset(dir)) dir = Xorshift::uniform_int_draw32(Xorshift::draw64_t{streams.rlocate}, 0, 7);
  // A given position is accepted without asking placement_free, but an unset direction has been
  // drawn by then.
  if (position_set(pos)) return true;
  const stratum::implement_t* floor = strata.floor();
  if (!floor || floor->width() == 0) return false;
  const std::size_t rooms = floor->room_count();

  // With fewer than three rooms the chance is not drawn at all, so streams.reloc does not move.
  if (rooms >= 3 && Xorshift::chance(balance_chance, streams.reloc)) {
    std::vector<std::int32_t> counts(rooms, 0);
    const auto count_at = [&](horizontal_t<int> p) {
      if (const int room = room_at(*floor, p); room >= 0) ++counts[std::size_t(room)];
    };
    // Type 1 counts units and types 3 to 12 count floor objects. For other types the counts stay
    // 0, so all rooms tie and only cells outside rooms are skipped.
    if (record.type == 1) {
      for (const auto& [id, unit] : registry.units())
        if (unit) count_at(unit->cell);
    } else if (record.type >= 3 && record.type <= 12) {
      for (const auto& [cell, lower] : registry.lowers()) count_at(point_of(*floor, cell));
    }
    // Counts of 2, 0 and 1 leave only the second room open to this pass. If no cell there passes
    // the test, the loop below tries the whole list.
    const std::int32_t fewest = *std::min_element(counts.begin(), counts.end());
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
      const horizontal_t<int> p = point_of(*floor, *it);
      const int room = room_at(*floor, p);
      if (room < 0 || counts[std::size_t(room)] > fewest) continue;
      if (placement_free(record, p)) {
        pos = p;
        return true;
      }
    }
  }
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    const horizontal_t<int> p = point_of(*floor, *it);
    if (placement_free(record, p)) {
      pos = p;
      return true;
    }
  }
  return false;
}

bool population_t::find_place(const info::unitinf_t& record, horizontal_t<int>& pos, std::int32_t& dir,
                              std::int32_t margin, bool exclude_player_room, double balance_chance,
                              const placement_test_t& placement_free)
{
  if (direction_unset(dir)) {
    // Bit 0 of the drawn word gives 3 or 5. Setting the direction here also keeps pick_place from
    // drawing one.
    if (record.flags73 & 1) {
      streams.rlocate.step();
      dir = 3 + 2 * std::int32_t(streams.rlocate.words[0] & 1);
    } else {
      dir = Xorshift::uniform_int_draw32(Xorshift::draw64_t{streams.rlocate}, 0, 7);
    }
  }
  // Returning before the candidates are gathered saves the work and the stream step of
  // placement_cells.
  if (position_set(pos)) return true;
  const std::vector<std::int32_t> candidates =
      placement_cells({.margin = margin, .exclude_player_room = exclude_player_room, .rooms_only = true});
  return pick_place(record, pos, dir, candidates, balance_chance, placement_free);
}

}  // namespace tobiro::battle
