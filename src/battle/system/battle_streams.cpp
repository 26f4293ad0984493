/*
 * Turns the floor seed into the battle's separate streams, each from its own fixed pair of
 * numbers, and packs four of them into plain 64-bit values for the backup and back again. The seed
 * is the struct's first member, so it is set before the other initialisers read it.
 */
#include "battle/system/battle_streams.h"

namespace tobiro::battle {

battle_streams_t::battle_streams_t(const floor_seed_t& seed)
    : seeds(seed),
      rlocate(seeded_xorshift64(seeds, 0, 3)),
      rtrap(seeded_xorshift64(seeds, 30, 13)),
      reloc(seeded_xorshift64(seeds, 16, 11)),
      ritem(seeded_xorshift64(seeds, 2, 5)),
      rbomb(seeded_xorshift64(seeds, 22, 17))
{
  rolls.append_stream = seeded_xorshift64(seeds, 16, 7);
  rolls.attribute_stream = seeded_xorshift64(seeds, 16, 11);
  rolls.curse_stream = seeded_xorshift64(seeds, 16, 13);
  // This state is split in two: a high word of 1 and a low word of 2 go out as 0x100000002.
  const Xorshift::xorshift_t<64> racqs3 = seeded_xorshift64(seeds, 16, 17);
  racqs3_high = racqs3.words[1];
  rolls.appraisal_stream.state = racqs3.words[0];
}

std::array<std::uint64_t, 4> battle_streams_t::racqs_values() const
{
  return {rolls.append_stream.value(), rolls.attribute_stream.value(), rolls.curse_stream.value(),
          std::uint64_t{racqs3_high} << 32 | rolls.appraisal_stream.state};
}

void battle_streams_t::set_racqs_value(std::size_t index, std::uint64_t value)
{
  // An index of 3 or more sets the split value.
  switch (index) {
    case 0:
      rolls.append_stream.set(value);
      break;
    case 1:
      rolls.attribute_stream.set(value);
      break;
    case 2:
      rolls.curse_stream.set(value);
      break;
    default:
      racqs3_high = std::uint32_t(value >> 32);
      rolls.appraisal_stream.state = std::uint32_t(value);
      break;
  }
}

}  // namespace tobiro::battle
