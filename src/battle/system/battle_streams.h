// The battle's seeded streams in one record: the floor seed and the 64-bit
// streams made from it, each drawn only for what its name says. The backup
// writes and reads every one of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "battle/system/battle_random.h"
#include "game_data/store/item_rolls.h"

namespace tobiro::battle {

struct battle_streams_t {
  // Every stream made from the seed.
  explicit battle_streams_t(const floor_seed_t& seed);

  // racqs 0 to 3 as the backup writes them, and one of them set again.
  std::array<std::uint64_t, 4> racqs_values() const;
  void set_racqs_value(std::size_t index, std::uint64_t value);

  floor_seed_t seeds{};
  // The placement of units.
  Xorshift::xorshift_t<64> rlocate;
  // The initial population: enemies, stops, traps and items.
  Xorshift::xorshift_t<64> rtrap;
  // The room-balancing chance of placement picks.
  Xorshift::xorshift_t<64> reloc;
  // Item choices.
  Xorshift::xorshift_t<64> ritem;
  // racqs 0 to 2 are the item rolls' streams; racqs 3 keeps its high word
  // here and its low word is the appraisal stream.
  data::item_roll_streams_t rolls;
  std::uint32_t racqs3_high = 0;
  // A further stream of the battle rules.
  Xorshift::xorshift_t<64> rbomb;
};

}  // namespace tobiro::battle
