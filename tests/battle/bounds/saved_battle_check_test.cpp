// A loaded save whose battle cannot resume fails the load: bytes cut short,
// no player, or more units than the floor has cells. Each is refused with
// its log line and leaves no battle waiting; a restore itself keeps no more
// units than the rebuilt floor has cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/kit/battle_fixture.h"
#include "battle/system/saved_battle_check.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/saved_battle_check.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle {
namespace {

std::vector<std::uint8_t> backup_of(system_t& system)
{
  tdx_writer_t root = tdx_writer_begin_object();
  EXPECT_TRUE(system.backup.write(root));
  std::vector<std::uint8_t> bytes;
  root.finish(bytes);
  return bytes;
}

// The game data of a save that carries only the battle.
std::vector<std::uint8_t> save_with(const std::vector<std::uint8_t>& battle)
{
  tdx_writer_t root = tdx_writer_begin_object();
  root.key("battle");
  root.binary(battle.data(), battle.data() + battle.size());
  std::vector<std::uint8_t> bytes;
  root.finish(bytes);
  return bytes;
}

std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t size)
{
  bytes.resize(size);
  return bytes;
}

class SavedBattleCheckTest : public battle_kit::BattleFixture {
 protected:
  // A battle on the fixed 12 x 10 room (a map of 16 x 15 cells with its
  // walls), with the player and the given number of enemies on one cell.
  std::vector<std::uint8_t> battle_of(bool player, int enemies)
  {
    system_t& system = open_battle(battle_kit::floor_fixed);
    EXPECT_TRUE(system.strata.load_stratum(false));
    if (player) add_player(system, {4, 5});
    const info::unitinf_t& enemy = *data::find_unitinf(battle_kit::race_enemy);
    for (int i = 0; i < enemies; ++i) {
      const std::shared_ptr<unit_t> unit = unit_maker()->make_enemy(system, enemy, {3, 3}, 0, 1, 0, {1, 2, 3, 4});
      system.units[unit->id] = unit;
    }
    std::vector<std::uint8_t> bytes = backup_of(system);
    battle_release();
    return bytes;
  }

  scoped_install<data::saved_battle_check_t> check_{data::saved_battle_check(), battle_saved_battle_check()};
};

TEST_F(SavedBattleCheckTest, ALoadRefusesABattleThatCannotResume)
{
  const std::vector<std::uint8_t> whole = battle_of(true, 0);
  const struct {
    const char* what;
    std::vector<std::uint8_t> battle;
    const char* line;  // null: the battle is taken
  } cases[] = {
      {"a whole battle", whole, nullptr},
      {"cut in half", cut(whole, whole.size() / 2), "the battle is cut short or unreadable"},
      {"one byte short", cut(whole, whole.size() - 1), "the battle is cut short or unreadable"},
      {"eight bytes", cut(whole, 8), "the battle is cut short or unreadable"},
      {"no units", battle_of(false, 0), "the battle has no player"},
      {"5,000 enemies on one cell", battle_of(true, 5000), "5001 units on a floor of 240 cells"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> save = save_with(c.battle);
    ::testing::internal::CaptureStderr();
    const bool taken = data::decode_game_data(save.data(), save.data() + save.size());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(taken, c.line == nullptr);
    EXPECT_EQ(battle_has_restore(), c.line == nullptr);
    if (c.line) EXPECT_NE(err.find(std::string("saved battle: ") + c.line), std::string::npos) << err;
    data::game_data_store().battle.clear();
  }
}

// The load cannot know the size of a generated floor; the restore holds the
// units to the floor it rebuilt.
TEST_F(SavedBattleCheckTest, ARestoreLeavesOutTheUnitsBeyondTheFloorsCells)
{
  data::game_data_store().battle = battle_of(true, 5000);
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(battle_restore_data());
  const std::string err = ::testing::internal::GetCapturedStderr();
  system_t* system = running_system();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->units.size(), 240u);
  EXPECT_NE(system->player_unit(), nullptr);
  EXPECT_NE(err.find("battle backup: 4761 units beyond the floor's 240 cells are left out"), std::string::npos) << err;
}

}  // namespace
}  // namespace tobiro::battle
