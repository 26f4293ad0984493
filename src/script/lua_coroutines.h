// The resumes of the engine's state: the standard coroutine.resume and
// coroutine.wrap, and coroutine_resume (the standard resume with the
// coroutine's call stack in the error text), all watched so that a quit
// ends a script running inside a coroutine.
#pragma once

struct lua_State;

void OpenWatchedCoroutines(lua_State* L);
