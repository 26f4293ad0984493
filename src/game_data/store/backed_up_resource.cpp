/*
 * Wraps a shared_ptr to the resources in a Lua userdata, so that the collector decides when the
 * last battle's references go.
 */
#include "game_data/store/backed_up_resource.h"

#include <new>

#include <lua.hpp>

namespace tobiro::data {

namespace {

constexpr const char* global_name = "btl_backuped_resource";
constexpr const char* metatable_name = "btl_backuped_resource_t";

using holder_t = std::shared_ptr<btl_backuped_resource_t>;

int collect(lua_State* L)
{
  // Lua frees the userdata's memory itself but runs no C++ destructor, so the reference must be
  // dropped here.
  static_cast<holder_t*>(lua_touserdata(L, 1))->~holder_t();
  return 0;
}

}  // namespace

std::shared_ptr<btl_backuped_resource_t> btl_backuped_resource_t::make(resources_t resources)
{
  return std::shared_ptr<btl_backuped_resource_t>(new btl_backuped_resource_t(std::move(resources)));
}

void keep_battle_resources(lua_State* L, btl_backuped_resource_t::resources_t& resources)
{
  holder_t held = btl_backuped_resource_t::make(std::move(resources));
  resources.clear();
  void* memory = lua_newuserdata(L, sizeof(holder_t));
  new (memory) holder_t(std::move(held));
  // Nonzero only when the metatable is new in this state; it is pushed either way, so __gc is set
  // just once.
  if (luaL_newmetatable(L, metatable_name) != 0) {
    lua_pushcfunction(L, collect);
    lua_setfield(L, -2, "__gc");
  }
  lua_setmetatable(L, -2);
  lua_setglobal(L, global_name);
}

void release_battle_resources(lua_State* L)
{
  lua_pushnil(L);
  lua_setglobal(L, global_name);
  // The nil only makes the userdata unreachable; the full collection runs its __gc now.
  lua_gc(L, LUA_GCCOLLECT, 0);
}

}  // namespace tobiro::data
