/*
 * Turns Lua values, call stacks and errors into text. FormatLuaError takes the error on top of the
 * stack and appends DumpLuaCallStack, which measures the depth by StackDepth and then writes
 * source, line, name, upvalues and locals level by level, each value through a ValuePrinter.
 * LuaMessageHandler does this while the failed call's levels still exist and leaves the finished
 * text as the new error value; ReportScriptError can then cut that text into a caller's buffer.
 * The value and stack writers leave the Lua stack at the height they found.
 */
#include "script/lua_report.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include <lua.hpp>

#include "foundation/utf_text.h"
#include "script/script_paths.h"

namespace {

// Nesting beyond this depth is written as "{...}", so a deep or
// self-containing table cannot exhaust the C stack or loop for ever.
constexpr int kMaxTableDepth = 32;

void AppendPointer(std::string& out, const void* p)
{
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(p)));
  out += buffer;
}

// Six significant digits whatever the locale: 0.1 gives "0.1" and 1234567 gives "1.23457e+06".
// to_chars writes no terminating zero, so the end comes from result.ptr.
void AppendNumber(std::string& out, double d)
{
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general, 6);
  out.append(buffer, result.ptr);
}

// The set holds the tables on the way down to the current value, not all those seen: a table
// inside itself is cut short, while one reached twice side by side is written out twice.
struct ValuePrinter {
  std::string& out;
  lua_State* L;
  std::unordered_set<const void*> open;  // tables being written

  void Value(int index, int depth);
  void Table(int index, int depth);
  void Userdata(int index, int depth);
};

void ValuePrinter::Value(int index, int depth)
{
  // Table and Userdata push values, which would shift a relative index, so it is made absolute
  // first: with five values on the stack, -1 becomes 5. Pseudo-indexes stay as they are.
  if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L) + index + 1;
  switch (lua_type(L, index)) {
    case LUA_TNONE:
      out += "none";
      break;
    case LUA_TNIL:
      out += "nil";
      break;
    case LUA_TBOOLEAN:
      out += lua_toboolean(L, index) ? "true" : "false";
      break;
    case LUA_TLIGHTUSERDATA:
      out += '<';
      AppendPointer(out, lua_touserdata(L, index));
      out += '>';
      break;
    case LUA_TNUMBER:
      AppendNumber(out, lua_tonumber(L, index));
      break;
    case LUA_TSTRING: {
      size_t length = 0;
      // Only real strings get here. lua_tolstring would turn a number into a string in place, and
      // doing that to a key breaks the lua_next walk in Table. The length keeps embedded zeros.
      const char* s = lua_tolstring(L, index, &length);
      out += '"';
      if (s)
        out.append(s, length);
      else
        out += "(NULL)";
      out += '"';
      break;
    }
    case LUA_TTABLE:
      Table(index, depth);
      break;
    case LUA_TFUNCTION:
      out += "fun(";
      AppendPointer(out, lua_topointer(L, index));
      out += ')';
      break;
    case LUA_TUSERDATA:
      Userdata(index, depth);
      break;
    case LUA_TTHREAD:
      out += "co(";
      AppendPointer(out, lua_topointer(L, index));
      out += ')';
      break;
    default:
      out += "unknown";
      break;
  }
}

