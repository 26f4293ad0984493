// The random holder of one skill use and the 64-bit bounded draw it is
// seeded with.
#pragma once

#include <cstdint>

#include "game_data/store/xorshift.h"

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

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
  // as a copy of the unit's active stream advanced by 4 steps.
  static battle_rng_t for_skill(std::int32_t skill_id, unit::unit_t& user);

  std::int32_t skill_id = 0;
  Xorshift::xorshift_t<64> state;
};

// Uniform in [lo, hi] from pairs of outputs (first in the low word).
std::uint64_t uniform_u64_draw(Xorshift::xorshift_t<64>& engine, std::uint64_t lo, std::uint64_t hi);

}  // namespace tobiro::battle::logic
