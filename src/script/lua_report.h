#pragma once
// Error texts of failed calls into Lua: the error with the Lua call stack.

#include <cstddef>
#include <string>
#include <string_view>

struct lua_State;

// Every "/" and every "/" directly followed by "\" becomes one "\".
std::string NormaliseSlashes(std::string_view text);

// Writes one value: tables with their contents, pointers in bare hex.
void FormatLuaValue(std::string& out, lua_State* L, int index);

// Writes the levels of the state's call stack, one per line.
void DumpLuaCallStack(std::string& out, lua_State* L);

// The error on top of the stack, "-- Lua call stack", the levels of the
// thread (or of the state itself) and "--".
std::string FormatLuaError(lua_State* L, lua_State* thread);

// The message handler of every protected call of the engine.
int LuaMessageHandler(lua_State* L);

// "%s : %s" with the kind text of the status and the error text on top of
// the stack, cut to the buffer.
void ReportScriptError(char* buffer, size_t size, lua_State* L, int status);
