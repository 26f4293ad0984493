// Fixed-width little-endian records of the floor, difficulty, shop, exchange
// and maze tables, used in place inside the loaded table files.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tobiro::info {

static_assert(std::endian::native == std::endian::little, "table records are read in place as little-endian data");

// One dungeon floor ("btFloorDorvani").
struct floorinf_t {
  std::int32_t id;
  std::int32_t floor_level;
  std::int32_t serial;  // 0x25000000..0x25FFFFFF, shared by one dungeon's floors
  std::uint16_t floor_no;
  std::uint8_t role;                  // 3: the boss floor of its serial
  std::uint8_t state_bits;            // the high byte of the floor state word
  std::int32_t generation_word;       // a non-zero upper half selects the other builder
  char terrain_name[16];              // not necessarily NUL-terminated
  std::int16_t weapon_levels[2];      // low, high
  std::int16_t protection_levels[2];  // low, high
  // Signed {low, high} count ranges: the initial items in total, then per
  // item category 1 to 12; the traps; the stops of the room pass and of the
  // corridor pass.
  std::int8_t item_counts[13][2];
  std::int8_t trap_counts[2];
  std::int8_t room_stop_counts[2];
  std::int8_t corridor_stop_counts[2];
  // Percent chances of a common enemy's youkon or youriki drop: the plain
  // one and the alternative.
  float spirit_chances[2];
  // Youkon amounts of a common enemy and of a boss.
  std::int8_t youkon_amounts[2];
  std::uint8_t battle_byte86;  // the initial enemy count range {low, high}, signed
  std::uint8_t battle_byte87;
  std::uint16_t turn_word88;
  std::uint8_t reserved90[2];
  float weights[16];  // weights 1..16
  // The low byte of the floor's flag word: bits 0 and 1 the weight fix-up
  // (bit 1 picks cap B), bit 2 no floor event.
  std::uint8_t flags;
  std::uint8_t flags_high[3];  // the rest of the flag word

  std::int32_t key() const { return id; }

  // The terrain name, read within its 16 bytes whether or not it ends in NUL.
  std::string_view terrain() const
  {
    std::size_t n = 0;
    while (n < sizeof(terrain_name) && terrain_name[n] != '\0') ++n;
    return {terrain_name, n};
  }
  // The flag word, its low byte first.
  std::uint32_t flag_word() const
  {
    return flags | std::uint32_t(flags_high[0]) << 8 | std::uint32_t(flags_high[1]) << 16 |
           std::uint32_t(flags_high[2]) << 24;
  }
  // The upper half of the generation word.
  std::uint16_t generation_high() const
  {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(generation_word) >> 16);
  }
};
static_assert(sizeof(floorinf_t) == 160);
static_assert(offsetof(floorinf_t, floor_level) == 4);
static_assert(offsetof(floorinf_t, serial) == 8);
static_assert(offsetof(floorinf_t, floor_no) == 12);
static_assert(offsetof(floorinf_t, role) == 14);
static_assert(offsetof(floorinf_t, generation_word) == 16);
static_assert(offsetof(floorinf_t, terrain_name) == 20);
static_assert(offsetof(floorinf_t, weapon_levels) == 36);
static_assert(offsetof(floorinf_t, protection_levels) == 40);
static_assert(offsetof(floorinf_t, item_counts) == 44);
static_assert(offsetof(floorinf_t, trap_counts) == 70);
static_assert(offsetof(floorinf_t, room_stop_counts) == 72);
static_assert(offsetof(floorinf_t, corridor_stop_counts) == 74);
static_assert(offsetof(floorinf_t, spirit_chances) == 76);
static_assert(offsetof(floorinf_t, youkon_amounts) == 84);
static_assert(offsetof(floorinf_t, battle_byte86) == 86);
static_assert(offsetof(floorinf_t, turn_word88) == 88);
static_assert(offsetof(floorinf_t, weights) == 92);
static_assert(offsetof(floorinf_t, flags) == 156);

inline constexpr std::uint8_t floor_role_boss = 3;
inline constexpr std::int32_t floor_serial_first = 0x25000000;
inline constexpr std::int32_t floor_serial_last = 0x25FFFFFF;

