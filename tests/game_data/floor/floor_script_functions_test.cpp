#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "game_data/game_mode.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "game_data/floor/floor_script_functions.h"
#include "game_data/floor/running_floor.h"
#include "game_data/battle_world.h"
#include "script/lua_test_state.h"
#include "script/script_variables.h"
#include "support/script_api_install.h"

namespace {

using namespace tobiro::data;

// The script functions are provided and installed once for the suite, whereas the world, store,
// game mode and Lua state are renewed before each test. Changes to the mode or to integer values
// therefore need no cleanup in the test bodies.
class FloorScriptFunctions : public testing::Test {
 protected:
  static void SetUpTestSuite()
  {
    ProvideFloorScriptFunctions();
    install_script_api();
  }
  void SetUp() override
  {
    fixture::install_battle_world();
    reset_store();
    reset_game_mode();
    lua_ = std::make_unique<LuaTestState>();
  }
  std::unique_ptr<LuaTestState> lua_;
};

TEST_F(FloorScriptFunctions, FloorTableQueries)
{
  // 621805577 is 0x25100009 in decimal, the stage that floors 20 and 21 share. The entry and boss
  // lookups accept either a stage id or a floor serial. An unknown serial such as 999 comes back
  // unchanged as its floor number, but gives 0 for level, stage and terrain.
  const std::pair<const char*, const char*> rows[] = {
      {"return _BTL_GetFloorNo(999), _BTL_GetFloorLevel(999), _BTL_GetStageID(999)", "999,0,0"},
      {"return _BTL_GetFloorNo(21), _BTL_GetFloorLevel(21), _BTL_GetStageID(21)", "4,6,621805577"},
      {"return _BTL_GetFloorNo(0x25100009), _BTL_GetTerrain(20), _BTL_GetTerrain(999)", "3,621805577,0"},
      {"return BTL_FindEntryFloorSerial(0x25100009), BTL_FindEntryFloorSerial(21)", "20,20"},
      {"return BTL_FindEntryFloorSerial(999), BTL_FindEntryFloorSerial(0x25100008)", "0,0"},
      {"return BTL_FindBossFloorSerial(0x25100009), BTL_FindBossFloorSerial(20), BTL_FindBossFloorSerial(4)",
       "21,21,0"},
  };
  for (const auto& [code, expected] : rows) EXPECT_EQ(lua_->Run(code), expected) << code;
}

TEST_F(FloorScriptFunctions, DropTableNamesFollowTheGameModeAndDifficulty)
{
  struct Case {
    std::int32_t kind, rank, difficulty;
    const char* expected;
  };
  // The first name follows kind and rank, the second the difficulty. Kind 1 goes from kaeraz1 at
  // rank 1 to kaeraz2 at rank 3, while kind 2 uses the same name as kind 0 although its rank is 1.
  // Difficulties 1 and -1 both select easy.
  const Case cases[] = {
      {0, 0, 1, "droppedinf_nml_dungeon_t+droppedinf_easy_t"},
      {1, 1, 3, "droppedinf_kaeraz1_t+droppedinf_nightmare_t"},
      {1, 3, -2, "droppedinf_kaeraz2_t+droppedinf_veryeasy_t"},
      {3, 2, 0, "droppedinf_kodoku1_t+droppedinf_normal_t"},
      {2, 1, -1, "droppedinf_nml_dungeon_t+droppedinf_easy_t"},
  };
  for (const Case& c : cases) {
    set_game_mode(c.kind, c.rank, 0, 0);
    SetScriptVariable("Difficulty", c.difficulty);
    EXPECT_EQ(lua_->Run("return BTL_GetDropInfName()"), c.expected) << c.kind << " " << c.rank << " " << c.difficulty;
  }
  // The last row leaves Difficulty at -1, so it is put back for whatever reads the variable next.
  SetScriptVariable("Difficulty", 0);
}

TEST_F(FloorScriptFunctions, InitFloorOfAnUnknownFloorLogsAndKeepsTheGameMode)
{
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(lua_->Run("return _BTL_InitFloor(0x25100008, 1, 7, true)"), "0");
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("battle\\btSystem(6742): error: floor not found. 25100008"), std::string::npos) << log;
  // The call returned 0, yet the kind and mode value it was given, 1 and 7, are in place: the mode
  // is set even when the floor lookup fails.
  EXPECT_EQ(game_mode().dungeon_kind, 1);
  EXPECT_EQ(game_mode().dungeon_level, 1);
  EXPECT_EQ(game_mode().mode_value, 7);
}

