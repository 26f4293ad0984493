/*
 * Lets Lua scripts read and write two stores, the script variables and the global variables, which
 * map names to 64-bit cells. A cell can be made from an integer, a real or two 32-bit words, and
 * the store keeps no note of which, so a script must read a variable with the getter that matches
 * its setter. The last two commands deal with memory variable names instead.
 */
#include "script_api/variable_functions.h"

#include <tolua++.h>

#include "script/script_variables.h"
#include "script_api/api_args.h"

namespace {

using enum ArgKind;

// A missing name reads as 0, just like a stored zero. Searching with find, not the index operator,
// keeps a read from creating an entry.
uint64_t FindCell(const ScriptVariableStore& store, const std::string& name)
{
  auto it = store.find(name);
  return it == store.end() ? 0 : it->second;
}

void StoreCell(ScriptVariableStore& store, std::string name, uint64_t cell)
{
  // Replaces the whole cell if the name exists, so nothing of an earlier value of another kind
  // remains.
  store.insert_or_assign(std::move(name), cell);
}

int PushInteger(lua_State* L, int32_t value)
{
  tolua_pushnumber(L, static_cast<lua_Number>(value));
  return 1;
}

int GetVar(lua_State* L)
{
  CheckArguments(L, "GetVar", {String});
  return PushInteger(L, GetScriptVariable(ArgString(L, 1)));
}

int GetVarF(lua_State* L)
{
  CheckArguments(L, "GetVarF", {String});
  tolua_pushnumber(L, GetScriptVariableReal(ArgString(L, 1)));
  return 1;
}

int GetVarB1st(lua_State* L)
{
  CheckArguments(L, "_GetVarB1st", {String});
  // Each half comes back signed: the word 0xFFFFFFFF reads as -1.
  return PushInteger(L, static_cast<int32_t>(GetScriptVariableRaw(ArgString(L, 1)).first));
}

int GetVarB2nd(lua_State* L)
{
  CheckArguments(L, "_GetVarB2nd", {String});
  return PushInteger(L, static_cast<int32_t>(GetScriptVariableRaw(ArgString(L, 1)).second));
}

int SetVar(lua_State* L)
{
  CheckArguments(L, "SetVar", {String, Number});
  SetScriptVariable(ArgString(L, 1), ArgInteger(L, 2));
  return 0;
}

int SetVarF(lua_State* L)
{
  CheckArguments(L, "SetVarF", {String, Number});
  StoreCell(ScriptVariables(), ArgString(L, 1), CellFromReal(ArgNumber(L, 2)));
  return 0;
}

int SetVarB(lua_State* L)
{
  CheckArguments(L, "_SetVarB", {String, Number, Number});
  // The casts keep the bits of negative arguments, so -1 goes in as 0xFFFFFFFF and _GetVarB1st or
  // _GetVarB2nd returns -1 again.
  StoreCell(ScriptVariables(), ArgString(L, 1),
            CellFromWords(static_cast<uint32_t>(ArgInteger(L, 2)), static_cast<uint32_t>(ArgInteger(L, 3))));
  return 0;
}

int HasVar(lua_State* L)
{
  CheckArguments(L, "HasVar", {String});
  // Tests for the name, not the value: a variable set to 0 still gives true.
  tolua_pushboolean(L, ScriptVariables().count(ArgString(L, 1)) ? 1 : 0);
  return 1;
}

int EraseVar(lua_State* L)
{
  CheckArguments(L, "EraseVar", {String});
  // Erasing a name that is not there does nothing.
  ScriptVariables().erase(ArgString(L, 1));
  return 0;
}

int InitGlobalVar(lua_State* L)
{
  CheckArguments(L, "InitGlobalVar", {});
  GlobalVariables().clear();
  return 0;
}

int GetGlobalVar(lua_State* L)
{
  CheckArguments(L, "GetGlobalVar", {String});
  // Takes the low 32 bits of the cell as a signed number, so a low half of 0xFFFFFFFF gives -1; a
  // missing name gives 0.
  return PushInteger(L, static_cast<int32_t>(static_cast<uint32_t>(FindCell(GlobalVariables(), ArgString(L, 1)))));
}

int SetGlobalVar(lua_State* L)
{
  CheckArguments(L, "SetGlobalVar", {String, Number});
  StoreCell(GlobalVariables(), ArgString(L, 1), CellFromInteger(ArgInteger(L, 2)));
  return 0;
}

int HasGlobalVar(lua_State* L)
{
  CheckArguments(L, "HasGlobalVar", {String});
  tolua_pushboolean(L, GlobalVariables().count(ArgString(L, 1)) ? 1 : 0);
  return 1;
}

int AddMemoryVerName(lua_State* L)
{
  CheckArguments(L, "_AddMemoryVerName", {String});
  AddMemoryVariableName(ArgString(L, 1));
  return 0;
}

int RedefinitionMemoryVar(lua_State* L)
{
  CheckArguments(L, "_RedefinitionMemoryVar", {String});
  std::string name = ArgString(L, 1);
  // Any name starting with '*' is passed on as null, while an empty name goes through as a name.
  // The empty test has to come before name[0] is looked at. The pointer is to a local string and
  // holds only for this call.
  memory_variables()->write(!name.empty() && name[0] == '*' ? nullptr : &name);
  return 0;
}

const ScriptApiFunction kFunctions[] = {
    {"GetVar", GetVar},
    {"GetVarF", GetVarF},
    {"_GetVarB1st", GetVarB1st},
    {"_GetVarB2nd", GetVarB2nd},
    {"SetVar", SetVar},
    {"SetVarF", SetVarF},
    {"_SetVarB", SetVarB},
    {"HasVar", HasVar},
    {"EraseVar", EraseVar},
    {"InitGlobalVar", InitGlobalVar},
    {"GetGlobalVar", GetGlobalVar},
    {"SetGlobalVar", SetGlobalVar},
    {"HasGlobalVar", HasGlobalVar},
    {"_AddMemoryVerName", AddMemoryVerName},
    {"_RedefinitionMemoryVar", RedefinitionMemoryVar},
};

}  // namespace

std::span<const ScriptApiFunction> VariableFunctions() { return kFunctions; }
