// A script that never returns is ended when the game is asked to quit. Each
// case runs in a child process: the quit request stays for the process.
#include <gtest/gtest.h>

#include <SDL.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include <lua.hpp>

#include "foundation/resource_paths.h"
#include "foundation/utf_text.h"
#include "lua_test_state.h"
#include "script/script_engine.h"
#include "script/script_interrupt.h"
#include "script/script_paths.h"
#include "script_files.h"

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

// SIGTERM from another thread a moment after the script started, as the
// desktop sends it.
void sigterm_later()
{
  std::thread([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(::getpid(), SIGTERM);
  }).detach();
}

// Runs the chunk in the child; exits 0 when it failed (its report goes to
// the log) and a signal reached the handler that was there before. The
// children end with _exit: the leak check at exit would only slow them.
void run_and_exit(const std::string& chunk)
{
  std::signal(SIGTERM, earlier_handler);
  interrupt_scripts_on_quit_signals();
  LuaTestState lua;
  lua_register(lua.L(), "ask_quit", ask_quit);
  lua_register(lua.L(), "send_sigterm", send_sigterm);
  if (chunk.find("-- SIGTERM later") != std::string::npos) sigterm_later();
  const bool ok = RunScriptChunk(lua.caller(), chunk.data(), chunk.size(), u"endless");
  ::_exit(!ok && (chunk.find("SIGTERM") == std::string::npos || g_earlier_handler_ran) ? 0 : 1);
}

TEST(ScriptInterrupt, EndlessScriptsEndWhenAQuitIsRequested)
{
  const char* const chunks[] = {
      "ask_quit() while true do end",
      "send_sigterm() while true do end -- SIGTERM",
      "ask_quit() while true do pcall(function() while true do end end) end",
      "local co = coroutine.create(function() ask_quit() while true do end end)\n"
      "coroutine_resume(co) while true do end",
      // Loops inside coroutines of the standard library, and what resumes them.
      "local co = coroutine.create(function() ask_quit() while true do end end)\n"
      "coroutine.resume(co) while true do end",
      "local co = coroutine.create(function() ask_quit() while true do end end)\n"
      "while true do coroutine.resume(co) end",
      "coroutine.wrap(function() ask_quit() while true do end end)()",
      "ask_quit() while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
      "coroutine.wrap(function() coroutine.wrap(function() while true do end end)() end)() -- SIGTERM later",
      // Catching the error through a protected call the quit did not replace.
      "local p = pcall ask_quit() while true do p(function() while true do end end) end",
      "local p = coroutine.resume ask_quit()\n"
      "while true do p(coroutine.create(function() while true do end end)) end",
      "ask_quit() while true do load(function() while true do end end) end",
      // Functions that call themselves without end.
      "local function f() return f() end ask_quit() f()",
      "local function f() pcall(f) return f() end ask_quit() while true do pcall(f) end",
      "local function f() pcall(f) return f() end f() -- SIGTERM later",
  };
  for (const char* chunk : chunks)
    EXPECT_EXIT(run_and_exit(chunk), ::testing::ExitedWithCode(0), "the game is quitting") << chunk;
}

// After a quit, each new call of a function that calls itself without end
// is ended too: the game makes calls on its way out.
void run_calls_after_a_quit_and_exit()
{
  interrupt_scripts_on_quit_signals();
  LuaTestState lua;
  const std::string chunk = "function f() while true do f() end end function g() return g() end";
  RunScriptChunk(lua.caller(), chunk.data(), chunk.size(), u"calls");
  request_script_quit();
  bool every_call_ended = true;
  for (int i = 0; i < 20; ++i)
    for (const char* name : {"f", "g"}) every_call_ended &= !CallLuaGlobal(lua.caller(), name, nullptr, 0, nullptr);
  ::_exit(every_call_ended ? 0 : 1);
}

TEST(ScriptInterrupt, EveryCallAfterAQuitEnds)
{
  EXPECT_EXIT(run_calls_after_a_quit_and_exit(), ::testing::ExitedWithCode(0), "the game is quitting");
}

// A finalizer runs with hooks off: a quit that cannot end it ends the
// program as a quit does, both while a script runs and while the state
// closes at exit.
void run_finalizer_and_exit(const std::string& chunk, bool close_after)
{
  interrupt_scripts_on_quit_signals();
  LuaCaller lua = NewLuaCaller();
  lua_register(lua.state, "ask_quit", ask_quit);
  RunScriptChunk(lua, chunk.data(), chunk.size(), u"finalizer");
  if (close_after) {
    request_script_quit();
    CloseLuaCaller(lua);
  }
  ::_exit(1);
}

TEST(ScriptInterrupt, AFinalizerThatNeverReturnsEndsTheProgramOnAQuit)
{
  const std::string endless = "local p = newproxy(true) getmetatable(p).__gc = function() while true do end end ";
  EXPECT_EXIT(run_finalizer_and_exit(endless + "p = nil ask_quit() collectgarbage()", false),
              ::testing::ExitedWithCode(0), "the game is quitting \\(a finalizer");
  EXPECT_EXIT(run_finalizer_and_exit(endless + "keep = p", true), ::testing::ExitedWithCode(0),
              "the game is quitting \\(a finalizer");
}

// A loop function that always answers a jump to itself, or a call of
// itself that returns at once, keeps the run going from call to call; the
// run ends at a quit or a close request.
void run_endless_script_and_exit(const std::string& code, bool by_close)
{
  std::signal(SIGTERM, earlier_handler);
  interrupt_scripts_on_quit_signals();
  SDL_Init(SDL_INIT_EVENTS);
  init_path_tables(u"TallimoWorks\\dorvani_3_trial");
  const std::string id = std::string("endless_") + code;
  WriteScriptFile(id, "function _" + id +
                          "_jump_(label) end\n"
                          "function _" +
                          id + "_loop_(label) if label == 'back' then return 'r' end return '" + code + "', '', '" +
                          (code == "c" ? "back" : "top") + "' end\n");
  EnsureScriptEngine(nullptr, nullptr);
  CallScript(ScriptResourcePath(utf8_to_u16(id)), "top", u": CallScript:");
  if (by_close) {
    std::thread([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      SDL_Event e{};
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
    }).detach();
  } else {
    sigterm_later();
  }
  ::_exit(!RunScript() && (by_close || g_earlier_handler_ran) ? 0 : 1);
}

TEST(ScriptInterrupt, EndlessJumpsAndCallsEndWhenAQuitIsRequested)
{
  for (const char* code : {"j", "c"})
    for (bool by_close : {false, true})
      EXPECT_EXIT(run_endless_script_and_exit(code, by_close), ::testing::ExitedWithCode(0), "the game is quitting")
          << code << by_close;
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
  ::_exit(!ok && SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, type, type) == 1 ? 0 : 1);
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
