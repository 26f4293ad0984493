/*
 * Checks in one table the race and type questions that a unit record answers from its type and
 * race_id.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "game_data/records/unit_records.h"

namespace {

TEST(UnitRecordHelpers, RaceAndTypeTests)
{
  struct unit_case {
    std::int32_t type;
    std::int32_t race;
    bool race_60, race_61, race_63, type_6_10_11;
  };
  // The race id alone does not decide: 0x21000060 counts as race 60 with type 6, but not with type
  // 5 or 11.
  const unit_case cases[] = {
      {6, 0x21000060, true, false, false, true},   {10, 0x21000061, false, true, false, true},
      {8, 0x21000063, false, false, true, false},  {5, 0x21000060, false, false, false, false},
      {11, 0x21000060, false, false, false, true}, {7, 0x21000062, false, false, false, false},
  };
  for (const auto& c : cases) {
    tobiro::info::unitinf_t u{};
    u.type = c.type;
    u.race_id = c.race;
    SCOPED_TRACE(c.type);
    EXPECT_EQ(u.is_race_60(), c.race_60);
    EXPECT_EQ(u.is_race_61(), c.race_61);
    EXPECT_EQ(u.is_race_63(), c.race_63);
    EXPECT_EQ(u.is_type_6_10_11(), c.type_6_10_11);
  }
}

}  // namespace
