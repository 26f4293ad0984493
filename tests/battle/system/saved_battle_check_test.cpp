// A loaded save whose battle cannot resume fails the load: bytes cut short
// or missing, no player while the battle is undecided, a player off its floor, or more units than the
// floor has cells. Each is refused with its log line and leaves no battle
// waiting. A restore leaves out, each told, what no turn could have put on
// the rebuilt floor: entries that are no unit's group, units on cells no
// unit may stand on and units beyond one to a cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/kit/battle_fixture.h"
#include "battle/system/backup_fields.h"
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

// A battle on a floor of `stratum_type` (2: a fixed room of w x h tiles, 1:
// generated) whose one unit is the kit's player at (x, 5), or a number in
// its place.
std::vector<std::uint8_t> player_battle(std::int32_t stratum_type, std::int32_t w, std::int32_t h, std::int64_t x,
                                        bool as_number = false)
{
  tdx_writer_t root = tdx_writer_begin_object();
  root.key("stratum");
  tdx_writer_t stratum = tdx_writer_child_object(root);
  stratum.key("type");
  tdx_writer_put_int(stratum, stratum_type);
  stratum.key("x");
  tdx_writer_put_int(stratum, w);
  stratum.key("z");
  tdx_writer_put_int(stratum, h);
  tdx_writer_end(stratum);
  root.key("units");
  tdx_writer_t units = tdx_writer_child_array(root);
  if (as_number) {
    tdx_writer_put_int(units, 5);
  } else {
    tdx_writer_t player = tdx_writer_child_object(units);
    player.key("race");
    tdx_writer_put_int(player, battle_kit::race_player);
    player.key("type");
    tdx_writer_put_uint(player, type_word_player);
    player.key("x");
    tdx_writer_put_i64(player, x);
    player.key("z");
    tdx_writer_put_int(player, 5);
    tdx_writer_end(player);
  }
  tdx_writer_end(units);
  std::vector<std::uint8_t> bytes;
  root.finish(bytes);
  return bytes;
}

class SavedBattleCheckTest : public battle_kit::BattleFixture {
 protected:
  // A battle on the fixed 12 x 10 room (a map of 16 x 15 cells with its
  // walls), with the player and the given number of enemies on one cell.
  // The enemies stand on the given cells; the entries written after the
  // units close the units' array.
  std::vector<std::uint8_t> battle_of(bool player, int enemies, std::vector<horizontal_t<int>> cells = {{3, 3}},
                                      const std::function<void(tdx_writer_t&)>& entries = {})
  {
    system_t& system = open_battle(battle_kit::floor_fixed);
    EXPECT_TRUE(system.strata.load_stratum(false));
    if (player) add_player(system, {4, 5});
    const info::unitinf_t& enemy = *data::find_unitinf(battle_kit::race_enemy);
    for (int i = 0; i < enemies; ++i) {
      const horizontal_t<int> cell = cells[std::size_t(i) % cells.size()];
      const std::shared_ptr<unit_t> unit = unit_maker()->make_enemy(system, enemy, cell, 0, 1, 0, {1, 2, 3, 4});
      system.registry.units()[unit->id] = unit;
    }
    std::vector<std::uint8_t> bytes = entries ? backup_with_entries(system, entries) : backup_of(system);
    battle_release();
    return bytes;
  }

  // A battle the player lost: its result written, and the fallen player
  // gone from its units, where an enemy still stands.
  std::vector<std::uint8_t> lost_battle()
  {
    system_t& system = open_battle(battle_kit::floor_fixed);
    EXPECT_TRUE(system.strata.load_stratum(false));
    const std::shared_ptr<unit_t> enemy =
        unit_maker()->make_enemy(system, *data::find_unitinf(battle_kit::race_enemy), {3, 3}, 0, 1, 0, {1, 2, 3, 4});
    system.registry.units()[enemy->id] = enemy;
    data::game_data_store().result.mark_changed();
    data::result_section_get().latest_result = 3;
    std::vector<std::uint8_t> bytes = backup_of(system);
    battle_release();
    data::game_data_store().result.mark_changed();
    data::result_section_get().latest_result = -1;
    return bytes;
  }

