// Precompiled chunks still load; one whose declared counts are more than its
// bytes hold is refused before Lua's loader reserves anything for them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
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

// A file of the bytes in the test's temporary folder; its path as Lua
// reads it.
std::string file_of(const std::string& name, const std::string& bytes)
{
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

void set_global(LuaTestState& lua, const char* name, const std::string& value)
{
  lua_pushlstring(lua.L(), value.data(), value.size());
  lua_setglobal(lua.L(), name);
}

// Every way a script loads a chunk, from bytes, a reader or a file (the
// last two), each giving the chunk's first result or nil and whether a
// reason came with it.
const char* const kEveryLoad[] = {
    "local f, why = loadstring(bytes) return f and f() or f, why ~= nil",
    "local once = bytes local f, why = load(function() local s = once once = nil return s end) "
    "return f and f() or f, why ~= nil",
    "local i = 0 local f, why = load(function() i = i + 1 return bytes:sub(i, i) end) "
    "return f and f() or f, why ~= nil",
    "local f, why = loadfile(path) return f and f() or f, why ~= nil",
    "local ok, result = pcall(dofile, path) if ok then return result, false end return nil, result ~= nil",
};
constexpr std::size_t kFirstFileLoad = 3;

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

  const std::string returning = dumped(lua, "return 42");
  // A first line starting with '#' is skipped in files only.
  const struct {
    const char* what;
    std::string bytes;
    std::size_t first_load;
  } chunks[] = {{"text", "return 42", 0},
                {"precompiled", returning, 0},
                {"text after a '#' line", "#!lua\nreturn 42", kFirstFileLoad},
                {"precompiled after a '#' line", "#!lua\n" + returning, kFirstFileLoad}};
  for (const auto& c : chunks) {
    set_global(lua, "bytes", c.bytes);
    set_global(lua, "path", file_of("fits.lua", c.bytes));
    for (std::size_t i = c.first_load; i < std::size(kEveryLoad); ++i)
      EXPECT_EQ(lua.Run(kEveryLoad[i]), "42,false") << c.what << ": " << kEveryLoad[i];
  }
  // A '#' line keeps the line numbers of the text below it.
  set_global(lua, "path", file_of("lines.lua", "#!lua\nerror('here')"));
  EXPECT_NE(lua.Run("return select(2, pcall(dofile, path))").find("lines.lua:2: here"), std::string::npos);
  // require finds a module on package.path and loads it the same way.
  file_of("fits_module.lua", "return {answer = 42}");
  set_global(lua, "folder", std::string(::testing::TempDir()));
  EXPECT_EQ(lua.Run("package.path = folder .. '/?.lua' return require('fits_module').answer"), "42");
  const std::string missing = lua.Run("return select(2, pcall(require, 'no_such_module'))");
  EXPECT_NE(missing.find("no file '" + std::string(::testing::TempDir()) + "/no_such_module.lua'"), std::string::npos)
      << missing;
}

TEST(PrecompiledChunks, CountsBeyondTheirBytesAreRefusedBeforeLoading)
{
  const std::string whole = chunk(0, 0, 0, 0, 0);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"source name", chunk(uint64_t(1) << 40, 0, 0, 0, 0)}, {"instructions", chunk(0, 0x10000000, 0, 0, 0)},
      {"negative instructions", chunk(0, -1, 0, 0, 0)},      {"constants", chunk(0, 0, 0x7FFFFFFF, 0, 0)},
      {"nested functions", chunk(0, 0, 0, 0x01000000, 0)},   {"line numbers", chunk(0, 0, 0, 0, 0x20000000)},
      {"cut short", whole.substr(0, whole.size() - 3)},
  };
  LuaTestState lua;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(precompiled_chunk_fault(c.bytes.data(), c.bytes.size()), nullptr);
    LogCapture log;
    EXPECT_FALSE(RunScriptChunk(lua.caller(), c.bytes.data(), c.bytes.size(), u"damaged"));
    EXPECT_NE(log.Text().find("precompiled chunk refused"), std::string::npos);
    set_global(lua, "bytes", c.bytes);
    set_global(lua, "path", file_of("damaged.luac", c.bytes));
    for (const char* load : kEveryLoad) EXPECT_EQ(lua.Run(load), "nil,true") << load;
    EXPECT_NE(lua.Run("return select(2, pcall(dofile, path))").find("precompiled chunk refused"), std::string::npos);
    file_of("damaged_module.lua", c.bytes);
    set_global(lua, "folder", std::string(::testing::TempDir()));
    EXPECT_NE(lua.Run("package.path = folder .. '/?.lua' return select(2, pcall(require, 'damaged_module'))")
                  .find("precompiled chunk refused"),
              std::string::npos);
  }
}

}  // namespace
