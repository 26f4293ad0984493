/*
 * Checks how far a unit can reach, worked out from its skills, its record and its type word, and
 * how a skill and the type word choose the line variant of a range. The reach cases read a small
 * range document that the fixture installs before the test and releases after it. The variant
 * cases look at bits alone and need no document.
 */
#include <vector>

#include "battle/kit/battle_fixture.h"
#include "battle/logic/range_table.h"
#include "battle/logic/unit_reach.h"
#include "game_data/records/skill_records.h"
#include "game_data/tdx_fixture.h"

namespace {

using namespace battle_kit;
using namespace tobiro::battle::logic;
using fixture::tv_array;
using fixture::tv_object;

class UnitReachTest : public BattleFixture {
 protected:
  void SetUp() override
  {
    BattleFixture::SetUp();
    // The keys "1" and "2" are levels. range_near stays within one cell on level 1 and goes 6
    // cells out on level 2, so a reach of 6 shows that level 2 was read.
    install_bt_range(fixture::document(tv_object{
        {std::to_string(range_near),
         tv_object{{"1", tv_array{0, tv_array{-1, -1, 1, 0, 0, 1}}}, {"2", tv_array{0, tv_array{6, 0}}}}},
        // Facing-dependent: its knight's move (1, -4) is off the eight lines.
        {std::to_string(range_long), tv_object{{"1", tv_array{0, tv_array{1, -4, 0, -1}, tv_array{1, -1}}}}},
    }));
  }
  void TearDown() override
  {
    release_bt_range();
    BattleFixture::TearDown();
  }
};

TEST_F(UnitReachTest, FromTheRecordAndTheWidestRange)
{
  struct reach_case {
    const char* what;
    std::vector<std::int32_t> skills;
    std::int32_t type_word;
    std::uint8_t byte72, byte75;
    std::int32_t size;
    int reach;
  };
  // 3 is the smallest reach expected here, even for cells one step away or a missing skill. The
  // long range gives 4 from (1, -4), and its line variant loses that move and drops to 3. Type
  // word 0x101 has bit 0 set and still gets 3.
  const reach_case cases[] = {
      {"a fixed reach whatever the skills", {skill_near, skill_far}, 1, 0, 0x02, 1, 25},
      {"a range anywhere on the floor", {skill_near, skill_far}, 1, 0, 0, 1, 12},
      {"ranges within one cell", {skill_near}, 1, 0, 0, 1, 3},
      {"the reach bonus", {skill_near}, 1, 0x08, 0, 1, 5},
      {"the level of the unit's size", {skill_near}, 1, 0, 0, 2, 6},
      {"a long range", {skill_side_0}, 1, 0, 0, 1, 4},
      {"the line variant of a unit without bits 0 and 9", {skill_side_0}, 0, 0, 0, 1, 3},
      {"a side-0 skill of a unit with a second type byte", {skill_side_0}, 0x101, 0, 0, 1, 3},
      {"a line-restricted skill", {skill_long_line}, 1, 0, 0, 1, 3},
      {"the unit's own attack and a missing skill", {skill_own_attack, 0x22000999}, 1, 0, 0, 1, 3},
  };
  for (const reach_case& c : cases) {
    tobiro::info::unitinf_t record{};
    record.class_code = c.size;
    record.flags72 = c.byte72;
    record.reserved75 = c.byte75;
    EXPECT_EQ(unit_reach(c.skills, record, c.type_word), c.reach) << c.what;
  }
}

TEST(UsesLineVariantTest, FromTheSkillsByteEightyAndTheTypeWord)
{
  struct variant_case {
    std::uint8_t byte80;
    std::int32_t type_word;
    int variant;
  };
  // Bit 0x04 gives 0 even beside 0x08, and 0x08 without it gives 1 whatever the type word. With
  // neither, bit 0 or bit 9 of the type word gives 0, and a word without them, such as 0x100,
  // gives 1.
  for (const variant_case& c : {variant_case{0x04, 0, 0},
                                {0x0C, 0, 0},
                                {0x08, 1, 1},
                                {0x08, 0x200, 1},
                                {0, 0, 1},
                                {0, 1, 0},
                                {0, 0x200, 0},
                                {0, 0x100, 1}}) {
    tobiro::info::skillinf_t skill{};
    skill.flags80 = c.byte80;
    EXPECT_EQ(uses_line_variant(&skill, c.type_word), c.variant) << int{c.byte80} << " " << c.type_word;
  }
  // With type word 0 a skill without bits gives 1 above, so the 0 here comes from the null skill.
  EXPECT_EQ(uses_line_variant(nullptr, 0), 0);
}

}  // namespace
