/*
 * Checks the values that helpers read out of packed or shared fields of unit, floor, difficulty
 * and skill records. Each test zeroes a record, sets the raw field and compares the derived value
 * at the edges of its range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "game_data/records/drop_records.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/level_records.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/stage_records.h"
#include "game_data/records/unit_records.h"

using namespace tobiro::info;

TEST(UnitRecord, BaseValueIsTheLow21BitsSignExtended)
{
  struct Case {
    std::uint32_t word;
    std::int32_t value;
  };
  // Bit 20 is the sign, so a low part of 0x100000 means 0x100000 - 0x200000 = -0x100000.
  const Case cases[] = {
      {0x001FFFFFu, -1},                     // all 21 bits set
      {0xFFE00005u, 5},                      // bit 20 clear: upper bits ignored
      {0x000FFFFFu, 0xFFFFF},                // largest positive
      {0xABC00000u | 0x100000u, -0x100000},  // only bit 20 of the low bits
      {0, 0},
  };
  for (const auto& c : cases) {
    unitinf_t u{};
    u.value_word = static_cast<std::int32_t>(c.word);
    EXPECT_EQ(item_base_value(u), c.value) << std::hex << c.word;
  }
}

TEST(UnitRecord, StackLimitBelowOneAllowsOne)
{
  const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 1}, {-7, 1}, {1, 1}, {99, 99}};
  for (const auto& [limit, expect] : cases) {
    unitinf_t u{};
    // The stack limit is read from kind_bits, the same field that holds a weapon's kinds below.
    u.kind_bits = limit;
    EXPECT_EQ(item_stack_limit(u), expect) << limit;
  }
}

TEST(UnitRecord, WeaponNeedsASharedKindBitProtectionNeedsNone)
{
  unitinf_t weapon{};
  weapon.type = unit_type_weapon;
  weapon.kind_bits = 0x04;
  unitinf_t armour{};
  armour.type = unit_type_protection;
  for (std::int32_t bit = 0; bit < 5; ++bit) {
    unitinf_t unit{};
    // A character's value_word lists the weapon kinds it can use; only 1 << 2 shares a bit with
    // 0x04.
    unit.value_word = 1 << bit;
    EXPECT_EQ(can_equip_item(unit, weapon), bit == 2) << bit;
    EXPECT_TRUE(can_equip_item(unit, armour));
  }
}

TEST(UnitRecord, RaceNumberKeyOrdersByIdThenTag)
{
  racenoinf_t a{0xFFFFFFFFu, 1, 0};
  racenoinf_t b{0, 2, 0};
  // The id fills the upper part of the key, so id 1 with the largest tag still sorts before id 2
  // with tag 0.
  EXPECT_LT(a.key(), b.key());
  EXPECT_EQ(a.key(), racenoinf_t::make_key(1, 0xFFFFFFFFu));
}

TEST(FloorRecord, TerrainNameStaysWithinItsField)
{
  floorinf_t f{};
  std::memcpy(f.terrain_name, "cave", 4);
  EXPECT_EQ(f.terrain(), "cave");
  // The whole field is filled, leaving no terminator, so terrain() has to stop by size.
  std::memset(f.terrain_name, 'x', sizeof f.terrain_name);
  f.turn_word88 = 0x4141;  // bytes after the field must not leak in
  EXPECT_EQ(f.terrain(), std::string(16, 'x'));
}

TEST(DifficultyRecord, PlacementStepByFloorNumberAndDungeonLevel)
{
  difficultyinf_t d{};
  d.placement_steps[0] = {5, {1, 2, 3, 4}};
  d.placement_steps[1] = {12, {5, 6, 7, 8}};
  struct Case {
    std::int32_t floor_no, serial, expect;
  };
  // The floor number picks the first step that reaches it and the dungeon level picks the column.
  // Floor 6 needs the second step and 0x25100009 the third column, giving 7; floor 13 is past both
  // steps and gives 0.
  const Case cases[] = {
      {3, 0x25000001, 1}, {3, 0x25100008, 2},  {5, 0x2510000A, 4},
      {6, 0x25100009, 7}, {12, 0x25000001, 5}, {13, 0x25000001, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(difficulty_placement_step(d, c.floor_no, dungeon_level_of_serial(c.serial)), c.expect)
        << c.floor_no << " " << std::hex << c.serial;
}

TEST(SkillRecord, ProgramBuiltRecordHasOnlyKindUnsetParamsAndFlag)
{
  const skillinf_t r = make_program_skill_record(42);
  EXPECT_EQ(r.effect_kind, 42);
  EXPECT_EQ(r.first_param, 0);
  for (auto p : r.int_params) EXPECT_EQ(p, skill_param_unset);
  // Bits are compared because float equality fails on NaN and treats both zeros as one.
  for (auto p : r.real_params) EXPECT_EQ(std::bit_cast<std::uint32_t>(p), skill_real_unset_bits);
  EXPECT_EQ(r.flags84, 0x20);
  EXPECT_EQ(r.skill_id, 0);
  EXPECT_EQ(r.target_filter, 0);
}
