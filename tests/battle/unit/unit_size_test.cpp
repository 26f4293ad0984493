// A unit record larger than the floor makes no unit, whatever kind of unit
// is asked for; the log line names the record.
#include <gtest/gtest.h>

#include <string>

#include "battle/kit/battle_fixture.h"

namespace tobiro::battle {
namespace {

class UnitSizeTest : public battle_kit::BattleFixture {};

TEST_F(UnitSizeTest, ARecordLargerThanTheFloorMakesNoUnit)
{
  system_t& system = open_battle(battle_kit::floor_fixed);
  ASSERT_TRUE(system.strata.load_stratum(false));
  const info::unitinf_t& enemy = *data::find_unitinf(battle_kit::race_enemy);
  for (const std::int32_t size : {16, 17, 100000}) {
    SCOPED_TRACE(size);
    info::unitinf_t record = enemy;
    record.class_code = size;
    ::testing::internal::CaptureStderr();
    const bool made[] = {unit_maker()->make_enemy(system, record, {2, 2}, 0, 1, 0, {1, 2, 3, 4}) != nullptr,
                         unit_maker()->make_player(system, record, {2, 2}, 0, nullptr) != nullptr,
                         unit_maker()->make_valet(system, record, {2, 2}, 0, 0, 0) != nullptr,
                         unit_maker()->make_bogey(system, record, {2, 2}, 0) != nullptr};
    const std::string err = ::testing::internal::GetCapturedStderr();
    const bool fits = size <= 15;  // the map of the 12 x 10 room is 16 x 15 cells
    for (const bool m : made) EXPECT_EQ(m, fits);
    const std::string line = "unit record " + std::to_string(record.id) + ": its size " + std::to_string(size) +
                             " is beyond the floor of 16 x 15 cells";
    EXPECT_EQ(err.find(line) != std::string::npos, !fits) << err;
  }
  info::unitinf_t record = enemy;
  record.class_code = 15;
  EXPECT_NE(unit_maker()->make_enemy(system, record, {0, 0}, 0, 1, 0, {1, 2, 3, 4}), nullptr);
}

}  // namespace
}  // namespace tobiro::battle
