// The battle's random draws over the small xorshift generators: the
// per-use holder of a skill use, weighted picks, shuffles and the 64-bit
// bounded draw. Bounded 32-bit draws are Xorshift::uniform_int_draw32.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "game_data/store/random_draws.h"
#include "game_data/weighted_list.h"

namespace tobiro::battle::logic {
class log_t;
}

namespace tobiro::battle::turn {

// One skill use's generator. Ordinary skills all start from the same fixed
// seed so a use replays; id 0 holds a zero state that draws only zeros.
struct battle_rng_t {
  static constexpr std::uint64_t fixed_seed = 0x9E3779B97F4A7C15ull;
  static constexpr std::int32_t drawn_skill_a = 0x220000F6;
  static constexpr std::int32_t drawn_skill_b = 0x220000F7;

  battle_rng_t() = default;
  explicit battle_rng_t(std::int32_t skill_id);

  // The skill engine's set-up: the two drawn skills take a fresh non-zero
  // state from the unit's action generator, which is made on first need
  // as a copy of the unit's own stream advanced by 4 steps.
  static battle_rng_t for_skill(std::int32_t skill_id, logic::log_t& log, const Xorshift::xorshift_t<64>& own_stream);

  std::int32_t skill_id = 0;
  Xorshift::xorshift_t<64> state;
};

// Uniform in [lo, hi] from pairs of outputs (first in the low word).
std::uint64_t uniform_u64_draw(Xorshift::xorshift_t<64>& engine, std::uint64_t lo, std::uint64_t hi);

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
