/*
 * Gives scripts access to the party: who is in it, who is active, the player's level, experience
 * and MP, and a few notices to the running battle. Each function checks its arguments, reads or
 * changes a section of the shared store or passes the call on, and pushes at most one result. Some
 * only check their arguments and give a fixed answer. The table at the end ties the functions to
 * their script names.
 */
#include "game_data/store/party_script_functions.h"

#include <algorithm>
#include <string>

#include <tolua++.h>

#include "game_data/levels.h"
#include "game_data/store/active_player.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/running_battle.h"
#include "game_data/store/shortcut_entries.h"
#include "game_data/store/status_section.h"
#include "game_data/store/value_tables.h"
#include "game_data/text/bt_text.h"
#include "foundation/utf_text.h"
#include "script_api/api_args.h"
#include "script_api/api_package.h"

namespace {

using enum ArgKind;
using namespace tobiro::data;

int SalvageImported(lua_State* L)
{
  CheckArguments(L, "BTL_SalvageImported", {});
  return 0;
}

int ApplyImported(lua_State* L)
{
  CheckArguments(L, "BTL_ApplyImported", {});
  return PushBoolean(L, false);
}

int ResetCannotImportItems(lua_State* L)
{
  CheckArguments(L, "BTL_ResetCannotImportItems", {});
  return 0;
}

int ToName(lua_State* L)
{
  CheckArguments(L, "DAT_ToName", {Number});
  const auto id = static_cast<std::uint32_t>(ArgInteger(L, 1));
  const tobiro::battle::bt_text_entry_t* entry = tobiro::battle::bt_text_find(1, id);
  const std::string name = u16_to_utf8(tobiro::battle::bt_text_entry_t::wide(entry).view());
  // Lua keeps its own copy of the string, so the local one may go when the function returns. The
  // text is converted first because names are held as UTF-16 and the script gets UTF-8.
  tolua_pushstring(L, name.c_str());
  return 1;
}

int TestLatestValetLevel(lua_State* L)
{
  CheckArguments(L, "BTL_TestLatestValetLevel", {Number});
  return PushBoolean(L, false);
}

int TestPoint(lua_State* L)
{
  CheckArguments(L, "_BTL_TestPoint", {Number, Number, Number, Number});
  return 0;
}

int IsExistPlayer(lua_State* L)
{
  CheckArguments(L, "BTL_IsExistPlayer", {Number});
  return PushBoolean(L, player_section_get().count(ArgInteger(L, 1)) != 0);
}

// Id 0 is never a player; any other id joins or leaves the party.
template <bool Enter>
int ChangeParty(lua_State* L, const char* function)
{
  CheckArguments(L, function, {Number});
  const std::int32_t id = ArgInteger(L, 1);
  if (id == 0) return PushBoolean(L, false);
  // Fetched after the test for id 0, so a refused call does not mark the section as changed.
  // Entering a player who is already there, or removing one who is not, changes nothing in the set
  // and still reports true.
  id_set_t& players = game_data_store().exist.for_change();
  if constexpr (Enter)
    players.insert(id);
  else
    players.erase(id);
  return PushBoolean(L, true);
}

int EnterPlayer(lua_State* L) { return ChangeParty<true>(L, "BTL_EnterPlayer"); }
int LeavePlayer(lua_State* L) { return ChangeParty<false>(L, "BTL_LeavePlayer"); }

int GetActivePlayer(lua_State* L)
{
  CheckArguments(L, "BTL_GetActivePlayer", {});
  return PushNumber(L, get_integer_value(current_player_entry));
}

int SetActivePlayer(lua_State* L)
{
  CheckArguments(L, "_BTL_SetActivePlayer", {Number});
  return PushBoolean(L, set_active_player(ArgInteger(L, 1)));
}

int NextActivePlayer(lua_State* L)
{
  CheckArguments(L, "BTL_NextActivePlayer", {});
  return PushNumber(L, next_active_player());
}

int PrevActivePlayer(lua_State* L)
{
  CheckArguments(L, "BTL_PrevActivePlayer", {});
  return PushNumber(L, previous_active_player());
}

int IsPlayerAlive(lua_State* L)
{
  CheckArguments(L, "BTL_IsPlayerAlive", {});
  // The test for a status comes first, so the section is read only when it exists. After
  // reset_status has dropped it, the player counts as not alive. The threshold is a whole hit
  // point: 0.4 is not alive.
  return PushBoolean(L, game_data_store().status && status_section_get().hp >= 1.0);
}

// A recorded result keeps whether the boss was alive; before one, only a
// running battle knows.
int IsBossAlive(lua_State* L)
{
  CheckArguments(L, "BTL_IsBossAlive", {});
  const result_record_t& result = result_section_get();
  // A latest_result of -1 means that no result has been recorded yet, and only then is the battle
  // asked.
  if (result.latest_result != -1) return PushBoolean(L, result.flag);
  return PushBoolean(L, running_battle()->boss_alive());
}

int GetPlayerLevel(lua_State* L)
{
  CheckArguments(L, "BTL_GetPlayerLevel", {});
  return PushNumber(L, pc_section_get().level);
}

int GetPlayerBestLevel(lua_State* L)
{
  CheckArguments(L, "BTL_GetPlayerBestLevel", {});
  return PushNumber(L, pc_section_get().best_level);
}

int GetPlayerExp(lua_State* L)
{
  CheckArguments(L, "BTL_GetPlayerExp", {});
  return PushNumber(L, pc_section_get().experience);
}

// The player's cap is that of kind 0.
constexpr std::int32_t player_kind = 0;

// The script gets the kind of level change back, not the new level. The level asked for is subject
// to the player's cap, so a script that needs the level reached has to call BTL_GetPlayerLevel
// afterwards.
int SetPlayerLevel(lua_State* L)
{
  CheckArguments(L, "BTL_SetPlayerLevel", {Number});
  tobiro::info::level_result_t result;
  apply_level_change(pc_section_for_change(), result, ArgInteger(L, 1), level_cap(player_kind), false);
  return PushNumber(L, result.kind);
}

int SetPlayerExp(lua_State* L)
{
  CheckArguments(L, "BTL_SetPlayerExp", {Number});
  tobiro::info::level_result_t result;
  // Negative experience is raised to 0 before the level rules see it.
  set_experience(pc_section_for_change(), result, std::max(ArgInteger(L, 1), 0), level_cap(player_kind));
  return PushNumber(L, result.kind);
}

int ResetActiveValets(lua_State* L)
{
  CheckArguments(L, "BTL_ResetActiveValets", {});
  // Empties the list of active valets only; the valets themselves, with their levels, stay in
  // their own section.
  game_data_store().avalet.for_change().clear();
  return 0;
}

// A gain only, held within the MP limit (integer entry 14); a running
// battle shows the MP again either way.
int OnChangeMP(lua_State* L)
{
  CheckArguments(L, "BTL_OnChangeMP", {Number});
  const std::int32_t n = ArgInteger(L, 1);
  // Losses and zero change nothing, and neither does a gain while there is no party status.
  if (n >= 1 && game_data_store().status) {
    status_t& status = status_section_for_change();
    // A negative limit becomes 0, because std::clamp requires the lower bound not to exceed the
    // upper one.
    const std::int32_t limit = std::max(get_integer_value(mp_limit_entry), 0);
    // The sum is taken in 64 bits, as two large 32-bit values could overflow before the clamp. MP
    // of 90 with a gain of 30 and a limit of 100 ends at 100; MP already at 120 is pulled down to
    // 100 by a gain of 1.
    status.mp = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{n} + status.mp, 0, limit));
  }
  running_battle()->refresh_mp_display();
  return 0;
}

