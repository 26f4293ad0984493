/*
 * Gives Lua scripts look-ups on valets and the player's youkon, and lets them activate or erase a
 * valet. A handler checks its arguments, asks the roster or growth functions by race id, and
 * pushes the answer as a number or boolean. Look-ups use the reading access, so asking does not
 * mark the roster for saving. The table at the end ties the handlers to their script names, and
 * ProvideValetRosterScriptFunctions registers it.
 */
#include <algorithm>
#include <climits>
#include <cstdint>

#include <tolua++.h>

#include "game_data/bt_config.h"
#include "game_data/levels.h"
#include "game_data/record_queries.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/running_battle.h"
#include "game_data/store/valet_growth.h"
#include "game_data/store/valet_roster.h"
#include "game_data/store/valet_script_functions.h"
#include "script_api/api_args.h"
#include "script_api/api_package.h"

namespace {

using enum ArgKind;
using namespace tobiro::data;

// Every function of this family takes one race id.
std::int32_t RaceArgument(lua_State* L, const char* name)
{
  CheckArguments(L, name, {Number});
  return ArgInteger(L, 1);
}

int IsValetExist(lua_State* L) { return PushBoolean(L, valet_exists(RaceArgument(L, "BTL_IsValetExist"))); }
int IsValetActive(lua_State* L) { return PushBoolean(L, valet_active(RaceArgument(L, "BTL_IsValetActive"))); }
int GetValetLevel(lua_State* L) { return PushNumber(L, valet_level(RaceArgument(L, "BTL_GetValetLevel"))); }

int GetValetMinLevel(lua_State* L)
{
  const tobiro::info::unitinf_t* unit = find_unitinf(RaceArgument(L, "BTL_GetValetMinLevel"));
  // A unit record of another type answers 0, just as a missing record does.
  const bool valet = unit != nullptr && unit->type == tobiro::info::unit_type_valet;
  return PushNumber(L, valet ? tobiro::info::valet_minimum_level(*unit) : 0);
}

int GetValetExp(lua_State* L)
{
  const valet_t* valet = find_valet_for_reading(RaceArgument(L, "BTL_GetValetExp"));
  return PushNumber(L, valet != nullptr ? valet->level_state.experience : 0);
}

// The experience the valet's level spans; 0 where the level table ends.
int GetTenderExp(lua_State* L)
{
  const valet_t* valet = find_valet_for_reading(RaceArgument(L, "BTL_GetTenderExp"));
  // An absent valet is treated as level 1, so a script gets the span of the first level and not 0.
  std::int32_t level = valet != nullptr ? valet->level_state.level : 1;
  if (level < 1) level = 1;
  // Keeps level + 1 below from overflowing.
  if (level == INT_MAX) level = INT_MAX - 1;
  const std::int32_t start = exp_for_level(level);
  const std::int32_t next = exp_for_level(level + 1);
  if (start == unreachable_experience || next == unreachable_experience) return PushNumber(L, 0);
  // Subtracts in 64 bits, so that two far apart table values cannot overflow, and holds a falling
  // table at 0. If the level starts at 1000 and the next at 1500, the answer is 500, however much
  // experience the valet already has within the level.
  return PushNumber(L, std::max<std::int64_t>(std::int64_t{next} - start, 0));
}

int GetValetCount(lua_State* L)
{
  CheckArguments(L, "BTL_GetValetCount", {});
  return PushNumber(L, static_cast<double>(valet_section_get().size()));
}

// Refused while a battle runs, which keeps its own party.
int SetValetActive(lua_State* L)
{
  CheckArguments(L, "BTL_SetValetActive", {Number, Boolean});
  if (running_battle()->running()) return PushBoolean(L, false);
  const std::int32_t id = ArgInteger(L, 1);
  const bool exists = valet_exists(id);
  // A race that is not in the roster is switched off whatever the script asked, which also clears
  // an active entry left for it. The result tells whether the valet exists, not whether it is now
  // active.
  const bool on = exists && ArgBoolean(L, 2);
  set_valet_active(id, on);
  return PushBoolean(L, exists);
}

int EraseValet(lua_State* L)
{
  const std::int32_t id = RaceArgument(L, "BTL_EraseValet");
  if (id == 0) return PushBoolean(L, false);
  erase_valet(id);
  // True for every id but 0, even when the roster held no such valet.
  return PushBoolean(L, true);
}

int GetYoukon(lua_State* L)
{
  CheckArguments(L, "BTL_GetYoukon", {});
  return PushNumber(L, player_youkon());
}

int GetYoukonLimit(lua_State* L)
{
  CheckArguments(L, "BTL_GetYoukonLimit", {});
  // A missing configuration entry gives 999, and a negative one is answered as 0.
  return PushNumber(L, std::max(bt_config_int_or(config_youkon_cap, 999), 0));
}

int GetValetYourikiLimit(lua_State* L)
{
  CheckArguments(L, "BTL_GetValetYourikiLimit", {});
  return PushNumber(L, youriki_limit());
}

int GetValetYouriki(lua_State* L) { return PushNumber(L, valet_youriki(RaceArgument(L, "BTL_GetValetYouriki"))); }

int GetValetYourikiRank(lua_State* L)
{
  return PushNumber(L, valet_youriki_rank(RaceArgument(L, "BTL_GetValetYourikiRank")));
}

int GetValetYourikiRankSkill(lua_State* L)
{
  CheckArguments(L, "BTL_GetValetYourikiRankSkill", {Number, Number});
  return PushNumber(L, valet_youriki_rank_skill(ArgInteger(L, 1), ArgInteger(L, 2)));
}

// A race without a unit record, or one marked always cursed, takes no
// youriki; race 0 always does.
int IsActiveYouriki(lua_State* L)
{
  const std::int32_t id = RaceArgument(L, "_BTL_IsActiveYouriki");
  if (id == 0) return PushBoolean(L, true);
  const tobiro::info::unitinf_t* unit = find_unitinf(id);
  return PushBoolean(L, unit != nullptr && (unit->item_flags & 0x04u) == 0);
}

// Checks that no arguments came, then changes nothing and returns no value. The handler below does
// the same.
int ActivateYouriki(lua_State* L)
{
  CheckArguments(L, "BTL_ActivateYouriki", {});
  return 0;
}

int InactivateYouriki(lua_State* L)
{
  CheckArguments(L, "BTL_InactivateYouriki", {});
  return 0;
}

// Each name stands both here and in its handler's argument check, so a rename must change the two
// together.
constexpr ScriptApiFunction kFunctions[] = {
    {"BTL_IsValetExist", IsValetExist},
    {"BTL_IsValetActive", IsValetActive},
    {"BTL_GetValetLevel", GetValetLevel},
    {"BTL_GetValetMinLevel", GetValetMinLevel},
    {"BTL_GetValetExp", GetValetExp},
    {"BTL_GetTenderExp", GetTenderExp},
    {"BTL_GetValetCount", GetValetCount},
    {"BTL_SetValetActive", SetValetActive},
    {"BTL_EraseValet", EraseValet},
    {"BTL_GetYoukon", GetYoukon},
    {"BTL_GetYoukonLimit", GetYoukonLimit},
    {"BTL_GetValetYourikiLimit", GetValetYourikiLimit},
    {"BTL_GetValetYouriki", GetValetYouriki},
    {"BTL_GetValetYourikiRank", GetValetYourikiRank},
    {"BTL_GetValetYourikiRankSkill", GetValetYourikiRankSkill},
    {"_BTL_IsActiveYouriki", IsActiveYouriki},
    {"BTL_ActivateYouriki", ActivateYouriki},
    {"BTL_InactivateYouriki", InactivateYouriki},
};

}  // namespace

void ProvideValetRosterScriptFunctions() { ProvideScriptApiFunctions(kFunctions); }
