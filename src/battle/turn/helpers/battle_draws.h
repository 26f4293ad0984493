// The battle's random draws over the small xorshift generators: weighted
// picks and shuffles. Bounded 32-bit draws are Xorshift::uniform_int_draw32;
// the per-use holder and the 64-bit bounded draw are in logic/battle_rng.h.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "game_data/store/random_draws.h"
#include "game_data/weighted_list.h"

namespace tobiro::battle::turn {

// The first entry whose weight covers what is left of a uniform draw
// times the total; the last when rounding exhausts them; null for an empty
// list, which draws nothing.
using weighted_list = data::weighted_ids_t;
const data::weighted_id_t* weighted_pick(Xorshift::xorshift_t<32>& engine, const weighted_list& list);
const data::weighted_id_t* weighted_pick_summed(Xorshift::xorshift_t<32>& engine,
                                                std::span<const data::weighted_id_t> entries);
const data::weighted_id_t* weighted_pick_rng32(Xorshift::xorshift_t<64>& engine, const weighted_list& list);
const data::weighted_id_t* weighted_pick_total(Xorshift::xorshift_t<32>& engine,
                                               std::span<const data::weighted_id_t> entries, double total);

// Forward Fisher-Yates: element i swaps with a uniform j in [0, i].
void shuffle_ints(Xorshift::xorshift_t<64>& engine, std::span<std::int32_t> values);
template <class Record>
void shuffle_records(Xorshift::xorshift_t<32>& engine, std::span<Record> records)
{
  for (std::size_t i = 1; i < records.size(); ++i) {
    const std::uint32_t j = Xorshift::rng_below_32(Xorshift::draw32_t{engine}, static_cast<std::uint32_t>(i + 1));
    if (j != i) std::swap(records[i], records[j]);
  }
}

}  // namespace tobiro::battle::turn
