#pragma once
// The script API as the game wires it: its families provided and its
// package opened in every new Lua state of the engine.
#include "script/script_package.h"
#include "script_api/api_package.h"

inline void install_script_api()
{
  InstallScriptApi();
  script_package().install(ScriptApiPackage());
}
