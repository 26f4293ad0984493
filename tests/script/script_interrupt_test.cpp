// A script that never returns is ended when the game is asked to quit. Each
// case runs in a child process: the quit request stays for the process.
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include <lua.hpp>

#include "lua_test_state.h"
#include "script/script_interrupt.h"

namespace {

volatile std::sig_atomic_t g_earlier_handler_ran = 0;
void earlier_handler(int) { g_earlier_handler_ran = 1; }

int ask_quit(lua_State*)
{
  request_script_quit();
  return 0;
}

int send_sigterm(lua_State*)
{
  std::raise(SIGTERM);
  return 0;
}

// Runs the chunk in the child; exits 0 when it failed (its report goes to
// the log) and a signal reached the handler that was there before.
void run_and_exit(const std::string& chunk)
{
  std::signal(SIGTERM, earlier_handler);
  interrupt_scripts_on_quit_signals();
  LuaTestState lua;
  lua_register(lua.L(), "ask_quit", ask_quit);
  lua_register(lua.L(), "send_sigterm", send_sigterm);
  const bool ok = RunScriptChunk(lua.caller(), chunk.data(), chunk.size(), u"endless");
  std::exit(!ok && (chunk.find("send_sigterm") == std::string::npos || g_earlier_handler_ran) ? 0 : 1);
}

TEST(ScriptInterrupt, EndlessScriptsEndWhenAQuitIsRequested)
{
  const char* const chunks[] = {
      "ask_quit() while true do end",
      "send_sigterm() while true do end",
      "ask_quit() while true do pcall(function() while true do end end) end",
      "local co = coroutine.create(function() ask_quit() while true do end end)\n"
      "coroutine_resume(co) while true do end",
  };
  for (const char* chunk : chunks)
    EXPECT_EXIT(run_and_exit(chunk), ::testing::ExitedWithCode(0), "the game is quitting") << chunk;
}

// The window's close button only shows in the event queue: a script that
// runs on ends once the queue holds the request, which stays there for the
// message loop.
void run_until_closed_and_exit(Uint32 type)
{
  SDL_Init(SDL_INIT_EVENTS);
  interrupt_scripts_on_quit_signals();
  std::thread([type] {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_WINDOWEVENT) e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
  }).detach();
  LuaTestState lua;
  const std::string chunk = "while true do end";
  const bool ok = RunScriptChunk(lua.caller(), chunk.data(), chunk.size(), u"endless");
  SDL_Event e;
  std::exit(!ok && SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, type, type) == 1 ? 0 : 1);
}

TEST(ScriptInterrupt, EndlessScriptsEndWhenTheWindowIsClosed)
{
  for (const Uint32 type : {Uint32(SDL_QUIT), Uint32(SDL_WINDOWEVENT)})
    EXPECT_EXIT(run_until_closed_and_exit(type), ::testing::ExitedWithCode(0), "the game is quitting") << type;
}

TEST(ScriptInterrupt, NothingIsHookedWithoutAQuit)
{
  LuaTestState lua;
  const std::string chunk = "local n = 0 for i = 1, 100000 do n = n + i end";
  EXPECT_TRUE(RunScriptChunk(lua.caller(), chunk.data(), chunk.size(), u"counting"));
  EXPECT_EQ(lua_gethook(lua.L()), nullptr);
  EXPECT_FALSE(script_quit_requested());
}

}  // namespace
