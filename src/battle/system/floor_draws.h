// Draws and cell bookkeeping that the floor's fills and rewards share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "dungeon/grid.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle {

// The special items a floor may hold beside its tables, and the few a
// treasure may add.
inline constexpr std::int32_t special_items_first[] = {0x06300001, 0x06300002, 0x06300003, 0x06300004,
                                                       0x06300005, 0x06300006, 0x06300007, 0x06300008};
inline constexpr std::int32_t special_items_second[] = {0x0620000A, 0x0620000B};

// The first entry whose weight is not smaller than what is left of a
// uniform draw times the total; the last when the draw runs past them all.
// The total is the caller's, so entries taken out since keep their share.
template <class Entry>
std::size_t weighted_index(const std::vector<Entry>& entries, double total, Xorshift::xorshift_t<64>& stream)
{
  double x = Xorshift::xorshift64_canonical(stream) * total;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].weight >= x) return i;
    x -= entries[i].weight;
  }
  return entries.size() - 1;
}

// Takes a cell out of a candidate list, looking from the back where the
// picks come from.
inline void remove_cell(std::vector<std::int32_t>& cells, horizontal_t<int> cell)
{
  const auto it = std::find(cells.rbegin(), cells.rend(), std::int32_t(grid_no_of(cell)));
  if (it != cells.rend()) cells.erase(std::next(it).base());
}

}  // namespace tobiro::battle
