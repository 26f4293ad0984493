// The battle's seeded random state: the floor seed taken from the dungeon
// position, and the 64-bit streams made from it.
#pragma once

#include <array>
#include <cstdint>

#include "game_data/store/xorshift.h"

namespace tobiro::battle {

using floor_seed_t = std::array<std::uint32_t, 4>;

// Advances a four-word xorshift128 state by `count` steps.
void xorshift128_discard(floor_seed_t& state, std::uint64_t count);

// The floor seed from integer entries 8 to 11 (`words`), the state word
// (entry 6) and, when the table has one, the floor id (entry 7). An
// all-zero result becomes the generator's classic start state.
floor_seed_t floor_seed(floor_seed_t words, std::int32_t state_word, bool has_floor_id, std::int32_t floor_id);
// The same read from the game data's integer table.
floor_seed_t floor_seed_from_game_data();

// A stream of the battle: low word 0xCBBF7A44, high word the seed word
// `selector` mod 4 rotated left by `selector` mod 32, then `discard` steps.
Xorshift::xorshift_t<64> seeded_xorshift64(const floor_seed_t& seeds, std::uint32_t selector, std::uint32_t discard);

// The seed words of an enemy made on the cell (x, y): the floor seed's
// words turned left by x XOR y, x, y and x + y.
floor_seed_t enemy_seed_words(const floor_seed_t& seeds, std::int32_t x, std::int32_t y);

}  // namespace tobiro::battle
