// Every global name of the script package is a function in a script state
// of the game as it starts: a script never stops at a name the package
// lists but nobody provides.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <span>

#include <lua.hpp>

#include "app/game_wiring.h"
#include "script/lua_caller.h"
#include "script_api/api_names.h"
#include "script_api/api_package.h"

namespace {

// The number of listed names that are no function in a fresh state.
int unregistered_names()
{
  LuaCaller caller = NewLuaCaller();
  BindCampGlobals(caller.state);
  int missing = 0;
  for (std::span<const char* const> names :
       {ScenarioAndSystemNames(), TitleAndSceneNames(), EffectTestNames(), GameDataNames(), CampGlobalNames()}) {
    for (const char* name : names) {
      lua_getglobal(caller.state, name);
      if (!lua_isfunction(caller.state, -1)) {
        std::fprintf(stderr, "not registered: %s\n", name);
        ++missing;
      }
      lua_pop(caller.state, 1);
    }
  }
  CloseLuaCaller(caller);
  return missing;
}

TEST(ScriptNames, EveryListedNameIsRegistered)
{
  // The game's wiring installs for the whole process: a child of its own.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstallGame();
    const int missing = unregistered_names();
    std::fflush(nullptr);
    _exit(missing == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "names listed above are not registered";
}

}  // namespace
