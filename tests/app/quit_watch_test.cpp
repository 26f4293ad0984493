// However the player quits (the menu, a script's _QuitGame, the window or a
// signal), the game's shut-down arms the quit's watch before the scenario
// reset closes the script state: a finalizer that never returns ends the
// program as a quit does instead of keeping it alive.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "app/game_wiring.h"
#include "script/lua_caller.h"
#include "script/script_engine.h"
#include "shell/shell_services.h"

namespace {

// In a child: the game's wiring, a script state holding an object whose
// finalizer loops for ever, then the shut-down's release of the scenario.
// Exits 1 should the release ever return.
void shut_down_over_an_endless_finalizer_and_exit()
{
  InstallGame();
  EnsureScriptEngine(nullptr, nullptr);
  const std::string chunk = "keep = newproxy(true) getmetatable(keep).__gc = function() while true do end end";
  RunScriptChunk(CurrentScriptEngine()->lua, chunk.data(), chunk.size(), u"finalizer");
  shell_scenario()->release();
  ::_exit(1);
}

TEST(QuitWatch, TheShutDownEndsAFinalizerThatNeverReturns)
{
  EXPECT_EXIT(shut_down_over_an_endless_finalizer_and_exit(), ::testing::ExitedWithCode(0),
              "the game is quitting \\(a finalizer");
}

}  // namespace
