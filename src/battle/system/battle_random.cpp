/*
 * Turns the dungeon position kept in the game data into repeatable random streams.
 * floor_seed_from_game_data() reads the table entries and floor_seed() mixes them into four words,
 * which then seed 64-bit streams or an enemy's own words. It is all arithmetic on the inputs, so
 * equal inputs give equal seeds.
 */
#include "battle/system/battle_random.h"

#include <bit>
#include <utility>

#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle {

void xorshift128_discard(floor_seed_t& s, std::uint64_t count)
{
  for (; count != 0; --count) {
    const std::uint32_t t = s[0] ^ (s[0] << 11);
    const std::uint32_t w = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    s = {s[1], s[2], s[3], w};
  }
}

floor_seed_t floor_seed(floor_seed_t s, std::int32_t state_word, bool has_floor_id, std::int32_t floor_id)
{
  const std::uint32_t v = std::uint32_t(state_word) >> 16;
  std::uint32_t n = 0;
  if (has_floor_id) {
    // With state word 0x00050000 and floor id 9, v is 5 and n is ((5 ^ 9) & 31) + 3 = 15; 9 % 7 =
    // 2 then swaps words 0 and 2, and 15 more steps follow below.
    n = ((v ^ std::uint32_t(floor_id)) & 31) + 3;
    xorshift128_discard(s, n);
    static constexpr std::pair<int, int> swaps[7] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    const std::int32_t r = floor_id % 7;
    if (r > 0) std::swap(s[std::size_t(swaps[r].first)], s[std::size_t(swaps[r].second)]);
  } else {
    n = (v & 31) + 3;
    xorshift128_discard(s, n);
  }
  xorshift128_discard(s, n);
  // Xorshift cannot leave an all-zero state and would give zeros forever.
  if ((s[0] | s[1] | s[2] | s[3]) == 0) s = {123456789u, 362436069u, 521288629u, 0u};
  return s;
}

floor_seed_t floor_seed_from_game_data()
{
  const std::vector<std::int32_t>& table = data::integer_section_get();
  floor_seed_t words{};
  for (std::uint32_t i = 0; i < 4; ++i) words[i] = std::uint32_t(data::get_integer_value(data::run_seeds_entry + i));
  return floor_seed(words, data::get_integer_value(data::floor_state_entry), table.size() > data::floor_id_entry,
                    data::get_integer_value(data::floor_id_entry));
}

Xorshift::xorshift_t<64> seeded_xorshift64(const floor_seed_t& seeds, std::uint32_t selector, std::uint32_t discard)
{
  Xorshift::xorshift_t<64> stream;
  stream.words[0] = 0xCBBF7A44u;
  stream.words[1] = std::rotl(seeds[selector % 4], int(selector % 32));
  stream.discard(discard);
  return stream;
}

floor_seed_t enemy_seed_words(const floor_seed_t& seeds, std::int32_t x_in, std::int32_t y_in)
{
  // Unsigned, so a negative coordinate wraps and % 32 stays within 0 to 31.
  const auto x = std::uint32_t(x_in), y = std::uint32_t(y_in);
  return {std::rotl(seeds[0], int((x ^ y) % 32)), std::rotl(seeds[1], int(x % 32)), std::rotl(seeds[2], int(y % 32)),
          std::rotl(seeds[3], int((x + y) % 32))};
}

}  // namespace tobiro::battle
