// The draws the summons, calls and bombs share: a weighted pick and the
// shuffle of candidate lists, on the dungeon's 32-bit streams or a unit's
// 64-bit AI generator.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "battle/logic/actions/action_streams.h"
#include "game_data/store/random_draws.h"
#include "game_data/weighted_list.h"

namespace tobiro::battle::logic {

// The entry that a uniform number in [0, total) falls on: the first whose
// weight is not below what is left, else the last; 0 for an empty list.
std::int32_t pick_weighted(const data::weighted_ids_t& list, double canonical);

inline std::int32_t uniform_below(action_stream_t& stream, std::int32_t high)
{
  return draw_uniform_int(stream, 0, high);
}
inline std::int32_t uniform_below(Xorshift::xorshift_t<64>& g, std::int32_t high)
{
  return high <= 0 ? 0 : Xorshift::uniform_int_draw32(Xorshift::draw64_t{g}, 0, high);
}

// Fisher-Yates from the second element: element i swaps with a uniform j
// in [0, i] when they differ.
template <class Items, class Stream>
void shuffle_with(Items& items, Stream& stream)
{
  for (std::size_t i = 1; i < items.size(); ++i) {
    const auto j = static_cast<std::size_t>(uniform_below(stream, static_cast<std::int32_t>(i)));
    if (j != i) std::swap(items[i], items[j]);
  }
}

}  // namespace tobiro::battle::logic
