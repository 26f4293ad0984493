/*
 * Lets scripts read, set and reset the system flags by number. Reading and setting pass straight
 * through to the flag store, while a reset picks the value that suits the flag.
 */
#include "script_api/system_flag_functions.h"

#include <tolua++.h>

#include "script/system_flags.h"
#include "script_api/api_args.h"

namespace {

using enum ArgKind;

int ResetSystemFlag(lua_State* L)
{
  CheckArguments(L, "_ResetSystemFlag", {Number});
  // A negative number becomes a very large one, -1 for example 4294967295, and then fails the
  // range test in the default case.
  uint32_t number = static_cast<uint32_t>(ArgInteger(L, 1));
  switch (number) {
    // These three are on after a reset, unlike the flags of the default case.
    case LoadEnable:
    case RestartEnable:
    case DebugMsgFlag:
      SetSystemFlag(number, 1);
      break;
    // A reset leaves these two as they are.
    case AdvEffectEnable:
    case MovieSkip:
      break;
    case StrictWaitSkipped:
      ClearStrictWaitSkippedValue();
      break;
    default:
      if (number < SystemFlagCount) SetSystemFlag(number, 0);
      break;
  }
  return 0;
}

int SetSystemFlagBinding(lua_State* L)
{
  CheckArguments(L, "_SetSystemFlag", {Number, Boolean});
  // The script receives what SetSystemFlag returns, not the value it passed in.
  bool was = SetSystemFlag(static_cast<uint32_t>(ArgInteger(L, 1)), ArgBoolean(L, 2) ? 1 : 0);
  tolua_pushboolean(L, was ? 1 : 0);
  return 1;
}

int GetSystemFlagBinding(lua_State* L)
{
  CheckArguments(L, "_GetSystemFlag", {Number});
  tolua_pushboolean(L, GetSystemFlag(static_cast<uint32_t>(ArgInteger(L, 1))) ? 1 : 0);
  return 1;
}

const ScriptApiFunction kFunctions[] = {
    {"_ResetSystemFlag", ResetSystemFlag},
    {"_SetSystemFlag", SetSystemFlagBinding},
    {"_GetSystemFlag", GetSystemFlagBinding},
};

}  // namespace

std::span<const ScriptApiFunction> SystemFlagFunctions() { return kFunctions; }
