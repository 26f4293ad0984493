// The dungeon section's reset seeds its streams from the store's integer
// table, so it lives above the store rather than beside the section.
#include "game_data/store/dungeon_section.h"
#include "game_data/store/value_tables.h"

namespace tobiro::data {

void dungeon_codec::reset(value_type& v)
{
  v = dungeon_t{};
  v.appraisal.name("dungeon appraisal");
  xorshift128_state_t words{static_cast<std::uint32_t>(get_integer_value(run_seeds_entry)),
                            static_cast<std::uint32_t>(get_integer_value(run_seeds_entry + 1)),
                            static_cast<std::uint32_t>(get_integer_value(run_seeds_entry + 2)),
                            static_cast<std::uint32_t>(get_integer_value(run_seeds_entry + 3))};
  for (dungeon_stream_t& s : v.streams) s.state = Xorshift::xorshift128_derive_word(words);
}

}  // namespace tobiro::data
