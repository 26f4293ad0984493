// Ending a script that never gives the main thread back when the game is
// asked to quit. Nothing is hooked while no quit is pending: a quit request
// that comes while a call into Lua runs sets a count hook on the state that
// runs scripts (and on the coroutine it is resuming), and the hook raises
// an error there, which ends the script with the usual error report. The
// hook stays until the outermost call returns, and pcall and xpcall then
// fail at once, so a script that catches errors cannot go on.
#pragma once

struct lua_State;

// The state whose scripts a quit ends; null for none.
void watch_script_state(lua_State* L);
// The coroutine that state is resuming now (null when none): hooks are per
// coroutine. Gives the one noted before.
lua_State* note_resumed_coroutine(lua_State* co);

// Around every call into the watched state.
void script_call_begin();
void script_call_end();

// Safe to call from a signal handler.
void request_script_quit();
bool script_quit_requested();

// SIGTERM and SIGINT also end a running script; the handlers that were
// there before (SDL's, which post the quit event) still run. A call that has
// run for a second also starts looking at the event queue for a close
// request, which ends it the same way. Installed once.
void interrupt_scripts_on_quit_signals();