// The array part comes first without keys, then the other pairs: {10, 20, x=5} is written as
// {10,20, "x"=5}. Raw access and lua_next run no metamethods, so writing a table calls no script
// code for the table itself.
void ValuePrinter::Table(int index, int depth)
{
  const void* table = lua_topointer(L, index);
  if (depth >= kMaxTableDepth || open.count(table) || !lua_checkstack(L, 4)) {
    out += "{...}";
    return;
  }
  open.insert(table);
  out += '{';
  size_t length = lua_objlen(L, index);
  for (size_t i = 1; i <= length; ++i) {
    if (i > 1) out += ',';
    lua_rawgeti(L, index, static_cast<int>(i));
    Value(-1, depth + 1);
    lua_pop(L, 1);
  }
  bool first = true;
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    if (lua_type(L, -2) == LUA_TNUMBER) {
      lua_Number key = lua_tonumber(L, -2);
      if (key >= 1 && key <= static_cast<lua_Number>(length)) {
        // Elements 1 to length are already written. Just the value is popped, since lua_next needs
        // the key to go on.
        lua_pop(L, 1);
        continue;
      }
    }
    if (first)
      out += length > 0 ? ", " : "";
    else
      out += ',';
    first = false;
    Value(-2, depth + 1);
    out += '=';
    Value(-1, depth + 1);
    lua_pop(L, 1);
  }
  out += '}';
  // Leaving the table takes it off the path, so a later sibling that refers to it is written in
  // full.
  open.erase(table);
}

// Writes the address and size, then the result of __tostring if the metatable has one. The call is
// protected, so an error raised by that metamethod leaves the report going without the third part.
void ValuePrinter::Userdata(int index, int depth)
{
  out += '<';
  AppendPointer(out, lua_touserdata(L, index));
  out += ',';
  out += std::to_string(lua_objlen(L, index));
  if (lua_checkstack(L, 3) && lua_getmetatable(L, index)) {
    lua_pushliteral(L, "__tostring");
    lua_rawget(L, -2);
    if (lua_isfunction(L, -1)) {
      lua_pushvalue(L, index);
      if (lua_pcall(L, 1, 1, 0) == 0) {
        out += ',';
        if (lua_type(L, -1) == LUA_TSTRING)
          out += lua_tostring(L, -1);
        else
          Value(-1, depth + 1);
      }
    }
    // Two values lie here in every case: the metatable, and above it the result, the error value
    // or the field that was no function.
    lua_pop(L, 2);
  }
  out += '>';
}

// Lua gives its internal variables names in brackets, such as "(*temporary)", and the upvalues of
// C functions an empty name.
bool Hidden(const char* name) { return name == nullptr || name[0] == 0 || name[0] == '(' || name[0] == '_'; }

void AppendSource(std::string& out, const lua_Debug& ar)
{
  // Lua marks a chunk loaded from a file with '@'; other chunks show their shortened source text
  // in quotes.
  if (ar.source && ar.source[0] == '@') {
    std::string path = NormaliseSlashes(ar.short_src);
    out += IsRelativePath(path) ? u16_to_utf8(ScriptDisplayPath(utf8_to_u16(path))) : path;
  } else {
    out += '"';
    out += ar.short_src;
    out += '"';
  }
}

}  // namespace

