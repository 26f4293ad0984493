/*
 * Binds the party's reset and test functions to Lua. Each binding declares its argument types to
 * CheckArguments, reads the arguments by their position from 1, and forwards them to a function of
 * the store. The resets answer true, the two test functions return nothing.
 */
#include "game_data/store/status_script_functions.h"

#include <tolua++.h>

#include "game_data/store/party_resets.h"
#include "script_api/api_args.h"
#include "script_api/api_package.h"

namespace {

using enum ArgKind;
using namespace tobiro::data;

int PushTrue(lua_State* L)
{
  // The returned 1 tells Lua how many pushed values are results.
  lua_pushboolean(L, true);
  return 1;
}

int ResetStatus(lua_State* L)
{
  CheckArguments(L, "_BTL_ResetStatus", {Boolean});
  reset_status(ArgBoolean(L, 1));
  return PushTrue(L);
}

int ResetItem(lua_State* L)
{
  CheckArguments(L, "BTL_ResetItem", {});
  reset_item_states();
  return PushTrue(L);
}

int ResetGameData(lua_State* L)
{
  CheckArguments(L, "BTL_ResetGameData", {});
  reset_run_seeds();
  return PushTrue(L);
}

// Level, hit point share, MP, DP, two unused numbers, TP, valet level and
// valet hit point share.
int TestStatus(lua_State* L)
{
  // All nine numbers are declared, although arguments 5 and 6 are never read.
  CheckArguments(L, "_BTL_TestStatus", {Number, Number, Number, Number, Number, Number, Number, Number, Number});
  // TP comes from argument 7 here but from argument 5 in TestStatus2, so the two argument lists
  // are not interchangeable. The cast for dp is explicit because braces reject an implicit
  // narrowing to float.
  test_status({.level = ArgInteger(L, 1),
               .hp_ratio = ArgNumber(L, 2),
               .mp = ArgInteger(L, 3),
               .dp = static_cast<float>(ArgNumber(L, 4)),
               .tp = ArgInteger(L, 7),
               .valet_level = ArgInteger(L, 8),
               .valet_hp_ratio = ArgNumber(L, 9)});
  return 0;
}

// Level, hit point share, MP, DP and TP; the last four numbers are unused.
int TestStatus2(lua_State* L)
{
  CheckArguments(L, "_BTL_TestStatus2", {Number, Number, Number, Number, Number, Number, Number, Number, Number});
  // Leaves the valet fields unnamed, so they keep the defaults of the parameter type.
  test_status_from_player({.level = ArgInteger(L, 1),
                           .hp_ratio = ArgNumber(L, 2),
                           .mp = ArgInteger(L, 3),
                           .dp = static_cast<float>(ArgNumber(L, 4)),
                           .tp = ArgInteger(L, 5)});
  return 0;
}

// The names scripts call; each must agree with the name its function passes to CheckArguments.
constexpr ScriptApiFunction kFunctions[] = {
    {"_BTL_ResetStatus", ResetStatus}, {"BTL_ResetItem", ResetItem},      {"BTL_ResetGameData", ResetGameData},
    {"_BTL_TestStatus", TestStatus},   {"_BTL_TestStatus2", TestStatus2},
};

}  // namespace

void ProvideStatusScriptFunctions() { ProvideScriptApiFunctions(kFunctions); }