// The serials of the three maze dungeons, by rank.
inline constexpr std::int32_t maze_rank1_serial = 0x25100008;
inline constexpr std::int32_t maze_rank2_serial = 0x25100009;
inline constexpr std::int32_t maze_rank3_serial = 0x2510000A;

// The dungeon level a floor serial stands for: 1, 2 and 3 for the three
// special serials, 0 for every other floor.
constexpr std::int32_t dungeon_level_of_serial(std::int32_t serial)
{
  switch (serial) {
    case maze_rank1_serial:
      return 1;
    case maze_rank2_serial:
      return 2;
    case maze_rank3_serial:
      return 3;
    default:
      return 0;
  }
}

struct difficulty_step_t {
  std::int16_t threshold;  // 0 ends the list
  std::int16_t value;
};
static_assert(sizeof(difficulty_step_t) == 4);

struct difficulty_placement_step_t {
  std::int16_t threshold;  // 0 ends the list
  std::int8_t per_level[4];
};
static_assert(sizeof(difficulty_placement_step_t) == 6);

// One difficulty setting ("btDifficulty"), keyed by the signed level. The
// per-level fields hold one value per dungeon level 0..3.
struct difficultyinf_t {
  std::int32_t level;
  // The battle's rules: bit 0 the whole map is known from the start and
  // cannot be forgotten, bit 1 MP costs nothing, bit 5 TP costs nothing.
  std::int32_t rule_flags;
  float reserved08;
  float factors[4];  // skills, (unused here), levelling, battle system
  difficulty_step_t steps1[6];
  difficulty_step_t steps2[6];
  difficulty_placement_step_t placement_steps[6];
  std::int8_t placement_floor_offset[4];
  std::int8_t placement_byte116[4];
  std::int8_t trap_byte120[4];
  float placement_real124[4];
  float item_chance140[4];
  float item_chance156[4];
  std::int32_t unit_word172[4];
  std::uint8_t reserved188[4];
  std::uint8_t flags;  // bit 6: the levelling amount is 0
  std::uint8_t reserved193[3];

  std::int32_t key() const { return level; }
};
static_assert(sizeof(difficultyinf_t) == 196);
static_assert(offsetof(difficultyinf_t, factors) == 12);
static_assert(offsetof(difficultyinf_t, steps1) == 28);
static_assert(offsetof(difficultyinf_t, steps2) == 52);
static_assert(offsetof(difficultyinf_t, placement_steps) == 76);
static_assert(offsetof(difficultyinf_t, placement_floor_offset) == 112);
static_assert(offsetof(difficultyinf_t, placement_byte116) == 116);
static_assert(offsetof(difficultyinf_t, trap_byte120) == 120);
static_assert(offsetof(difficultyinf_t, placement_real124) == 124);
static_assert(offsetof(difficultyinf_t, item_chance140) == 140);
static_assert(offsetof(difficultyinf_t, item_chance156) == 156);
static_assert(offsetof(difficultyinf_t, unit_word172) == 172);
static_assert(offsetof(difficultyinf_t, flags) == 192);

// The initial-placement value of a difficulty for a floor number and dungeon
// level: the first step (up to a zero threshold or the sixth) whose threshold
// is at least the floor number; 0 when there is none.
constexpr std::int32_t difficulty_placement_step(const difficultyinf_t& d, std::int32_t floor_no,
                                                 std::int32_t dungeon_level)
{
  if (dungeon_level < 0 || dungeon_level > 3) return 0;
  for (const auto& s : d.placement_steps) {
    if (s.threshold == 0) break;
    if (s.threshold >= floor_no) return s.per_level[dungeon_level];
  }
  return 0;
}

// Goods of a shop ("btShop") or an exchange ("btExchange"); several records
// per shop, in file order.
struct shopinf_t {
  std::int32_t shop_id;
  std::int32_t goods[4];  // unit record ids; 0: empty slot

  std::int32_t key() const { return shop_id; }
};
static_assert(sizeof(shopinf_t) == 20);
static_assert(offsetof(shopinf_t, goods) == 4);

// Exchanges share the shop layout.
using exchangeinf_t = shopinf_t;

// Maze records ("btMaze"): nothing reads them; kept as opaque bytes.
struct mazeinf_t {
  std::int32_t id;
  std::uint8_t body[132];

  std::int32_t key() const { return id; }
};
static_assert(sizeof(mazeinf_t) == 136);

}  // namespace tobiro::info