std::string NormaliseSlashes(std::string_view text)
{
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '/') {
      out += '\\';
      if (i + 1 < text.size() && text[i + 1] == '\\') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

void FormatLuaValue(std::string& out, lua_State* L, int index)
{
  ValuePrinter printer{out, L, {}};
  printer.Value(index, 0);
}

namespace {

// The number of levels on the stack. Finding a level walks the stack from
// its top, so the depth is found by halving, not level by level.
int StackDepth(lua_State* L)
{
  // For five levels, 1, 2 and 4 are found present and 8 absent; halving then tries 6 and 5, both
  // absent, and the result is 5. Level "present" exists and level "absent" does not throughout the
  // second loop.
  lua_Debug ar;
  if (!lua_getstack(L, 0, &ar)) return 0;
  int present = 0, absent = 1;
  while (lua_getstack(L, absent, &ar)) {
    present = absent;
    absent *= 2;
  }
  while (absent - present > 1) {
    const int middle = present + (absent - present) / 2;
    (lua_getstack(L, middle, &ar) ? present : absent) = middle;
  }
  return present + 1;
}

// A deep stack (a function that calls itself without end) is shown by its
// top and bottom levels only: the whole of it would take minutes to write.
constexpr int kTopLevels = 12;
constexpr int kBottomLevels = 10;

}  // namespace

void DumpLuaCallStack(std::string& out, lua_State* L)
{
  int top = lua_gettop(L);
  bool written = false;
  lua_Debug ar;
  const int depth = StackDepth(L);
  for (int level = 0; level < depth && lua_getstack(L, level, &ar); ++level) {
    if (level == kTopLevels && depth > kTopLevels + kBottomLevels) {
      out += written ? "\r\n..." : "...";
      written = true;
      // The loop's increment adds the missing one: at depth 100 this sets 89, and levels 90 to 99
      // follow. A stack of up to 22 levels is written whole.
      level = depth - kBottomLevels - 1;
      continue;
    }
    // The "f" pushes the level's function, which lua_getupvalue needs below; "function" is its
    // index.
    if (!lua_checkstack(L, 4) || !lua_getinfo(L, "Slunf", &ar)) break;
    int function = lua_gettop(L);
    // C levels are passed over until something is written, so the message handler and the C
    // function that raised the error do not head the list. Later C levels are shown.
    bool skip = std::strcmp(ar.what, "tail") == 0 || (!written && std::strcmp(ar.what, "C") == 0);
    if (!skip) {
      if (written) out += "\r\n";
      written = true;
      AppendSource(out, ar);
      if (ar.currentline != -1) {
        out += '(';
        out += std::to_string(ar.currentline);
        out += ')';
      }
      out += ':';
      if (ar.name && ar.name[0]) {
        out += ' ';
        out += ar.name;
        out += "()";
      }
      // One " name=value" per visible variable; the getter pushes the value.
      auto append_variable = [&](const char* name) {
        if (!Hidden(name)) {
          out += ' ';
          out += name;
          out += '=';
          FormatLuaValue(out, L, -1);
        }
        // Drops the variable's value but keeps the function for the next upvalue.
        lua_settop(L, function);
      };
      for (int i = 1; i <= ar.nups; ++i) {
        const char* name = lua_getupvalue(L, function, i);
        if (name == nullptr) break;
        append_variable(name);
      }
      for (int i = 1;; ++i) {
        const char* name = lua_getlocal(L, &ar, i);
        if (name == nullptr) break;
        append_variable(name);
      }
    }
    lua_settop(L, top);
  }
  if (written) out += "\r\n";
  lua_settop(L, top);
}

std::string FormatLuaError(lua_State* L, lua_State* thread)
{
  std::string out;
  // True for numbers too, so error(5) reports "5"; a table or nil becomes "unknown error".
  if (lua_isstring(L, -1)) {
    size_t length = 0;
    const char* s = lua_tolstring(L, -1, &length);
    out = NormaliseSlashes(std::string_view(s, length));
    out += "\r\n";
  } else {
    out = "unknown error\r\n";
  }
  out += "-- Lua call stack\r\n";
  DumpLuaCallStack(out, thread ? thread : L);
  out += "--\r\n";
  return out;
}

int LuaMessageHandler(lua_State* L)
{
  std::string text = FormatLuaError(L, nullptr);
  // The text is already copied out of Lua, so the error value it came from can go.
  lua_settop(L, 0);
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}

// A status without a kind text gives " : " and the error text, and an error that is no string or
// number leaves the part after the colon empty. The result is terminated even when cut.
void ReportScriptError(char* buffer, size_t size, lua_State* L, int status)
{
  if (size == 0) return;
  const char* kind = status == LUA_ERRRUN      ? "SCRIPT RUNTIME ERROR"
                     : status == LUA_ERRSYNTAX ? "SCRIPT SYNTAX ERROR"
                     : status == LUA_ERRMEM    ? "SCRIPT MEMORY ERROR"
                     : status == LUA_ERRFILE   ? "SCRIPT FILE ERROR"
                                               : "";
  const char* text = lua_tostring(L, -1);
  std::snprintf(buffer, size, "%s : %s", kind, text ? text : "");
}
