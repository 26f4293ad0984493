#include "script/lua_checked_loads.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <lua.hpp>

#include "script/lua_chunk_check.h"

namespace {

// Compiles whole chunk bytes: pushes the function, or nil and the message.
int LoadCheckedBuffer(lua_State* L, const char* bytes, size_t size, const char* name)
{
  if (const char* fault = precompiled_chunk_fault(bytes, size)) {
    lua_pushnil(L);
    lua_pushfstring(L, "precompiled chunk refused: %s", fault);
    return 2;
  }
  if (luaL_loadbuffer(L, bytes, size, name) == 0) return 1;
  lua_pushnil(L);
  lua_insert(L, -2);
  return 2;
}

int LoadString(lua_State* L)
{
  size_t size = 0;
  const char* bytes = luaL_checklstring(L, 1, &size);
  return LoadCheckedBuffer(L, bytes, size, luaL_optstring(L, 2, bytes));
}

// load(reader [, name]): the reader's pieces up to a nil or an empty one.
// A reader that fails or gives something else makes load give nil and the
// message, as the standard load does.
int Load(lua_State* L)
{
  luaL_checktype(L, 1, LUA_TFUNCTION);
  const char* name = luaL_optstring(L, 2, "=(load)");
  lua_settop(L, 2);
  luaL_Buffer chunk;
  luaL_buffinit(L, &chunk);
  for (;;) {
    lua_pushvalue(L, 1);
    if (lua_pcall(L, 0, 1, 0) != 0) {
      lua_pushnil(L);
      lua_insert(L, -2);
      return 2;
    }
    if (lua_isnil(L, -1) || (lua_type(L, -1) == LUA_TSTRING && lua_objlen(L, -1) == 0)) {
      lua_pop(L, 1);
      break;
    }
    if (lua_type(L, -1) != LUA_TSTRING) {
      lua_pushnil(L);
      lua_pushliteral(L, "reader function must return a string");
      return 2;
    }
    luaL_addvalue(&chunk);
  }
  luaL_pushresult(&chunk);
  size_t size = 0;
  const char* bytes = lua_tolstring(L, -1, &size);
  return LoadCheckedBuffer(L, bytes, size, name);
}

// The chunk of a file as the standard loader reads it: a first line that
// begins with '#' is skipped (a text chunk keeps its line break, so that
// line numbers stay), and a precompiled chunk starts at its signature.
int LoadFileChunk(lua_State* L, const char* path)
{
  const int name_index = lua_gettop(L) + 1;
  if (path)
    lua_pushfstring(L, "@%s", path);
  else
    lua_pushliteral(L, "=stdin");
  std::FILE* file = path ? std::fopen(path, "r") : stdin;
  if (!file) {
    lua_pushnil(L);
    lua_pushfstring(L, "cannot open %s: %s", lua_tostring(L, name_index) + 1, std::strerror(errno));
    return 2;
  }
  luaL_Buffer whole;
  luaL_buffinit(L, &whole);
  for (;;) {
    char* piece = luaL_prepbuffer(&whole);
    const size_t got = std::fread(piece, 1, LUAL_BUFFERSIZE, file);
    luaL_addsize(&whole, got);
    if (got < LUAL_BUFFERSIZE) break;
  }
  const bool failed = std::ferror(file) != 0;
  if (file != stdin) std::fclose(file);
  luaL_pushresult(&whole);
  if (failed) {
    lua_pushnil(L);
    lua_pushfstring(L, "cannot read %s", lua_tostring(L, name_index) + 1);
    return 2;
  }
  size_t size = 0;
  const char* bytes = lua_tolstring(L, -1, &size);
  const char* start = bytes;
  const char* end = bytes + size;
  bool line_skipped = false;
  if (start < end && *start == '#') {
    const void* line_end = std::memchr(start, '\n', size_t(end - start));
    start = line_end ? static_cast<const char*>(line_end) + 1 : end;
    line_skipped = true;
  }
  if (start < end && *start == LUA_SIGNATURE[0]) {
    start = static_cast<const char*>(std::memchr(bytes, LUA_SIGNATURE[0], size));
  } else if (line_skipped) {
    lua_pushliteral(L, "\n");
    lua_pushlstring(L, start, size_t(end - start));
    lua_concat(L, 2);
    start = lua_tolstring(L, -1, &size);
    end = start + size;
  }
  return LoadCheckedBuffer(L, start, size_t(end - start), lua_tostring(L, name_index));
}

int LoadFile(lua_State* L) { return LoadFileChunk(L, luaL_optstring(L, 1, nullptr)); }

int DoFile(lua_State* L)
{
  const char* path = luaL_optstring(L, 1, nullptr);
  lua_settop(L, 1);
  if (LoadFileChunk(L, path) != 1) lua_error(L);
  const int base = lua_gettop(L) - 1;
  lua_call(L, 0, LUA_MULTRET);
  return lua_gettop(L) - base;
}

// require's loader of Lua files: the first readable file that package.path
// names for the module, as the standard searcher finds it.
int LoadLuaModule(lua_State* L)
{
  const char* module = luaL_checkstring(L, 1);
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "path");
  const char* templates = lua_tostring(L, -1);
  if (!templates) return luaL_error(L, LUA_QL("package.path") " must be a string");
  const char* name = luaL_gsub(L, module, ".", LUA_DIRSEP);
  lua_pushliteral(L, "");  // the files tried, for require's message
  const int tried = lua_gettop(L);
  while (*templates) {
    while (*templates == *LUA_PATHSEP) ++templates;
    if (!*templates) break;
    const char* stop = std::strchr(templates, *LUA_PATHSEP);
    if (!stop) stop = templates + std::strlen(templates);
    lua_pushlstring(L, templates, size_t(stop - templates));
    templates = stop;
    const char* path = luaL_gsub(L, lua_tostring(L, -1), LUA_PATH_MARK, name);
    if (std::FILE* file = std::fopen(path, "r")) {
      std::fclose(file);
      if (LoadFileChunk(L, path) != 1)
        return luaL_error(L, "error loading module " LUA_QS " from file " LUA_QS ":\n\t%s", module, path,
                          lua_tostring(L, -1));
      return 1;
    }
    lua_pushfstring(L, "\n\tno file " LUA_QS, path);
    lua_remove(L, -2);  // the path
    lua_remove(L, -2);  // the template
    lua_concat(L, 2);   // onto the files tried, in its place
  }
  lua_settop(L, tried);
  return 1;
}

}  // namespace

void OpenCheckedLoads(lua_State* L)
{
  lua_register(L, "loadstring", LoadString);
  lua_register(L, "load", Load);
  lua_register(L, "loadfile", LoadFile);
  lua_register(L, "dofile", DoFile);
  lua_getglobal(L, "package");
  if (lua_istable(L, -1)) {
    lua_getfield(L, -1, "loaders");
    if (lua_istable(L, -1)) {
      lua_pushcfunction(L, LoadLuaModule);
      lua_rawseti(L, -2, 2);
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}
