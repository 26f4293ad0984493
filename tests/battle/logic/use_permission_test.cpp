/*
 * Checks whether a unit may use a skill record, judged by the restrictions its passives add, the
 * record's bits, its hit points and the player's costs. Most cases use bare records with few bytes
 * set, so that a refusal can be traced to its cause. Party MP, the integer section and the rule
 * hooks are shared state that the cost case sets before it asks. The last case turns to the board
 * and to how target collection treats the random areas.
 */
#include "battle/logic/use_permission.h"

#include "battle/logic/board_fixture.h"
#include "battle/logic/occupancy.h"
#include "battle/logic/rule_hooks.h"
#include "battle/logic/skill_fields.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/player_unit.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"

namespace {

using namespace tobiro::battle::logic;
using battle_kit::UnitFixture;
using tobiro::info::skillinf_t;

// A record with only the bytes a case sets.
skillinf_t record_with(std::uint8_t byte82 = 0, std::uint8_t byte84 = 0, std::uint8_t byte85 = 0,
                       std::uint8_t byte86 = 0, std::int32_t effect_kind = 2)
{
  // Bytes not passed in are zero. The two entries of reserved85 are bytes 85 and 86, and
  // effect_kind defaults to 2, which keeps a record out of kind 1 unless a case asks for it.
  skillinf_t r{};
  r.skill_id = 0x22000400;
  r.effect_kind = effect_kind;
  r.flags82 = byte82;
  r.flags84 = byte84;
  r.reserved85[0] = byte85;
  r.reserved85[1] = byte86;
  return r;
}

using UsePermissionTest = UnitFixture;

TEST_F(UsePermissionTest, RestrictionsThatTogetherCoverEveryKindForbidEverything)
{
  auto unit = make_unit(battle_kit::race_fighter);
  const skillinf_t category_a = record_with(0, 0x80);
  const skillinf_t kind_1 = record_with(0, 0, 0, 0, 1);
  const skillinf_t plain = record_with();
  EXPECT_TRUE(passive25_allows(*unit));

  unit->add_passives(battle_kit::restrict_categories);
  EXPECT_TRUE(passive25_allows(*unit)) << "one entry leaves the kind-1 and item kinds";
  EXPECT_FALSE(unit_may_use(*unit, category_a));
  EXPECT_TRUE(unit_may_use(*unit, kind_1));
  EXPECT_TRUE(passive25_allows_kind1(*unit));

  unit->add_passives(battle_kit::restrict_kind_1_and_items);
  EXPECT_FALSE(passive25_allows(*unit));
  EXPECT_FALSE(passive25_allows_kind1(*unit));
  EXPECT_FALSE(unit_may_use(*unit, plain)) << "nothing is left, not even a record no bit names";
  EXPECT_TRUE(can_use_skills(*unit)) << "acting at all is another bit";
}

TEST_F(UsePermissionTest, TheMaskTestsEachCategoryOnItsOwn)
{
  struct case_t {
    skillinf_t record;
    std::uint32_t mask;
    bool passes;
  };
  // Category a is 0x80 in byte 84, b and c are 0x01 and 0x08 in byte 85, and kind 1 is the effect
  // kind. The 0x09 record is in both b and c, so a mask for a alone lets it through.
  const case_t cases[] = {
      {record_with(0, 0x80), restrict_category_a, false},    {record_with(0, 0x80), restrict_category_b, true},
      {record_with(0, 0, 0x01), restrict_category_b, false}, {record_with(0, 0, 0x08), restrict_category_c, false},
      {record_with(0, 0, 0, 0, 1), restrict_kind_1, false},  {record_with(0, 0, 0, 0, 1), 0, true},
      {record_with(0, 0, 0x09), restrict_category_a, true},
  };
  for (const case_t& c : cases) {
    EXPECT_EQ(record_passes_mask(c.record, c.mask), c.passes)
        << "mask " << c.mask << " bytes " << int(c.record.flags84) << "/" << int(c.record.reserved85[0]);
  }
}

TEST_F(UsePermissionTest, PassiveFortyTurnsTheForbiddenByteAround)
{
  struct case_t {
    std::uint8_t byte85;
    std::uint8_t byte86;
    bool without_40;
    bool with_40;
  };
  // Without passive 40, bit 0x80 of byte 85 forbids and byte 86 has no say; with it, bit 0x01 of
  // byte 86 forbids and byte 85 has no say. The third row is refused to both units, for different
  // bytes.
  const case_t cases[] = {
      {0x80, 0, false, true}, {0, 0x01, true, false}, {0x80, 0x01, false, false}, {0, 0, true, true}};
  auto plain = make_unit(battle_kit::race_fighter);
  auto with_40 = make_unit(battle_kit::race_fighter);
  with_40->add_passives(battle_kit::passive_40);
  for (const case_t& c : cases) {
    const skillinf_t record = record_with(0, 0, c.byte85, c.byte86);
    EXPECT_EQ(unit_may_use(*plain, record), c.without_40) << int(c.byte85) << "/" << int(c.byte86);
    EXPECT_EQ(unit_may_use(*with_40, record), c.with_40) << int(c.byte85) << "/" << int(c.byte86);
  }
}

TEST_F(UsePermissionTest, AFullHpRecordComparesWholeHitPoints)
{
  auto unit = make_unit(battle_kit::race_fighter);  // maximum HP 300
  const skillinf_t full_hp = record_with(0x40);
  // 299.6 counts as 299 whole points and is not rounded up to 300. 350 is above the maximum and
  // passes, so the test is for at least full HP, not for equality.
  for (const auto& [hp, allowed] : {std::pair{299.6, false}, {300.0, true}, {299.0, false}, {350.0, true}}) {
    unit->hp_value = hp;
    EXPECT_EQ(unit_may_use(*unit, full_hp), allowed) << hp;
  }
}

TEST_F(UsePermissionTest, ThePlayerPaysTheAbsoluteMpAndTpCosts)
{
  auto unit = make_unit(battle_kit::race_fighter, {0, 0}, nullptr, 0x01);
  tobiro::battle::unit::set_party_mp(10);
  tobiro::data::integer_section_get().resize(15);
  tobiro::data::integer_section_get()[14] = 100;  // the MP limit
  skillinf_t record = record_with();
  for (const auto& [cost, allowed] : {std::pair{10, true}, {11, false}, {-10, true}, {-11, false}}) {
    // The cost is a signed byte in the low half of the field. Going through uint8_t stops sign
    // extension: -10 is stored as 0x00F6, where a direct cast would give 0xFFF6 and fill the high
    // byte too.
    record.reserved04 = static_cast<std::int16_t>(static_cast<std::uint8_t>(std::int8_t(cost)));
    EXPECT_EQ(player_may_use(*unit, record), allowed) << "MP cost " << cost;
  }
  struct free_cost_t : null_rule_hooks_t {
    bool free_cost() override { return true; }
  } free;
  // The record still holds the cost of -11 that was refused last, so passing now is due to the
  // hook. The hook object is declared before its installer and therefore outlives it.
  scoped_install<rule_hooks_t> installed(rule_hooks(), free);
  EXPECT_TRUE(player_may_use(*unit, record)) << "costs are not asked while they are free";
}

TEST_F(UsePermissionTest, ConditionGatesDecideWhichEntriesCount)
{
  auto unit = make_unit(battle_kit::race_fighter);
  // The values 1, 2 and 4 give a different sum for each choice of entries: 5 is 1 + 4 before the
  // condition, and 3 is 1 + 2 after it.
  unit->add_passives(battle_kit::gated_sums);  // 1 always, 2 with stunned, 4 unless stunned
  EXPECT_EQ(conditional_passive_sum(*unit, 160), 5.0);
  tobiro::battle::unit::add_condition(*unit, battle_kit::condition_stunned, 3.0);
  EXPECT_EQ(conditional_passive_sum(*unit, 160), 3.0);
}

using range_kit::BoardTest;

TEST_F(BoardTest, TheRandomSingleTargetAreasCollectAsTheWholeFloor)
{
  auto& system = board({"######", "#    #", "#  # #", "######"});
  auto user = put(system, {1, 1}, 0x01);
  put(system, {4, 2}, 0x100);
  EXPECT_TRUE(rect_all_open(system.floor(), {1, 1, 5, 2}));
  EXPECT_FALSE(rect_all_open(system.floor(), {1, 1, 5, 3})) << "the wall at (3, 2)";
  EXPECT_FALSE(rect_all_open(system.floor(), {-1, 0, 1, 1})) << "off the grid reads a wall";

  // A copy, so writing the area into it below leaves the shared game data unchanged.
  skillinf_t record = *tobiro::data::find_skillinf(battle_kit::skill_whole_floor);
  std::vector<std::size_t> counts;
  for (const std::int32_t area :
       {range_every_open_cell, range_random_unit_cell, range_random_cell, range_sphere_centre}) {
    record.reserved16 = area;
    const std::vector<aim_t> aims = collect_skill_targets(record, *user, user->dir);
    ASSERT_EQ(aims.size(), 1u) << area;
    counts.push_back(aims[0].cells.size());
  }
  // Row 1 has four open cells and row 2 has three. Collecting does not draw the random cell, so
  // these areas report the whole floor and not a count of 1.
  EXPECT_EQ(counts, (std::vector<std::size_t>{7, 7, 7, 7}));
}

}  // namespace