int OnInitializedFloor(lua_State* L)
{
  CheckArguments(L, "BTL_OnInitializedFloor", {});
  running_battle_t& battle = *running_battle();
  // Outside a running battle there are no floor settings to take over, so the dungeon section
  // stays unchanged.
  if (!battle.running()) return 0;
  // The floor's settings word is stored in the dungeon section before the battle is told that the
  // floor is ready, so anything that reads the section from then on finds the new word.
  dungeon_section_for_change().floor_flags = battle.floor_settings_word();
  battle.on_initialized_floor();
  return 0;
}

int SetShortcut(lua_State* L)
{
  CheckArguments(L, "_BTL_SetShortcut", {Number, Number, Number, Number});
  // The second argument is read as an unsigned word, the others as signed integers; set_shortcut
  // decides whether the entry is accepted, and the script gets its answer.
  return PushBoolean(L, set_shortcut(ArgInteger(L, 1), ArgUnsigned(L, 2), ArgInteger(L, 3), ArgInteger(L, 4)));
}

int SetBogy(lua_State* L)
{
  CheckArguments(L, "_BTL_SetBogy", {Number});
  return PushBoolean(L, false);
}

int IsDemoMode(lua_State* L)
{
  CheckArguments(L, "BTL_IsDemoMode", {});
  return PushBoolean(L, false);
}

// The order of the entries does not matter to the functions, but each string has to equal the name
// scripts call, underscore included. A new function needs a row here as well as its definition.
constexpr ScriptApiFunction kFunctions[] = {
    {"BTL_SalvageImported", SalvageImported},
    {"BTL_ApplyImported", ApplyImported},
    {"BTL_ResetCannotImportItems", ResetCannotImportItems},
    {"DAT_ToName", ToName},
    {"BTL_TestLatestValetLevel", TestLatestValetLevel},
    {"_BTL_TestPoint", TestPoint},
    {"BTL_IsExistPlayer", IsExistPlayer},
    {"BTL_EnterPlayer", EnterPlayer},
    {"BTL_LeavePlayer", LeavePlayer},
    {"BTL_GetActivePlayer", GetActivePlayer},
    {"_BTL_SetActivePlayer", SetActivePlayer},
    {"BTL_NextActivePlayer", NextActivePlayer},
    {"BTL_PrevActivePlayer", PrevActivePlayer},
    {"BTL_IsPlayerAlive", IsPlayerAlive},
    {"BTL_IsBossAlive", IsBossAlive},
    {"BTL_GetPlayerLevel", GetPlayerLevel},
    {"BTL_GetPlayerBestLevel", GetPlayerBestLevel},
    {"BTL_GetPlayerExp", GetPlayerExp},
    {"BTL_SetPlayerLevel", SetPlayerLevel},
    {"BTL_SetPlayerExp", SetPlayerExp},
    {"BTL_OnChangeMP", OnChangeMP},
    {"BTL_OnInitializedFloor", OnInitializedFloor},
    {"_BTL_SetShortcut", SetShortcut},
    {"_BTL_SetBogy", SetBogy},
    {"BTL_IsDemoMode", IsDemoMode},
    {"BTL_ResetActiveValets", ResetActiveValets},
};

}  // namespace

// The functions above are local to this unit, so this call is the one way they reach the script
// side.
void ProvidePartyScriptFunctions() { ProvideScriptApiFunctions(kFunctions); }