TEST_F(FloorScriptFunctions, BossFloorsAreEnteredByMazeRank)
{
  // Outside a special dungeon a boss floor is entered as kind 2, marked.
  set_integer_value(22, 5);
  EXPECT_EQ(lua_->Run("return _BTL_InitFloor(21, 0, 0, false)"), "621805577");
  EXPECT_EQ(game_mode().dungeon_kind, 0);
  // The low half is the floor number, 4 for serial 21, and the byte above it is the kind, 2. The
  // top byte carries the mark. Below, 0x00030004 is the same floor as kind 3 without the mark.
  EXPECT_EQ(get_integer_value(6), 0x02020004);
  EXPECT_EQ(get_integer_value(7), 21);
  EXPECT_EQ(get_integer_value(18), 6);
  // Entering the floor clears this value, which was set to 5 beforehand to make the change
  // visible.
  EXPECT_EQ(get_integer_value(22), 0);
  // Inside one (maze rank 2 from the stage) it stays a boss floor, unmarked.
  EXPECT_EQ(lua_->Run("return _BTL_InitFloor(21, 1, 0, false)"), "621805577");
  EXPECT_EQ(game_mode().dungeon_kind, 1);
  EXPECT_EQ(game_mode().dungeon_level, 2);
  EXPECT_EQ(get_integer_value(6), 0x00030004);
  // A plain floor keeps its number and kind.
  EXPECT_EQ(lua_->Run("return _BTL_InitFloor(20, 0, 0, false)"), "621805577");
  EXPECT_EQ(get_integer_value(6), 3);
}

TEST_F(FloorScriptFunctions, WithoutABattleEveryQueryAnswersAsOutsideOne)
{
  const std::pair<const char*, const char*> rows[] = {
      {"return BTL_IsAccelHungry(), BTL_IsSnowFloor(), BTL_IsRainFloor()", "false,false,false"},
      {"return BTL_GetDeadTime(), BTL_GetRoomSizeX(), BTL_GetRoomSizeZ()", "0,0,0"},
      {"return _Btl_GetOppositeDir(3, 4, 1)", "4"},
      {"return _BTL_LoadStratum(true), _BTL_LoadRawStratum(1, 'floor', false)", "false,false"},
      {"return _BTL_NextFloor(true, false, true, false)", "false"},
      {"return _BTL_GetFloorName(1), _BTL_GetFloorNameEx(1)", ","},
      {"return BTL_GetReminiscence(1), _BTL_CarryReminiscence(1, true)", "false,false"},
      {"return _BTL_DropReminiscence(2, nil), _BTL_ClearReminiscence(true)", "false,false"},
      {"return BTL_IsSacrifice()", "false"},
  };
  for (const auto& [code, expected] : rows) EXPECT_EQ(lua_->Run(code), expected) << code;
  // This answer comes from the flags in the result section, so it can turn true with no battle
  // running.
  result_section_get().latest_flags = 0x200;
  EXPECT_EQ(lua_->Run("return BTL_IsSacrifice()"), "true");
}

// A battle standing on a rainy floor whose hunger grows faster, with the
// floor's other answers made from their arguments.
struct rainy_floors : tobiro::battle::null_floors_t {
  // Hands out the address of the member, so a test can change the floor and the next query sees
  // it.
  const tobiro::battle::running_floor_t* running_floor() override { return &floor; }
  bool load_raw_stratum(std::int32_t id, const std::u16string& file, bool) override
  {
    // True for a single pair of id and path, which shows that both arguments arrive intact.
    return id == 7 && file == u"b\\f.fld";
  }
  std::int32_t face_player_direction(std::int32_t x, std::int32_t z, std::int32_t kind) override
  {
    // Gives each argument its own decimal digit: 3, 4 and 1 become 341, so swapped arguments would
    // show.
    return x * 100 + z * 10 + kind;
  }
  tobiro::battle::running_floor_t floor{1, 0x04, 12.5, 30, 40};
};

TEST_F(FloorScriptFunctions, InABattleTheQueriesReadItsFloor)
{
  rainy_floors floors;
  // Declared after floors and therefore destroyed before it, so the installed object outlives its
  // installation.
  scoped_install<tobiro::battle::floors_t> installed(tobiro::battle::floors(), floors);
  // The path is escaped twice, for C++ and for Lua, and reaches the override with a single
  // backslash.
  const std::pair<const char*, const char*> rows[] = {
      {"return BTL_IsAccelHungry(), BTL_IsSnowFloor(), BTL_IsRainFloor()", "true,false,true"},
      {"return BTL_GetDeadTime(), BTL_GetRoomSizeX(), BTL_GetRoomSizeZ()", "12.5,30,40"},
      {"return _Btl_GetOppositeDir(3, 4, 1)", "341"},
      {"return _BTL_LoadRawStratum(7, 'b\\\\f.fld', false), _BTL_LoadRawStratum(7, 'x', false)", "true,false"},
  };
  for (const auto& [code, expected] : rows) EXPECT_EQ(lua_->Run(code), expected) << code;
  floors.floor.weather = 2;
  // An infinite dead time is reported to scripts as 0.
  floors.floor.dead_time = std::numeric_limits<double>::infinity();
  EXPECT_EQ(lua_->Run("return BTL_IsSnowFloor(), BTL_IsRainFloor(), BTL_GetDeadTime()"), "true,false,0");
}

}  // namespace
