/*
 * Lays the initial items of a loaded floor. A count is drawn for each category and the counts are
 * cut until they fit the floor's total; then come the chance-based special items, the periodic
 * items and last the weighted draws per category. All of them go through one placing step that
 * finds a cell, rolls the item's properties and adds it. The work is spread over three streams,
 * ritem, rtrap and rolls, so the order of the steps is part of the result.
 */
#include <algorithm>
#include <array>

#include "battle/system/battle_system.h"
#include "battle/system/floor_draws.h"
#include "battle/system/placement_test.h"
#include "game_data/drop_tables.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/item_rolls.h"
#include "game_data/store/random_draws.h"
#include "game_data/store/drop_streaks.h"

namespace tobiro::battle {

namespace {

constexpr std::size_t categories = 14;  // 0 the total, then categories 1 to 13
using counts_t = std::array<std::int32_t, categories>;

// Starts at 1 because entry 0 is the limit the sum is compared with.
std::int32_t category_sum(const counts_t& c)
{
  std::int32_t sum = 0;
  for (std::size_t k = 1; k < categories; ++k) sum += c[k];
  return sum;
}

// The result indexes the difficulty's two item chance arrays, so it has to stay within their
// length.
std::size_t serial_case(const info::floorinf_t& record)
{
  const std::int32_t level = info::dungeon_level_of_serial(record.serial);
  return std::size_t(level);
}

// The first floors of a plain dungeon cut the equipment categories last:
// categories 1 to 5 and 7 stand in the list once, the others two or three
// times. A pass that lowers nothing ends the cutting.
void cut_first_floor_counts(counts_t& c, Xorshift::xorshift_t<64>& rtrap)
{
  while (c[0] < category_sum(c)) {
    std::vector<std::size_t> list;
    for (std::size_t k = 1; k < categories; ++k) {
      if (c[k] <= 0) continue;
      const bool once = k <= 5 || k == 7;
      // Copies in the list are chances to be cut. With one item each in categories 1 and 6 and a
      // total of 1, the list is 1, 6, 6, and category 6 loses its item two times in three.
      list.insert(list.end(), once ? 1 : (c[k] > 1 ? 3 : 2), k);
    }
    bool lowered = false;
    // Stopping at one entry spares the last one in each pass. If a single category from the once
    // group is left, its list has one entry, nothing is lowered and the sum may stay above the
    // total.
    while (list.size() > 1 && c[0] < category_sum(c)) {
      const std::size_t at = rtrap() % list.size();
      const std::size_t k = list[at];
      --c[k];
      lowered = true;
      // All copies must go once a count reaches zero: a count of 2 has three copies, and the third
      // would take it to -1.
      if (c[k] == 0)
        std::erase(list, k);
      else
        list.erase(list.begin() + std::ptrdiff_t(at));
    }
    if (!lowered) return;
  }
}

void cut_counts(counts_t& c, Xorshift::xorshift_t<64>& rtrap)
{
  // The shuffle runs on a copy made once, so rtrap itself advances by just one draw per item cut:
  // counts of 5 against a total of 3 cost it two draws.
  Xorshift::xorshift_t<64> shuffler = rtrap;
  for (;;) {
    std::vector<std::size_t> list;
    for (std::size_t k = 1; k < categories; ++k)
      if (c[k] > 0) list.insert(list.end(), c[k] > 1 ? 3 : 2, k);
    // The test for an empty list also guards the remainder below against division by zero.
    if (category_sum(c) <= c[0] || list.empty()) return;
    for (std::size_t i = 1; i < list.size(); ++i) std::swap(list[i], list[uniform_index(shuffler, std::uint32_t(i))]);
    --c[list[rtrap() % list.size()]];
  }
}

}  // namespace

// Returns true if at least one item was laid. The largest fill takes the greater end of each
// range, skips the cutting and lays candidates without drawing among them.
bool population_t::add_initial_items(bool largest)
{
  const info::floorinf_t* leveled = strata.leveled_floor_info();
  if (!leveled) return false;
  counts_t c{};
  for (std::size_t k = 0; k + 1 < categories; ++k) {
    const std::int32_t low = leveled->item_counts[k][0], high = leveled->item_counts[k][1];
    const std::int32_t n = largest || low >= high
                               ? (largest ? std::max(low, high) : low)
                               : Xorshift::uniform_int_draw32(Xorshift::draw64_t{streams.ritem}, low, high);
    c[k] = std::max(n, 0);
  }
  c[13] = 0;
  // A total of zero ends the normal fill before the special and periodic items as well.
  if (!largest && c[0] < 1) return false;
  if (!largest) {
    const std::uint32_t number = strata.floor_state().word & 0xFFFF;
    if (number >= 1 && number <= 3 && strata.floor_state().kind() == 0)
      cut_first_floor_counts(c, streams.rtrap);
    else
      cut_counts(c, streams.rtrap);
  }

  std::vector<std::int32_t> cells = placement_cells({.margin = 1, .rooms_only = true});
  const placement_test_t test = placement_test(hub);
  const std::int32_t d = hub.difficulty() ? hub.difficulty()->level : 0;
  bool placed = false;
  const auto place_item = [&](const info::unitinf_t& record) {
    horizontal_t<int> pos = no_position;
    std::int32_t dir = 4;
    // A record without a place leaves before the item is rolled, so it costs streams.rolls nothing
    // here.
    if (!pick_place(record, pos, dir, cells, 0.0, test)) return;
    data::item_t item(&record, 0);
    // Types 6, 10 and 11 carry a stack count and get only the identified roll; the others roll
    // their attributes from the levelled floor record.
    const bool counted = record.type == 6 || record.type == 10 || record.type == 11;
    if (counted) item.set_count(record.initial_stack);
    if (counted || !leveled)
      data::roll_identified(item, streams.rolls, 0, 0);
    else
      data::roll_attributes(item, *leveled, streams.rolls, d, 0, 0);
    if (add_item(record, pos, 0, item)) placed = true;
  };

  const std::size_t terrain = serial_case(*leveled);
  const auto special = [&](float p, std::span<const std::int32_t> table, std::size_t stream) {
    // A chance of zero, below zero or NaN stops before the streak is consulted. The last argument
    // keeps the two special tables on separate streaks.
    if (!(p > 0.0f) || !data::drop_streak_chance(p, stream)) return;
    const std::uint32_t index = Xorshift::rng_below_32(Xorshift::draw64_t{streams.ritem}, std::uint32_t(table.size()));
    if (const info::unitinf_t* record = data::find_unitinf(table[index])) place_item(*record);
  };
  if (hub.difficulty()) {
    special(hub.difficulty()->item_chance140[terrain], special_items_first, 0);
    special(hub.difficulty()->item_chance156[terrain], special_items_second, 1);
  }
  const std::int32_t level = strata.floor_state().level;
  // Periodic items are laid on top of the category counts and do not lower them.
  for (const std::int32_t id : data::periodic_item_ids(level, d))
    if (const info::unitinf_t* record = data::find_unitinf(id)) place_item(*record);

  const data::weighted_ids_t candidates = data::drop_candidates(level, d);
  if (candidates.entries.empty()) return placed;
  if (largest) {
    // Each candidate is laid once if its category has a count above zero, whatever its weight or
    // the size of that count.
    for (const data::weighted_id_t& e : candidates.entries)
      if (const info::unitinf_t* record = data::find_unitinf(e.id))
        if (c[std::size_t(data::item_category(*record))] > 0) place_item(*record);
    return placed;
  }
  struct item_entry_t {
    double weight;
    const info::unitinf_t* record;
  };
  // One table and total per category, so weights compete only within their category and the counts
  // alone set the mix between categories.
  std::array<std::vector<item_entry_t>, categories> tables;
  std::array<double, categories> totals{};
  for (const data::weighted_id_t& e : candidates.entries)
    if (const info::unitinf_t* record = data::find_unitinf(e.id)) {
      const auto k = std::size_t(data::item_category(*record));
      tables[k].push_back({e.weight, record});
      totals[k] += e.weight;
    }
  for (std::size_t k = 1; k < categories; ++k)
    for (std::int32_t i = 0; i < c[k] && !tables[k].empty(); ++i)
      place_item(*tables[k][weighted_index(tables[k], totals[k], streams.ritem)].record);
  return placed;
}

}  // namespace tobiro::battle
