// Precompiled chunks still load; one whose declared counts are more than its
// bytes hold is refused before Lua's loader reserves anything for them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include <lua.hpp>

#include "log_capture.h"
#include "lua_test_state.h"
#include "script/lua_chunk_check.h"

namespace {

template <class T>
std::string bytes_of(T value)
{
  std::string out(sizeof value, '\0');
  std::memcpy(out.data(), &value, sizeof value);
  return out;
}

// A chunk of one function with the given counts and no bytes behind them.
std::string chunk(uint64_t source, int32_t code, int32_t constants, int32_t nested, int32_t lines)
{
  std::string c("\x1bLua\x51\x00\x01\x04\x08\x04\x08\x00", 12);
  c += bytes_of(source);
  c += bytes_of(int32_t(0)) + bytes_of(int32_t(0)) + std::string("\x00\x00\x02\x02", 4);
  c += bytes_of(code) + bytes_of(constants) + bytes_of(nested) + bytes_of(lines);
  c += bytes_of(int32_t(0)) + bytes_of(int32_t(0));
  return c;
}

std::string dumped(LuaTestState& lua, const char* code)
{
  lua_State* L = lua.L();
  luaL_loadstring(L, code);
  lua_getglobal(L, "string");
  lua_getfield(L, -1, "dump");
  lua_pushvalue(L, -3);
  lua_call(L, 1, 1);
  size_t size = 0;
  const char* bytes = lua_tolstring(L, -1, &size);
  std::string out(bytes, size);
  lua_settop(L, 0);
  return out;
}

TEST(PrecompiledChunks, LoadWhenTheirCountsFit)
{
  LuaTestState lua;
  const std::string bytes = dumped(lua, "local t = {1, 'two', 3.5} answer = function() return #t * 14 end");
  EXPECT_EQ(precompiled_chunk_fault(bytes.data(), bytes.size()), nullptr);
  ASSERT_TRUE(RunScriptChunk(lua.caller(), bytes.data(), bytes.size(), u"compiled"));
  EXPECT_EQ(lua.Run("return answer()"), "42");
  lua_pushlstring(lua.L(), bytes.data(), bytes.size());
  lua_setglobal(lua.L(), "compiled");
  EXPECT_EQ(lua.Run("local f = loadstring(compiled) f() return answer()"), "42");
  EXPECT_EQ(precompiled_chunk_fault("return 1", 8), nullptr) << "text is not precompiled";
}

TEST(PrecompiledChunks, CountsBeyondTheirBytesAreRefusedBeforeLoading)
{
  const std::string whole = chunk(0, 0, 0, 0, 0);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"source name", chunk(uint64_t(1) << 40, 0, 0, 0, 0)},
      {"instructions", chunk(0, 0x10000000, 0, 0, 0)},
      {"negative instructions", chunk(0, -1, 0, 0, 0)},
      {"constants", chunk(0, 0, 0x7FFFFFFF, 0, 0)},
      {"nested functions", chunk(0, 0, 0, 0x01000000, 0)},
      {"line numbers", chunk(0, 0, 0, 0, 0x20000000)},
      {"cut short", whole.substr(0, whole.size() - 3)},
  };
  LuaTestState lua;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(precompiled_chunk_fault(c.bytes.data(), c.bytes.size()), nullptr);
    LogCapture log;
    EXPECT_FALSE(RunScriptChunk(lua.caller(), c.bytes.data(), c.bytes.size(), u"damaged"));
    EXPECT_NE(log.Text().find("precompiled chunk refused"), std::string::npos);
    lua_pushlstring(lua.L(), c.bytes.data(), c.bytes.size());
    lua_setglobal(lua.L(), "damaged");
    EXPECT_EQ(lua.Run("local f, why = loadstring(damaged) return f, why ~= nil"), "nil,true");
  }
}

}  // namespace
