// Ending a script that never gives the main thread back when the game is
// asked to quit. Nothing is hooked while no quit is pending: a quit request
// that comes while a call into Lua runs sets a hook on the state that runs
// scripts and on the coroutine running now, and the hook raises an error
// there, which ends the script with the usual error report. A coroutine
// that ends so hooks the one that resumed it, and coroutines made from a
// hooked one inherit the hook. While hooked, a call to a function that would
// catch the error (pcall, xpcall, a resume, load) fails where it is made, so a
// script that catches errors cannot go on. The hook stays until the
// outermost call returns. Finalizers run with hooks off: a call that a quit
// has not ended within a second ends the program, with the quit's log line
// and exit status 0.
#pragma once

struct lua_State;

// The state whose scripts a quit ends; null for none. The state's
// protected-call and resume functions are noted then.
void watch_script_state(lua_State* L);
// lua_resume(co, narg) from L, watched: a quit ends the coroutine and then L.
int resume_watched(lua_State* L, lua_State* co, int narg);

// Around every call into the watched state.
void script_call_begin();
void script_call_end();
// Closes the watched state (its finalizers run, watched like a call).
void close_watched_state(lua_State* L);

// Safe to call from a signal handler.
void request_script_quit();
bool script_quit_requested();
// For a run that goes on from call to call: whether it must stop, because a
// quit was requested or the desktop asks the program to end (which then
// counts as a quit request). Main thread only.
bool script_run_must_end();

// SIGTERM and SIGINT also end a running script; the handlers that were
// there before (SDL's, which post the quit event) still run. A call that has
// run for a second also starts looking at the event queue for a close
// request, which ends it the same way. Installed once.
void interrupt_scripts_on_quit_signals();
