/*
 * Lets Lua scripts change valets and ask for prices: level, experience, build-up, youkon, youriki
 * and youriki ranks. The handlers hold little logic of their own; they read arguments, turn an
 * "add" into a "set" of the current value plus the amount, and leave limits to the growth
 * functions. Level, experience and build-up changes are followed by a note of the best experience.
 * Two tables are registered: the first holds handlers with strict argument checks, the second the
 * camp globals, which read their arguments leniently and clear the stack.
 */
#include "game_data/store/valet_script_functions.h"

#include <cstdint>

#include <lauxlib.h>
#include <tolua++.h>

#include "game_data/saturate.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/valet_growth.h"
#include "game_data/store/valet_hp.h"
#include "game_data/store/valet_roster.h"
#include "script_api/api_args.h"
#include "script_api/api_package.h"

namespace {

using enum ArgKind;
using namespace tobiro::data;

// Reads a Lua optional integer as the camp globals do, 32 bits wide.
std::int32_t OptionalInteger(lua_State* L, int index, std::int32_t def)
{
  // A missing or nil argument gives def, while a value that Lua cannot convert to a number raises
  // a Lua error.
  return saturate_trunc<std::int32_t>(static_cast<double>(luaL_optinteger(L, index, def)), 0);
}

// Level and experience functions: each notes the best experience after.
template <class Change>
int ChangeValetLevel(lua_State* L, const char* name, Change change)
{
  CheckArguments(L, name, {Number, Number});
  const std::int32_t id = ArgInteger(L, 1);
  const std::int32_t value = ArgInteger(L, 2);
  // Takes the changing look-up, so the roster is marked before the change runs. For an absent
  // valet the change is skipped and the kind of an untouched result is returned.
  valet_t* valet = find_valet(id);
  tobiro::info::level_result_t out;
  if (valet != nullptr) change(*valet, out, value);
  // Must follow the change, so that the new experience is the one compared. Since the note only
  // raises "bexp", lowering a valet keeps its earlier best.
  note_valet_best(id);
  return PushNumber(L, out.kind);
}

int IsValetAlive(lua_State* L)
{
  CheckArguments(L, "_BTL_IsValetAlive", {Number});
  // Less than one whole hit point counts as not alive: 0.5 answers false, and so does race 0.
  lua_pushboolean(L, valet_hp(ArgInteger(L, 1)) >= 1.0);
  return 1;
}

int BuildUpValet(lua_State* L)
{
  CheckArguments(L, "BTL_BuildUpValet", {Number, Number});
  const std::int32_t id = ArgInteger(L, 1);
  const buildup_result_t r = build_up_valet(id, ArgInteger(L, 2));
  note_valet_best(id);
  // Only the kind of level change is pushed; the done flag of the result is not passed on.
  return PushNumber(L, r.change.kind);
}

int GetRemainExp(lua_State* L)
{
  CheckArguments(L, "BTL_GetRemainExp", {Number});
  return PushNumber(L, valet_remain_exp(ArgInteger(L, 1)));
}

int GetValetMaxLevel(lua_State* L)
{
  CheckArguments(L, "_BTL_GetValetMaxLevel", {Number});
  // The race id is checked but not used, because one cap serves all valets.
  return PushNumber(L, valet_level_cap());
}

int CheckYouriki(lua_State* L)
{
  CheckArguments(L, "BTL_CheckYouriki", {});
  // Becomes true once one valet in the roster stands at or above the level cap, active or not. An
  // empty roster answers false.
  bool any = false;
  for (const auto& [id, valet] : valet_section_get()) any = any || valet.level_state.level >= valet_level_cap();
  lua_pushboolean(L, any);
  return 1;
}

int SetYoukon(lua_State* L)
{
  CheckArguments(L, "BTL_SetYoukon", {Number});
  return PushNumber(L, set_youkon(ArgInteger(L, 1)));
}

int AddYoukon(lua_State* L)
{
  CheckArguments(L, "BTL_AddYoukon", {Number});
  const std::int32_t n = ArgInteger(L, 1);
  // The answer is the change really made, not the amount asked for. With 10 youkon, n = -30 asks
  // for a total below 0, which set_youkon holds at 0, so the answer is -10.
  return PushNumber(L, n == 0 ? 0 : set_youkon(saturating_add(player_youkon(), n)));
}

int GetValetYoukon(lua_State* L)
{
  CheckArguments(L, "_BTL_GetValetYoukon", {Number, Number});
  return PushNumber(L, valet_youkon(ArgInteger(L, 1), ArgInteger(L, 2)));
}

int GetValetYoukonLimit(lua_State* L)
{
  CheckArguments(L, "_BTL_GetValetYoukonLimit", {Number, Number});
  return PushNumber(L, youkon_limit(ArgInteger(L, 1), ArgInteger(L, 2)));
}

int SetValetYoukon(lua_State* L)
{
  CheckArguments(L, "BTL_SetValetYoukon", {Number, Number, Number});
  return PushNumber(L, set_valet_youkon(ArgInteger(L, 1), ArgInteger(L, 2), ArgInteger(L, 3)));
}

int AddValetYoukon(lua_State* L)
{
  CheckArguments(L, "BTL_AddValetYoukon", {Number, Number, Number});
  const std::int32_t id = ArgInteger(L, 1), i = ArgInteger(L, 2), n = ArgInteger(L, 3);
  if (n == 0 || !valet_exists(id)) return PushNumber(L, 0);
  // With value i at 12, a limit of 20 and n = 15, the target of 27 is held at 20 and the answer is
  // 8.
  return PushNumber(L, set_valet_youkon(id, i, saturating_add(valet_youkon(id, i), n)));
}

int ComputeSetYoukonCost(lua_State* L)
{
  CheckArguments(L, "BTL_ComputeSetYoukonCost", {Number, Number, Number});
  // A price question must not mark the roster changed, hence the reading look-up.
  const valet_t* v = find_valet_for_reading(ArgInteger(L, 1));
  return PushNumber(L, v ? set_youkon_price(*v, ArgInteger(L, 2), ArgInteger(L, 3)) : 0);
}

int ComputeAddYoukonCost(lua_State* L)
{
  CheckArguments(L, "BTL_ComputeAddYoukonCost", {Number, Number, Number});
  return PushNumber(L, add_youkon_price(ArgInteger(L, 1), ArgInteger(L, 2), ArgInteger(L, 3)));
}

int SetValetYouriki(lua_State* L)
{
  CheckArguments(L, "BTL_SetValetYouriki", {Number, Number});
  return PushNumber(L, set_valet_youriki(ArgInteger(L, 1), ArgInteger(L, 2)));
}

int AddValetYouriki(lua_State* L)
{
  CheckArguments(L, "BTL_AddValetYouriki", {Number, Number});
  const std::int32_t id = ArgInteger(L, 1), n = ArgInteger(L, 2);
  if (id == 0 || n == 0) return PushNumber(L, 0);
  return PushNumber(L, set_valet_youriki(id, saturating_add(valet_youriki(id), n)));
}

int GetValetYourikiRankLimit(lua_State* L)
{
  CheckArguments(L, "BTL_GetValetYourikiRankLimit", {Number});
  return PushNumber(L, valet_youriki_rank_limit(ArgInteger(L, 1)));
}

int SetValetYourikiRank(lua_State* L)
{
  CheckArguments(L, "BTL_SetValetYourikiRank", {Number, Number});
  return PushNumber(L, set_valet_youriki_rank(ArgInteger(L, 1), ArgInteger(L, 2)));
}

int AddValetYourikiRank(lua_State* L)
{
  CheckArguments(L, "BTL_AddValetYourikiRank", {Number, Number});
  const std::int32_t id = ArgInteger(L, 1), n = ArgInteger(L, 2);
  if (id == 0 || n == 0) return PushNumber(L, 0);
  return PushNumber(L, set_valet_youriki_rank(id, saturating_add(valet_youriki_rank(id), n)));
}

int NormalizeSpoofer(lua_State* L)
{
  CheckArguments(L, "BTL_NormalizeSpoofer", {});
  normalize_spoofers();
  return 0;
}

int SetValetLevel(lua_State* L)
{
  return ChangeValetLevel(
      L, "BTL_SetValetLevel",
      [](valet_t& v, tobiro::info::level_result_t& out, std::int32_t level) { set_valet_level(v, out, level, false); });
}

int SetValetExp(lua_State* L)
{
  return ChangeValetLevel(L, "BTL_SetValetExp", [](valet_t& v, tobiro::info::level_result_t& out, std::int32_t exp) {
    set_experience(v.level_state, out, exp, valet_level_cap());
  });
}

int AddValetExp(lua_State* L)
{
  return ChangeValetLevel(L, "BTL_AddValetExp", [](valet_t& v, tobiro::info::level_result_t& out, std::int32_t n) {
    add_valet_exp(v, out, n);
  });
}

// Camp globals: optional integers read by the Lua library; each empties
// the stack before it pushes its results.

int GetValets(lua_State* L)
{
  const std::int32_t id = OptionalInteger(L, 1, 0);
  lua_settop(L, 0);
  // Runs before the loop, so that the list is taken from a roster already brought in line and is
  // not altered while it is walked.
  normalize_spoofers();
  lua_newtable(L);
  int key = 0;
  for (const auto& [valet_id, valet] : valet_section_get()) {
    // Id 0 lists the whole roster. Another id gives a table of one entry, or an empty table when
    // that valet is absent.
    if (id != 0 && valet_id != id) continue;
    tolua_pushnumber(L, valet_id);
    lua_rawseti(L, -2, ++key);
  }
  return 1;
}

int GetBuildUpCost(lua_State* L)
{
  const std::int32_t id = OptionalInteger(L, 1, 0);
  // Lua counts only nil and false as false, so a script passing the number 0 still asks for
  // affordable steps only.
  const bool affordable_only = lua_toboolean(L, 2) != 0;
  lua_settop(L, 0);
  const std::vector<std::int32_t> costs = valet_buildup_costs(id, affordable_only);
  lua_newtable(L);
  // Skips the leading 0, so that table index k holds the total price of k steps: totals 0, 100,
  // 250 become the entries 100, 250. An absent valet has no totals and gives an empty table.
  for (std::size_t k = 1; k < costs.size(); ++k) {
    tolua_pushnumber(L, costs[k]);
    lua_rawseti(L, -2, static_cast<int>(k));
  }
  return 1;
}

// A non-number reads 0.
int AddValet(lua_State* L)
{
  const std::int32_t id = lua_isnumber(L, 1) ? TruncateToInt32(lua_tonumber(L, 1)) : 0;
  lua_settop(L, 0);
  // The largest level is never below the initial one, so add_valet skips its lowering and a new
  // valet keeps its initial level.
  const add_valet_result_t added = add_valet(id, 2147483647);
  // The id comes back for a valet already owned as well; the second result tells whether it is
  // new.
  tolua_pushnumber(L, added.valet != nullptr ? id : 0);
  lua_pushboolean(L, added.inserted);
  return 2;
}

// Ignores its arguments and answers nothing.
int NoEffect(lua_State* L)
{
  lua_settop(L, 0);
  return 0;
}

int PushQuote(lua_State* L, std::int32_t id, std::int32_t current, std::int32_t target)
{
  // The callers have read their arguments by now, so the stack can be emptied.
  lua_settop(L, 0);
  const rank_quote_t q = id == 0 ? rank_quote_t{} : try_youriki_rank(id, current, target);
  // Scripts receive the fields in this order, which differs from the order in rank_quote_t. Race 0
  // gives four zeros.
  for (std::int32_t v : {q.status, q.rank, q.required, q.cost}) tolua_pushnumber(L, v);
  return 4;
}

int TrySetValetYourikiRank(lua_State* L)
{
  const std::int32_t id = OptionalInteger(L, 1, 0);
  const std::int32_t rank = OptionalInteger(L, 2, 0);
  return PushQuote(L, id, valet_youriki_rank(id), rank);
}

int TryAddValetYourikiRank(lua_State* L)
{
  const std::int32_t id = OptionalInteger(L, 1, 0);
  const std::int32_t ranks = OptionalInteger(L, 2, 1);
  const std::int32_t current = valet_youriki_rank(id);
  // The amount is relative: at rank 3, asking for 2 more quotes rank 5. Without a second argument
  // one rank is quoted.
  return PushQuote(L, id, current, saturating_add(current, ranks));
}

constexpr ScriptApiFunction kFunctions[] = {
    {"_BTL_IsValetAlive", IsValetAlive},
    {"BTL_BuildUpValet", BuildUpValet},
    {"BTL_GetRemainExp", GetRemainExp},
    {"_BTL_GetValetMaxLevel", GetValetMaxLevel},
    {"BTL_CheckYouriki", CheckYouriki},
    {"BTL_SetYoukon", SetYoukon},
    {"BTL_AddYoukon", AddYoukon},
    {"_BTL_GetValetYoukon", GetValetYoukon},
    {"_BTL_GetValetYoukonLimit", GetValetYoukonLimit},
    {"BTL_SetValetYoukon", SetValetYoukon},
    {"BTL_AddValetYoukon", AddValetYoukon},
    {"BTL_ComputeSetYoukonCost", ComputeSetYoukonCost},
    {"BTL_ComputeAddYoukonCost", ComputeAddYoukonCost},
    {"BTL_SetValetYouriki", SetValetYouriki},
    {"BTL_AddValetYouriki", AddValetYouriki},
    {"BTL_GetValetYourikiRankLimit", GetValetYourikiRankLimit},
    {"BTL_SetValetYourikiRank", SetValetYourikiRank},
    {"BTL_AddValetYourikiRank", AddValetYourikiRank},
    {"BTL_NormalizeSpoofer", NormalizeSpoofer},
    {"BTL_SetValetLevel", SetValetLevel},
    {"BTL_SetValetExp", SetValetExp},
    {"BTL_AddValetExp", AddValetExp},
};

// These handlers skip CheckArguments and are registered through ProvideCampGlobals. Two of the
// names share the handler that does nothing.
constexpr ScriptApiFunction kCampGlobals[] = {
    {"BTL_GetValets", GetValets},
    {"BTL_GetBuildUpCost", GetBuildUpCost},
    {"BTL_ResetDisableZako", NoEffect},
    {"BTL_AddValet", AddValet},
    {"BTL_GetCannotImportItems", NoEffect},
    {"BTL_TrySetValetYourikiRank", TrySetValetYourikiRank},
    {"BTL_TryAddValetYourikiRank", TryAddValetYourikiRank},
};

}  // namespace

void ProvideValetScriptFunctions()
{
  ProvideScriptApiFunctions(kFunctions);
  ProvideCampGlobals(kCampGlobals);
}
