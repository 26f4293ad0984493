#pragma once
// The binding package through which scripts reach the program. Each family
// of globals joins it by providing its functions by name; the package
// registers every provided name in its fixed registration order, so the
// order holds whichever families are built. A name nobody provided is not
// registered.
//
// A family provides its functions before the engine creates its Lua state,
// for example from start-up:
//   static const ScriptApiFunction kDataFunctions[] = {{"DAT_GetSigned", DatGetSigned}, ...};
//   ProvideScriptApiFunctions(kDataFunctions);

#include <span>

#include "script_api/api_function.h"

// Global functions of the package (GetVar ... RequestGameServer). Returns
// false, logging the name, when a name is not one of the package's.
bool ProvideScriptApiFunctions(std::span<const ScriptApiFunction> functions);
// The camp and valet globals, registered once per state by BindCampGlobals.
bool ProvideCampGlobals(std::span<const ScriptApiFunction> functions);

// Opens the package into a new state and returns 1.
int OpenScriptApi(lua_State* L);
// Registers the provided camp and valet globals.
void BindCampGlobals(lua_State* L);

// Provides the families built in this library.
void InstallScriptApi();

// The package as the engine's script package, which the game installs:
// every new engine state opens it and binds its camp and valet globals.
class script_package_service;
script_package_service& ScriptApiPackage();
