#pragma once
// Values passed to and returned from Lua.

#include <cstdint>
#include <string>
#include <vector>

struct lua_State;

struct ScriptValue {
  int32_t type = 0;      // Lua's type code: 0 nil, 1 boolean, 3 number, 4 string
  double number = 0.0;   // the number of a number value
  bool boolean = false;  // the truth of a boolean value
  std::string text;      // the UTF-8 text of a string value
};

using ScriptValues = std::vector<ScriptValue>;

int PushScriptValues(const ScriptValues& values, lua_State* L);
// Appends the top count values of the stack, bottom one first.
void CollectScriptValues(ScriptValues& values, lua_State* L, int count);
// The text of the value at the index when it exists and is a string.
const std::string* ScriptValueText(const ScriptValues& values, size_t index);

void AppendScriptString(ScriptValues& values, std::string text);
void AppendScriptNumber(ScriptValues& values, double number);
void AppendScriptBoolean(ScriptValues& values, bool flag);
