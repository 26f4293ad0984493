#include "script/script_interrupt.h"

#include <csignal>

#include <atomic>
#include <chrono>
#include <thread>

#include <lua.hpp>

#include "platform/quit_event.h"

namespace {

std::atomic<lua_State*> g_watched{nullptr};
std::atomic<lua_State*> g_resumed{nullptr};
std::atomic<bool> g_quit{false};
std::atomic<int> g_calls{0};
// Counts outermost calls, so the watch can tell one long call from many.
std::atomic<unsigned> g_call_serial{0};
std::atomic<bool> g_watching_events{false};

// Often enough to end a loop at once, rarely enough to cost nothing.
constexpr int kHookInstructions = 1000;

constexpr const char* kQuitting = "the script was ended: the game is quitting";

int refuse_while_quitting(lua_State* L) { return luaL_error(L, kQuitting); }

void quit_hook(lua_State* L, lua_Debug*)
{
  // A script that catches errors in a loop would catch this one for ever:
  // from now on its protected calls fail where they are made.
  for (const char* name : {"pcall", "xpcall"}) {
    lua_pushcfunction(L, refuse_while_quitting);
    lua_setglobal(L, name);
  }
  luaL_error(L, kQuitting);
}

void hook(lua_State* L)
{
  if (L != nullptr) lua_sethook(L, quit_hook, LUA_MASKCOUNT, kHookInstructions);
}

// A close request only reaches the program through the event queue, which
// a script that never returns keeps the message loop from reading: while a
// call runs long, a hook looks at the queue now and then from inside it.
constexpr int kEventHookInstructions = 200000;
constexpr auto kLongCall = std::chrono::milliseconds(1000);

void event_hook(lua_State* L, lua_Debug*)
{
  if (!quit_event_waiting()) return;
  g_quit = true;
  quit_hook(L, nullptr);
}

void watch_events(lua_State* L)
{
  if (L != nullptr) lua_sethook(L, event_hook, LUA_MASKCOUNT, kEventHookInstructions);
}

void watch_long_calls()
{
  unsigned seen = ~0u;
  for (;;) {
    std::this_thread::sleep_for(kLongCall);
    const unsigned serial = g_call_serial;
    if (g_calls > 0 && serial == seen && !g_quit && !g_watching_events.exchange(true)) {
      watch_events(g_watched);
      watch_events(g_resumed);
    }
    seen = serial;
  }
}

struct sigaction g_previous[2];
constexpr int kSignals[2] = {SIGTERM, SIGINT};

void on_quit_signal(int signal)
{
  request_script_quit();
  for (int i = 0; i < 2; ++i) {
    if (kSignals[i] != signal) continue;
    const struct sigaction& before = g_previous[i];
    if (before.sa_handler == SIG_DFL) {
      std::signal(signal, SIG_DFL);
      std::raise(signal);
    } else if (before.sa_handler != SIG_IGN && before.sa_handler != nullptr) {
      before.sa_handler(signal);
    }
  }
}

}  // namespace

void watch_script_state(lua_State* L)
{
  g_watched = L;
  g_resumed = nullptr;
}

lua_State* note_resumed_coroutine(lua_State* co)
{
  if (co != nullptr && g_quit && g_calls > 0)
    hook(co);
  else if (co != nullptr && g_watching_events && g_calls > 0)
    watch_events(co);
  return g_resumed.exchange(co);
}

void script_call_begin()
{
  if (g_calls++ == 0) ++g_call_serial;
}

void script_call_end()
{
  if (--g_calls != 0) return;
  if ((g_quit || g_watching_events.exchange(false)) && g_watched != nullptr) lua_sethook(g_watched, nullptr, 0, 0);
}

void request_script_quit()
{
  g_quit = true;
  if (g_calls == 0) return;
  hook(g_watched);
  hook(g_resumed);
}

bool script_quit_requested() { return g_quit; }

void interrupt_scripts_on_quit_signals()
{
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::thread(watch_long_calls).detach();
  for (int i = 0; i < 2; ++i) {
    struct sigaction action {};
    action.sa_handler = on_quit_signal;
    sigemptyset(&action.sa_mask);
    sigaction(kSignals[i], &action, &g_previous[i]);
  }
}