  // The backup as the battle writes it, with the entries after its units.
  static std::vector<std::uint8_t> backup_with_entries(system_t& system,
                                                       const std::function<void(tdx_writer_t&)>& entries)
  {
    tdx_writer_t root = tdx_writer_begin_object();
    for (const backup_field_t& field : backup_fields()) {
      if (std::string_view(field.key) != "units") {
        write_backup_field(system, root, field);
        continue;
      }
      root.key("units");
      tdx_writer_t units = tdx_writer_child_array(root);
      for (const auto& [id, unit] : system.registry.units()) {
        tdx_writer_t group = tdx_writer_child_object(units);
        unit->save(group);
        tdx_writer_end(group);
      }
      entries(units);
      tdx_writer_end(units);
    }
    std::vector<std::uint8_t> bytes;
    root.finish(bytes);
    return bytes;
  }

  // Restores the battle as a loaded game would; its log.
  std::string restored(std::vector<std::uint8_t> battle)
  {
    data::game_data_store().battle = std::move(battle);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(battle_restore_data());
    return ::testing::internal::GetCapturedStderr();
  }

  scoped_install<data::saved_battle_check_t> check_{data::saved_battle_check(), battle_saved_battle_check()};
};

TEST_F(SavedBattleCheckTest, ALoadRefusesABattleThatCannotResume)
{
  const std::vector<std::uint8_t> whole = battle_of(true, 0);
  const std::vector<std::uint8_t> whole_save = save_with(whole);
  constexpr const char* off_floor = "the battle's player stands off its floor";
  constexpr const char* unreadable_member = "its bytes are cut short or missing";
  const struct {
    const char* what;
    std::vector<std::uint8_t> save;
    const char* line;  // null: the battle is taken
  } cases[] = {
      {"a whole battle", whole_save, nullptr},
      {"cut in half", save_with(cut(whole, whole.size() / 2)), "the battle is cut short or unreadable"},
      {"one byte short", save_with(cut(whole, whole.size() - 1)), "the battle is cut short or unreadable"},
      {"eight bytes", save_with(cut(whole, 8)), "the battle is cut short or unreadable"},
      {"no units", save_with(battle_of(false, 0)), "the battle has no player"},
      {"no player, the battle undecided", save_with(battle_of(false, 1)), "the battle has no player"},
      {"no player, the battle lost", save_with(lost_battle()), nullptr},
      {"5,000 enemies on one cell", save_with(battle_of(true, 5000)), "5001 units on a floor of 240 cells"},
      // The game data's battle member there, but not readable.
      {"the game data cut inside the battle", cut(whole_save, whole_save.size() / 2), unreadable_member},
      {"the battle's length past the game data's end", cut(whole_save, whole_save.size() - 3), unreadable_member},
      {"an empty battle member", save_with({}), unreadable_member},
      // The player where the floor the restore builds has no room for it.
      {"the player inside the room", save_with(player_battle(2, 12, 10, 13)), nullptr},
      {"the player on the room's east wall", save_with(player_battle(2, 12, 10, 14)), off_floor},
      {"the player on the room's west wall", save_with(player_battle(2, 12, 10, 1)), off_floor},
      {"the player at x -1", save_with(player_battle(2, 12, 10, -1)), off_floor},
      {"the player at x 10^6", save_with(player_battle(2, 12, 10, 1000000)), off_floor},
      {"the player at x 2^31", save_with(player_battle(2, 12, 10, 1LL << 31)), off_floor},
      {"the player at x -2^31", save_with(player_battle(2, 12, 10, -(1LL << 31))), off_floor},
      {"the player beside a 1 x 1 room", save_with(player_battle(2, 1, 1, 4)), off_floor},
      {"the player beside a 2 x 1000 room", save_with(player_battle(2, 2, 1000, 4)), off_floor},
      {"the player at x 10^6 on a generated floor", save_with(player_battle(1, 0, 0, 1000000)), off_floor},
      {"the player at x -1 on a generated floor", save_with(player_battle(1, 0, 0, -1)), off_floor},
      // The player's entry is no group.
      {"the player's entry a number", save_with(player_battle(2, 12, 10, 4, true)), "the battle has no player"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t>& save = c.save;
    ::testing::internal::CaptureStderr();
    const bool taken = data::decode_game_data(save.data(), save.data() + save.size());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(taken, c.line == nullptr);
    EXPECT_EQ(battle_has_restore(), c.line == nullptr);
    if (c.line) EXPECT_NE(err.find(std::string("saved battle: ") + c.line), std::string::npos) << err;
    data::game_data_store().battle.clear();
  }
}

// The load cannot know the cells of a generated floor; the restore holds the
// units to the floor it rebuilt, one to a cell.
TEST_F(SavedBattleCheckTest, ARestoreLeavesOutTheUnitsBeyondOnePerCell)
{
  const std::string err = restored(battle_of(true, 5000));
  system_t* system = running_system();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->registry.units().size(), 2u);
  EXPECT_NE(system->player_unit(), nullptr);
  EXPECT_NE(err.find("battle backup: 4999 units on cells already taken are left out"), std::string::npos) << err;
}

