// Fixed-width little-endian records of the unit, growth, capture, remover,
// race-number and expansion tables. The records are used in place inside the
// loaded table file, so every layout is pinned at compile time.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace tobiro::info {

static_assert(std::endian::native == std::endian::little, "table records are read in place as little-endian data");

// Race ids (class byte 0x21) that rules and item categories single out.
inline constexpr std::int32_t kRaceFirstBasic = 0x21000020;  // 0x21000020 to 0x21000024
inline constexpr std::int32_t kRaceLastBasic = 0x21000024;
inline constexpr std::int32_t kRace30 = 0x21000030;
inline constexpr std::int32_t kRace40 = 0x21000040;
inline constexpr std::int32_t kRace50 = 0x21000050;
inline constexpr std::int32_t kRace60 = 0x21000060;  // 0x21000060 to 0x21000063
inline constexpr std::int32_t kRace61 = 0x21000061;
inline constexpr std::int32_t kRace63 = 0x21000063;
inline constexpr std::int32_t kRace80 = 0x21000080;
inline constexpr std::int32_t kRace81 = 0x21000081;

// Units, valets, enemies and every kind of item ("btUnit").
struct unitinf_t {
  std::int32_t id;
  std::uint8_t reserved04[4];
  std::int32_t race_id;
  std::int32_t type;
  std::int32_t class_code;
  std::int32_t value_word;  // units: weapon mask; items: 21-bit base value
  std::int32_t kind_bits;   // weapons: kind bits; stackable items: stack limit
  std::int32_t initial_stack;
  std::int32_t effect_code;  // valets: byte 33 is the minimum level
  std::int32_t effect_value;
  std::int32_t growth_id;  // units: growth record; items: stat descriptors
  float stats[5];
  std::int32_t order;  // file position, written at load
  std::uint8_t item_flags;
  std::uint8_t flags69;
  std::uint8_t flags70;
  std::uint8_t flags71;
  std::uint8_t flags72;
  std::uint8_t flags73;
  std::uint8_t flags74;
  std::uint8_t reserved75;

  std::int32_t key() const { return id; }
  // Units of type 6 to 10 of the three races that several rules single out.
  bool is_race_60() const { return type >= 6 && type <= 10 && race_id == kRace60; }
  bool is_race_61() const { return type >= 6 && type <= 10 && race_id == kRace61; }
  bool is_race_63() const { return type >= 6 && type <= 10 && race_id == kRace63; }
  bool is_type_6_10_11() const { return type == 6 || type == 10 || type == 11; }
};
static_assert(sizeof(unitinf_t) == 76);
static_assert(offsetof(unitinf_t, race_id) == 8);
static_assert(offsetof(unitinf_t, type) == 12);
static_assert(offsetof(unitinf_t, class_code) == 16);
static_assert(offsetof(unitinf_t, value_word) == 20);
static_assert(offsetof(unitinf_t, kind_bits) == 24);
static_assert(offsetof(unitinf_t, initial_stack) == 28);
static_assert(offsetof(unitinf_t, effect_code) == 32);
static_assert(offsetof(unitinf_t, effect_value) == 36);
static_assert(offsetof(unitinf_t, growth_id) == 40);
static_assert(offsetof(unitinf_t, stats) == 44);
static_assert(offsetof(unitinf_t, order) == 64);
static_assert(offsetof(unitinf_t, item_flags) == 68);
static_assert(offsetof(unitinf_t, flags74) == 74);

// Unit types that the game data itself tells apart.
inline constexpr std::int32_t unit_type_valet = 1;
inline constexpr std::int32_t unit_type_weapon = 7;
inline constexpr std::int32_t unit_type_protection = 8;
inline constexpr std::int32_t unit_type_accessory = 9;

// The equipment slot a unit type is worn in: 0 weapon, 1 protection,
// 2 accessory; 3 for a type that is not worn.
constexpr std::int32_t equipment_slot_of_type(std::int32_t type)
{
  switch (type) {
    case unit_type_weapon:
      return 0;
    case unit_type_protection:
      return 1;
    case unit_type_accessory:
      return 2;
    default:
      return 3;
  }
}

// The item's base value: the low 21 bits of the value word, sign-extended.
constexpr std::int32_t item_base_value(const unitinf_t& u)
{
  const auto low = static_cast<std::uint32_t>(u.value_word) & 0x1FFFFFu;
  return (low & 0x100000u) ? static_cast<std::int32_t>(low | 0xFFE00000u) : static_cast<std::int32_t>(low);
}

// Stack limit of a stackable item; a limit below 1 still allows one.
constexpr std::int32_t item_stack_limit(const unitinf_t& u) { return u.kind_bits < 1 ? 1 : u.kind_bits; }

// Minimum level of a valet, kept in the second byte of the effect code.
constexpr std::int32_t valet_minimum_level(const unitinf_t& u)
{
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(u.effect_code) >> 8) & 0xFFu);
}

// Grouped valets ("spoofers"): ids with equal id / 10 form one group.
constexpr bool is_spoofer(const unitinf_t& u) { return (u.flags74 & 0x08u) != 0; }

// A weapon fits a unit when the unit's weapon mask shares a kind bit with it;
// protection and accessories need no such test.
constexpr bool can_equip_item(const unitinf_t& unit, const unitinf_t& item)
{
  if (item.type != unit_type_weapon) return true;
  return (static_cast<std::uint32_t>(unit.value_word) & static_cast<std::uint32_t>(item.kind_bits) & 0x1Fu) != 0;
}

// How a unit's four stats grow with its level ("btGrow").
struct growinf_t {
  std::int32_t id;
  std::uint8_t padding04[4];
  double factors[4];
  double addends[4];

  std::int32_t key() const { return id; }
};
static_assert(sizeof(growinf_t) == 72);
static_assert(offsetof(growinf_t, factors) == 8);
static_assert(offsetof(growinf_t, addends) == 40);

// What capturing a unit yields ("btCapture").
struct captureinf_t {
  std::int32_t id;
  std::int32_t result_id;
  std::uint8_t rules[24];  // read by the battle's capture rules

  std::int32_t key() const { return id; }
};
static_assert(sizeof(captureinf_t) == 32);
static_assert(offsetof(captureinf_t, result_id) == 4);
static_assert(offsetof(captureinf_t, rules) == 8);

// A skill dropped from a unit's list when its superseding skill is there too.
struct removerinf_t {
  std::int32_t skill_id;
  std::int32_t superseding_id;

  std::int32_t key() const { return skill_id; }
};
static_assert(sizeof(removerinf_t) == 8);
static_assert(offsetof(removerinf_t, superseding_id) == 4);

// Race numbers, keyed by (id, tag) as one unsigned 64-bit number.
struct racenoinf_t {
  std::uint32_t tag;
  std::uint32_t id;
  std::int32_t number;

  std::uint64_t key() const { return (std::uint64_t{id} << 32) | tag; }
  static constexpr std::uint64_t make_key(std::uint32_t id, std::uint32_t tag)
  {
    return (std::uint64_t{id} << 32) | tag;
  }
};
static_assert(sizeof(racenoinf_t) == 12);
static_assert(offsetof(racenoinf_t, id) == 4);
static_assert(offsetof(racenoinf_t, number) == 8);

// The tag under which the valet roster finds a unit's race number.
inline constexpr std::uint32_t raceno_roster_tag = 0x30002;

// Amount of one storage-expansion step; record n is step n (file order).
struct expansioninf_t {
  std::int32_t amount;
};
static_assert(sizeof(expansioninf_t) == 4);

}  // namespace tobiro::info
