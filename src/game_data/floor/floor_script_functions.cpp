/*
 * Binds floor queries and actions to Lua. Each function checks its arguments under its script
 * name, calls the floor code or reads a record, and pushes one result. Table lookups work at any
 * time, whereas questions about the loaded floor go through battle::floors(), whose null object
 * answers when no battle runs. For loading, InitFloor or NextFloor sets the dungeon position
 * first, and LoadStratum then loads the floor found there.
 */
#include "game_data/floor/floor_script_functions.h"

#include <tolua++.h>

#include <cmath>
#include <string>

#include "game_data/game_mode.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/floor/floor_advance.h"
#include "game_data/floor/floor_entry.h"
#include "game_data/floor/floor_names.h"
#include "game_data/floor/running_floor.h"
#include "foundation/utf_text.h"
#include "script/script_variables.h"
#include "script_api/api_args.h"
#include "script_api/api_package.h"

namespace {

using enum ArgKind;
using namespace tobiro;

// Any of these bits in a floor's serial means the terrain has to be resolved by the running
// battle.
constexpr std::uint32_t terrain_selector_bits = 0x00F00000;

int PushInteger(lua_State* L, std::int32_t value)
{
  lua_pushnumber(L, value);
  return 1;
}

// Lua makes its own copy of the string, so passing a temporary is fine. The copy ends at the first
// zero byte.
int PushString(lua_State* L, const std::string& text)
{
  lua_pushstring(L, text.c_str());
  return 1;
}

// Accepts a floor id or a serial and returns null when neither matches; the callers turn that null
// into 0.
const info::floorinf_t* FloorArgument(lua_State* L, const char* name)
{
  CheckArguments(L, name, {Number});
  return data::find_floorinf_by_id_or_serial(ArgInteger(L, 1));
}

// Tests bit 0x200 of the flags in the stored result section, so it needs no running battle.
int IsSacrifice(lua_State* L)
{
  CheckArguments(L, "BTL_IsSacrifice", {});
  return PushBoolean(L, (data::result_section_get().latest_flags & 0x200) != 0);
}

int GetReminiscence(lua_State* L)
{
  CheckArguments(L, "BTL_GetReminiscence", {Number});
  return PushBoolean(L, false);
}

int CarryReminiscence(lua_State* L)
{
  CheckArguments(L, "_BTL_CarryReminiscence", {Number, Boolean});
  return PushBoolean(L, false);
}

int DropReminiscence(lua_State* L)
{
  CheckArguments(L, "_BTL_DropReminiscence", {Number, Boolean});
  return PushBoolean(L, false);
}

int ClearReminiscence(lua_State* L)
{
  CheckArguments(L, "_BTL_ClearReminiscence", {Boolean});
  return PushBoolean(L, false);
}

// The script's numbers are floor, dungeon and value, in that order. The result is the stage
// serial, with 0 meaning that no record was found.
int InitFloor(lua_State* L)
{
  CheckArguments(L, "_BTL_InitFloor", {Number, Number, Number, Boolean});
  return PushInteger(L, battle::init_floor(ArgInteger(L, 1), ArgInteger(L, 2), ArgInteger(L, 3), ArgBoolean(L, 4)));
}

int GetStageId(lua_State* L)
{
  const info::floorinf_t* floor = FloorArgument(L, "_BTL_GetStageID");
  return PushInteger(L, floor ? floor->serial : 0);
}

int NextFloor(lua_State* L)
{
  CheckArguments(L, "_BTL_NextFloor", {Boolean, Boolean, Boolean, Boolean});
  // The booleans arrive in the order keep_pair, chance, interlude. False means that no position
  // was set or no later floor exists.
  return PushBoolean(L, battle::advance_floor(ArgBoolean(L, 1), ArgBoolean(L, 2), ArgBoolean(L, 3)));
}

int GetFloorName(lua_State* L)
{
  CheckArguments(L, "_BTL_GetFloorName", {Number});
  // An unknown floor reaches the script as an empty string, not as nil.
  return PushString(L, u16_to_utf8(battle::floor_display_name(ArgInteger(L, 1))));
}

int GetFloorNameEx(lua_State* L)
{
  CheckArguments(L, "_BTL_GetFloorNameEx", {Number});
  return PushString(L, u16_to_utf8(battle::floor_display_name_ex(ArgInteger(L, 1))));
}

// The dungeon-kind table of the game mode, then the difficulty table.
int GetDropInfName(lua_State* L)
{
  CheckArguments(L, "BTL_GetDropInfName", {});
  const data::game_mode_t& mode = data::game_mode();
  // The branch for level 1 comes first, so for kind 1 this range effectively means levels 2 and 3.
  const bool ranked = mode.dungeon_level >= 1 && mode.dungeon_level <= 3;
  const char* kind = "droppedinf_nml_dungeon_t";
  if (mode.dungeon_kind == 1 && mode.dungeon_level == 1)
    kind = "droppedinf_kaeraz1_t";
  else if (mode.dungeon_kind == 1 && ranked)
    kind = "droppedinf_kaeraz2_t";
  else if (mode.dungeon_kind == 3 && ranked)
    kind = "droppedinf_kodoku1_t";
  // The offset comes from the script variable, while the kind part comes from the game mode. Both
  // choices follow the same conditions as kind_table and difficulty_table_of in drop_tables.cpp,
  // so a new table has to be added in both places.
  const std::int32_t difficulty = GetScriptVariable("Difficulty");
  const char* level = "droppedinf_nightmare_t";
  // Testing -1 before the negative case leaves -2 and below for veryeasy; 2 and above keeps the
  // nightmare default.
  if (difficulty == -1 || difficulty == 1)
    level = "droppedinf_easy_t";
  else if (difficulty == 0)
    level = "droppedinf_normal_t";
  else if (difficulty < 0)
    level = "droppedinf_veryeasy_t";
  // Example: kind 1, level 2 and Difficulty -1 give "droppedinf_kaeraz2_t+droppedinf_easy_t".
  return PushString(L, std::string(kind) + "+" + level);
}

int FindEntryFloorSerial(lua_State* L)
{
  CheckArguments(L, "BTL_FindEntryFloorSerial", {Number});
  return PushInteger(L, battle::find_entry_floor_serial(ArgInteger(L, 1)));
}

int FindBossFloorSerial(lua_State* L)
{
  CheckArguments(L, "BTL_FindBossFloorSerial", {Number});
  return PushInteger(L, data::find_boss_floor(ArgInteger(L, 1)));
}

int GetTerrain(lua_State* L)
{
  CheckArguments(L, "_BTL_GetTerrain", {Number});
  const info::floorinf_t* floor = data::find_floorinf(ArgInteger(L, 1));
  if (!floor) return PushInteger(L, 0);
  // A serial of 0x00100003 has a selector bit and asks the battle; 0x00010003 has none and is
  // returned as it stands. Without an answer, as when no battle runs, the serial itself is the
  // result.
  if (std::uint32_t(floor->serial) & terrain_selector_bits)
    if (const auto terrain = battle::floors()->floor_terrain(*floor)) return PushInteger(L, *terrain);
  return PushInteger(L, floor->serial);
}

int GetFloorNo(lua_State* L)
{
  CheckArguments(L, "_BTL_GetFloorNo", {Number});
  const std::int32_t id = ArgInteger(L, 1);
  const info::floorinf_t* floor = data::find_floorinf_by_id_or_serial(id);
  // An unknown id is handed back unchanged, unlike the 0 of the neighbouring functions, which is
  // why the argument is kept in a local here.
  return PushInteger(L, floor ? floor->floor_no : id);
}

int GetFloorLevel(lua_State* L)
{
  const info::floorinf_t* floor = FloorArgument(L, "_BTL_GetFloorLevel");
  return PushInteger(L, floor ? floor->floor_level : 0);
}

int IsAccelHungry(lua_State* L)
{
  CheckArguments(L, "BTL_IsAccelHungry", {});
  const battle::running_floor_t* floor = battle::floors()->running_floor();
  // The pointer is null outside a battle, so the test for it must come before the flags are read;
  // the script then gets false.
  return PushBoolean(L, floor && (floor->flags & 0x04) != 0);
}

int IsSnowFloor(lua_State* L)
{
  CheckArguments(L, "BTL_IsSnowFloor", {});
  const battle::running_floor_t* floor = battle::floors()->running_floor();
  // Weather is a single value, so the snow and rain questions cannot both be true.
  return PushBoolean(L, floor && floor->weather == 2);
}

int IsRainFloor(lua_State* L)
{
  CheckArguments(L, "BTL_IsRainFloor", {});
  const battle::running_floor_t* floor = battle::floors()->running_floor();
  return PushBoolean(L, floor && floor->weather == 1);
}

int GetDeadTime(lua_State* L)
{
  CheckArguments(L, "BTL_GetDeadTime", {});
  const battle::running_floor_t* floor = battle::floors()->running_floor();
  // An infinite or NaN time reaches the script as 0, as does a missing floor. The number is pushed
  // directly because PushInteger would cut off its fraction.
  lua_pushnumber(L, floor && std::isfinite(floor->dead_time) ? floor->dead_time : 0.0);
  return 1;
}

int LoadStratum(lua_State* L)
{
  CheckArguments(L, "_BTL_LoadStratum", {Boolean});
  // Loads whatever position the game data holds at this moment. The null floors return false, so a
  // script can call it without a battle and see that nothing was loaded.
  return PushBoolean(L, battle::floors()->load_stratum(ArgBoolean(L, 1)));
}

int LoadRawStratum(lua_State* L)
{
  CheckArguments(L, "_BTL_LoadRawStratum", {Number, String, Boolean});
  return PushBoolean(L, battle::floors()->load_raw_stratum(ArgInteger(L, 1), ArgWide(L, 2), ArgBoolean(L, 3)));
}

int GetRoomSizeX(lua_State* L)
{
  CheckArguments(L, "BTL_GetRoomSizeX", {});
  const battle::running_floor_t* floor = battle::floors()->running_floor();
  // A size of 0 stands for no loaded floor.
  return PushInteger(L, floor ? floor->room_size_x : 0);
}

int GetRoomSizeZ(lua_State* L)
{
  CheckArguments(L, "BTL_GetRoomSizeZ", {});
  const battle::running_floor_t* floor = battle::floors()->running_floor();
  return PushInteger(L, floor ? floor->room_size_z : 0);
}

int GetOppositeDir(lua_State* L)
{
  CheckArguments(L, "_Btl_GetOppositeDir", {Number, Number, Number});
  // The arguments are cell x, cell z and the unit kind. Without a battle the answer is the fixed
  // direction 4.
  return PushInteger(L, battle::floors()->face_player_direction(ArgInteger(L, 1), ArgInteger(L, 2), ArgInteger(L, 3)));
}

// Lua names are case-sensitive, so the differing prefixes and capitals are part of what scripts
// call. Each name is repeated in its function's CheckArguments call, and a rename has to change
// both.
const ScriptApiFunction kFunctions[] = {
    {"BTL_IsSacrifice", IsSacrifice},
    {"BTL_GetReminiscence", GetReminiscence},
    {"_BTL_CarryReminiscence", CarryReminiscence},
    {"_BTL_DropReminiscence", DropReminiscence},
    {"_BTL_ClearReminiscence", ClearReminiscence},
    {"_BTL_InitFloor", InitFloor},
    {"_BTL_GetStageID", GetStageId},
    {"_BTL_NextFloor", NextFloor},
    {"_BTL_GetFloorName", GetFloorName},
    {"_BTL_GetFloorNameEx", GetFloorNameEx},
    {"BTL_GetDropInfName", GetDropInfName},
    {"BTL_FindEntryFloorSerial", FindEntryFloorSerial},
    {"BTL_FindBossFloorSerial", FindBossFloorSerial},
    {"_BTL_GetTerrain", GetTerrain},
    {"_BTL_GetFloorNo", GetFloorNo},
    {"_BTL_GetFloorLevel", GetFloorLevel},
    {"BTL_IsAccelHungry", IsAccelHungry},
    {"BTL_IsSnowFloor", IsSnowFloor},
    {"BTL_IsRainFloor", IsRainFloor},
    {"BTL_GetDeadTime", GetDeadTime},
    {"_BTL_LoadStratum", LoadStratum},
    {"_BTL_LoadRawStratum", LoadRawStratum},
    {"BTL_GetRoomSizeX", GetRoomSizeX},
    {"BTL_GetRoomSizeZ", GetRoomSizeZ},
    {"_Btl_GetOppositeDir", GetOppositeDir},
};

}  // namespace

void ProvideFloorScriptFunctions() { ProvideScriptApiFunctions(kFunctions); }