// Entries that are no group, a unit on a wall and units stacked on a cell
// are each told; the units the turns could have placed resume.
TEST_F(SavedBattleCheckTest, ARestoreTellsWhatItLeavesOut)
{
  const std::string err =
      restored(battle_of(true, 6, {{3, 3}, {0, 0}, {14, 5}, {3, 3}, {6, 6}, {3, 3}}, [](tdx_writer_t& units) {
        tdx_writer_put_int(units, 5);
        units.put_string("x");
        tdx_writer_t array = tdx_writer_child_array(units);
        tdx_writer_put_int(array, 1);
        tdx_writer_end(array);
      }));
  system_t* system = running_system();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->registry.units().size(), 3u) << "the player and the enemies on (3, 3) and (6, 6)";
  EXPECT_NE(system->player_unit(), nullptr);
  for (const char* entry : {"entry 7 ", "entry 8 ", "entry 9 "})
    EXPECT_NE(err.find(std::string("battle backup: ") + entry + "of the units is not a group; it is left out"),
              std::string::npos)
        << entry << err;
  std::size_t walls = 0;
  for (std::size_t at = 0;
       (at = err.find("is left out: it stands on a cell no unit may stand on", at)) != std::string::npos; ++at)
    ++walls;
  EXPECT_EQ(walls, 2u) << err;
  EXPECT_NE(err.find("battle backup: 2 units on cells already taken are left out"), std::string::npos) << err;
}

// A battle saved once its player had fallen resumes without a player, still
// lost, so that the defeat is told again.
TEST_F(SavedBattleCheckTest, ABattleSavedAfterItsPlayerFellResumesLost)
{
  const std::string err = restored(lost_battle());
  system_t* system = running_system();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->player_unit(), nullptr);
  EXPECT_EQ(system->registry.units().size(), 1u);
  EXPECT_EQ(data::result_section_get().latest_result, 3);
  EXPECT_EQ(err.find("saved battle:"), std::string::npos) << err;
  data::game_data_store().result.mark_changed();
  data::result_section_get().latest_result = -1;
}

// A player the rebuilt floor has no open cell for leaves no battle to run.
TEST_F(SavedBattleCheckTest, ARestoreWithoutItsPlayerDoesNotResume)
{
  system_t& system = open_battle(battle_kit::floor_fixed);
  ASSERT_TRUE(system.strata.load_stratum(false));
  add_player(system, {1, 5});
  std::vector<std::uint8_t> battle = backup_of(system);
  battle_release();
  data::game_data_store().battle = std::move(battle);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(battle_restore_data());
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(running_system(), nullptr);
  EXPECT_NE(err.find("saved battle: its player does not stand on the rebuilt floor; it does not resume"),
            std::string::npos)
      << err;
}

}  // namespace
}  // namespace tobiro::battle
