#include "battle/system/saved_unit_cells.h"

#include <algorithm>

#include "battle/system/saved_values.h"
#include "battle/system/unit_seam.h"
#include "dungeon/grid.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle {

namespace {

// Units that may share a cell with one of each other kind.
enum class stand_kind_t : std::uint64_t { blocking, passable, bogey };
constexpr std::uint64_t stand_kinds = 3;

stand_kind_t stand_kind_of(const tdx_value_t& group, const info::unitinf_t& record)
{
  if (unit_class_of_type_word(std::uint32_t(saved_member_or(group, "type", 0))) == unit_type_bogey)
    return stand_kind_t::bogey;
  return (record.flags70 & 0x02) != 0 ? stand_kind_t::passable : stand_kind_t::blocking;
}

// The cells of the unit in their claim form, all on the floor; none for a
// unit that is not.
template <class Cell>
bool for_each_cell(const tdx_value_t& group, const info::unitinf_t& record, Cell&& cell)
{
  const std::int64_t w = stratum::current_floor_width(), h = stratum::current_floor_height();
  const std::int64_t x = saved_member_or(group, "x", 0), y = saved_member_or(group, "z", 0);
  // A unit of no size still stands on its cell.
  const std::int64_t size = std::max<std::int64_t>(record.class_code, 1);
  if (x < 0 || y < 0 || x + size > w || y + size > h) return true;
  const auto kind = std::uint64_t(stand_kind_of(group, record));
  for (std::int64_t cy = y; cy < y + size; ++cy)
    for (std::int64_t cx = x; cx < x + size; ++cx)
      if (!cell(std::uint64_t(cx + cy * w) * stand_kinds + kind)) return false;
  return true;
}

}  // namespace

bool saved_unit_cells_t::free_for(const tdx_value_t& group, const info::unitinf_t& record) const
{
  return for_each_cell(group, record, [&](std::uint64_t claim) { return !taken_.contains(claim); });
}

void saved_unit_cells_t::take(const tdx_value_t& group, const info::unitinf_t& record)
{
  for_each_cell(group, record, [&](std::uint64_t claim) {
    taken_.insert(claim);
    return true;
  });
}

}  // namespace tobiro::battle
