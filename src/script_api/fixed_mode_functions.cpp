/*
 * Answers a set of script globals with constants. Each binding passes its expected argument kinds
 * to CheckArguments under its own global name, then pushes its fixed result or nothing; no call
 * stores anything, so a setter has no effect on the matching getter.
 */
#include "script_api/fixed_mode_functions.h"

#include <tolua++.h>

#include "script_api/api_args.h"

namespace {

using enum ArgKind;

// The returned 1 is the count of Lua results, not the answer.
int PushFalse(lua_State* L)
{
  tolua_pushboolean(L, 0);
  return 1;
}

// The number is checked and dropped: after set_btlskipmode_id(2), get_btlskipmode_id still answers
// 0.
int SetBattleSkipMode(lua_State* L)
{
  CheckArguments(L, "set_btlskipmode_id", {Number});
  return 0;
}

int GetBattleSkipMode(lua_State* L)
{
  CheckArguments(L, "get_btlskipmode_id", {});
  return PushNumber(L, 0);
}

// The same text comes back for every number.
int GetBattleSkipModeText(lua_State* L)
{
  CheckArguments(L, "get_btlskipmode_text", {Number});
  tolua_pushstring(L, "");
  return 1;
}

// The name is a template parameter, so one body serves many globals and still reports the right
// name to CheckArguments.
template <const char* Name>
int NoArgumentFalse(lua_State* L)
{
  CheckArguments(L, Name, {});
  return PushFalse(L);
}

// With Value 3, as for _GetDorvani, the script receives the number 3; the other users of this
// template pass 0.
template <const char* Name, int Value>
int NoArgumentNumber(lua_State* L)
{
  CheckArguments(L, Name, {});
  return PushNumber(L, Value);
}

int ImportMenu(lua_State* L)
{
  CheckArguments(L, "_ImportMenu", {Number});
  return PushFalse(L);
}

// Takes four arguments and returns no results; _IsAvailableImport stays false afterwards.
int SetImportSource(lua_State* L)
{
  CheckArguments(L, "_SetImportSource", {String, String, Number, Number});
  return 0;
}

int ResetImportData(lua_State* L)
{
  CheckArguments(L, "_ResetImportData", {});
  return 0;
}

// Named arrays are needed because a string literal can't be a template argument. Using the same
// array as table key and as template argument keeps the registered name and the checked name
// identical.
constexpr char kIsSkipBattle[] = "IsSkipBattle", kIsSkipTrain[] = "IsSkipTrain", kIsEntryRanking[] = "IsEntryRanking",
               kIsSteam[] = "_IsSteam", kExportMenu[] = "_ExportMenu", kApplyImportData[] = "_ApplyImportData",
               kIsAvailableImport[] = "_IsAvailableImport", kIsAvailableExport[] = "_IsAvailableExport",
               kGetSardal[] = "_GetSardal", kGetDorvani[] = "_GetDorvani", kGetOrvane[] = "_GetOrvane",
               kGetPellica[] = "_GetPellica", kGetQuennet[] = "_GetQuennet";

// This product imports from its own predecessor: the third of the series.
constexpr int kOwnSeriesNumber = 3;

const ScriptApiFunction kFunctions[] = {
    {"set_btlskipmode_id", SetBattleSkipMode},
    {"get_btlskipmode_id", GetBattleSkipMode},
    {"get_btlskipmode_text", GetBattleSkipModeText},
    {kIsSkipBattle, NoArgumentFalse<kIsSkipBattle>},
    {kIsSkipTrain, NoArgumentFalse<kIsSkipTrain>},
    {kIsEntryRanking, NoArgumentFalse<kIsEntryRanking>},
    {kIsSteam, NoArgumentFalse<kIsSteam>},
    {kGetSardal, NoArgumentNumber<kGetSardal, 0>},
    {kGetDorvani, NoArgumentNumber<kGetDorvani, kOwnSeriesNumber>},
    {kGetOrvane, NoArgumentNumber<kGetOrvane, 0>},
    {kGetPellica, NoArgumentNumber<kGetPellica, 0>},
    {kGetQuennet, NoArgumentNumber<kGetQuennet, 0>},
    {"_ImportMenu", ImportMenu},
    {kExportMenu, NoArgumentFalse<kExportMenu>},
    {"_SetImportSource", SetImportSource},
    {kApplyImportData, NoArgumentFalse<kApplyImportData>},
    {"_ResetImportData", ResetImportData},
    {kIsAvailableImport, NoArgumentFalse<kIsAvailableImport>},
    {kIsAvailableExport, NoArgumentFalse<kIsAvailableExport>},
};

}  // namespace

std::span<const ScriptApiFunction> FixedModeFunctions() { return kFunctions; }
