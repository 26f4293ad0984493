#include "script/script_interrupt.h"

#include <unistd.h>

#include <csignal>

#include <atomic>
#include <chrono>
#include <thread>

#include <lua.hpp>

#include "foundation/log.h"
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

// The functions that would catch the quit's error (pcall, xpcall, the
// resumes, the body of a wrapped coroutine, load with its reader), by
// their C entry.
constexpr int kMaxProtectors = 8;
lua_CFunction g_protectors[kMaxProtectors] = {};

bool is_protector(lua_CFunction f)
{
  if (f == nullptr) return false;
  for (lua_CFunction p : g_protectors)
    if (p == f) return true;
  return false;
}

void quit_hook(lua_State* L, lua_Debug* ar)
{
  if (ar->event == LUA_HOOKCALL) {
    lua_getinfo(L, "f", ar);
    const lua_CFunction called = lua_tocfunction(L, -1);
    lua_pop(L, 1);
    if (!is_protector(called)) return;
  }
  luaL_error(L, kQuitting);
}

void hook(lua_State* L)
{
  if (L != nullptr) lua_sethook(L, quit_hook, LUA_MASKCOUNT | LUA_MASKCALL, kHookInstructions);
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
  hook(g_watched);
  hook(g_resumed);
  hook(L);
  luaL_error(L, kQuitting);
}

void watch_events(lua_State* L)
{
  if (L != nullptr) lua_sethook(L, event_hook, LUA_MASKCOUNT, kEventHookInstructions);
}

// A call still running a while after the quit hooked it runs where hooks
// are off (a finalizer) or in a C call that does not return: nothing but
// ending the program stops it, and the quit is what the player asked for.
// The wait is long enough for a slow C call that does return (a scene's
// pictures loading on a busy machine takes well over a second) to come back
// and let the game close cleanly, with its crash guard cleared.
constexpr auto kWatchStep = std::chrono::milliseconds(100);
constexpr auto kQuitGrace = std::chrono::seconds(5);
[[noreturn]] void give_up()
{
  debug_log("%s (a finalizer or a long call that does not return): the game ends now", kQuitting);
  ::_exit(0);
}

void watch_long_calls()
{
  using clock = std::chrono::steady_clock;
  unsigned seen = ~0u;
  clock::time_point running_since = clock::now(), quit_since{};
  bool quit_seen = false;
  for (;;) {
    std::this_thread::sleep_for(kWatchStep);
    const unsigned serial = g_call_serial;
    const clock::time_point now = clock::now();
    if (g_calls == 0 || serial != seen) {
      seen = serial;
      running_since = now;
      quit_seen = false;
      continue;
    }
    if (g_quit) {
      if (!quit_seen) {
        hook(g_watched);
        hook(g_resumed);
        quit_seen = true;
        quit_since = now;
      } else if (now - quit_since >= kQuitGrace) {
        give_up();
      }
    } else if (now - running_since >= kLongCall && !g_watching_events.exchange(true)) {
      watch_events(g_watched);
      watch_events(g_resumed);
    }
  }
}

// Hooks a thread that goes on running Lua as a quit or a watch demands.
void hook_as_pending(lua_State* L)
{
  if (g_calls == 0) return;
  if (g_quit)
    hook(L);
  else if (g_watching_events)
    watch_events(L);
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
  for (lua_CFunction& p : g_protectors) p = nullptr;
  if (L == nullptr) return;
  const int top = lua_gettop(L);
  int n = 0;
  const auto note = [&n, L] {
    if (n < kMaxProtectors && lua_iscfunction(L, -1)) g_protectors[n++] = lua_tocfunction(L, -1);
    lua_pop(L, 1);
  };
  for (const char* name : {"pcall", "xpcall", "coroutine_resume", "load"}) {
    lua_getglobal(L, name);
    note();
  }
  lua_getglobal(L, "coroutine");
  if (lua_istable(L, -1)) {
    lua_getfield(L, -1, "resume");
    note();
    // The body of a wrapped coroutine is one C function for every wrap.
    lua_getfield(L, -1, "wrap");
    if (lua_isfunction(L, -1) && luaL_loadstring(L, "") == 0 && lua_pcall(L, 1, 1, 0) == 0) note();
  }
  lua_settop(L, top);
}

int resume_watched(lua_State* L, lua_State* co, int narg)
{
  lua_State* outer = g_resumed.exchange(co);
  hook_as_pending(co);
  const int status = lua_resume(co, narg);
  g_resumed = outer;
  hook_as_pending(L);
  return status;
}

void script_call_begin()
{
  if (g_calls++ != 0) return;
  ++g_call_serial;
  // Once the game is quitting, every new call is ended as soon as it runs
  // long, not a watch's round later.
  if (g_quit) hook(g_watched);
}

void script_call_end()
{
  if (--g_calls != 0) return;
  if ((g_quit || g_watching_events.exchange(false)) && g_watched != nullptr) lua_sethook(g_watched, nullptr, 0, 0);
}

void close_watched_state(lua_State* L)
{
  if (L == nullptr) return;
  // Finalizers run with hooks off: only the watch's last resort reaches them.
  g_watched = nullptr;
  g_resumed = nullptr;
  script_call_begin();
  lua_close(L);
  script_call_end();
}

void request_script_quit()
{
  g_quit = true;
  if (g_calls == 0) return;
  hook(g_watched);
  hook(g_resumed);
}

bool script_quit_requested() { return g_quit; }

bool script_run_must_end()
{
  if (!g_quit && quit_event_waiting()) g_quit = true;
  return g_quit;
}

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
