/*
 * Checks the Lua call guard, the boxing of shared objects and the one-time binding against a real
 * Lua state that is opened and closed around each test. Function and arguments are pushed after
 * the guard is made, and the call hands back a result telling where the returned values lie. Stack
 * heights are compared afterwards, as leftovers would shift later indices. Object lifetime is read
 * from use counts, with a full collection forced where a box has to go.
 */
#include "runtime/lua_call.h"
#include "runtime/scenario_services.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <stdexcept>
#include <string>

using namespace tobiro;

namespace {

class LuaCall : public ::testing::Test {
 protected:
  void SetUp() override
  {
    L = luaL_newstate();
    luaL_openlibs(L);
  }
  void TearDown() override { lua_close(L); }
  // A failed ASSERT leaves only this function, so the calling test goes on after a broken chunk.
  // The message printed is the error Lua left on top of the stack.
  void run(const char* chunk) { ASSERT_EQ(luaL_dostring(L, chunk), 0) << lua_tostring(L, -1); }
  lua_State* L = nullptr;
};

struct thing_t {
  int value = 7;
};

struct thing_exposer : lua::exposer_t {
  void fill_methods(lua_State* state, lua::stack_index_t methods, lua::stack_index_t, int) const override
  {
    ++fills;
    lua_pushcfunction(state, [](lua_State* s) {
      lua_pushinteger(s, 42);
      return 1;
    });
    lua_setfield(state, methods.index, "answer");
  }
  // Shared by all instances, so a test sets it to zero before it counts.
  static inline int fills = 0;
};

struct other_exposer : lua::exposer_t {
  void fill_methods(lua_State*, lua::stack_index_t, lua::stack_index_t, int) const override {}
};

}  // namespace

TEST_F(LuaCall, CallsWithArgumentsAndKeepsAllResultsUntilTheResultGoes)
{
  run("function pair(a, b) return a + b, a * b end");
  lua_pushinteger(L, 99);  // below the guard's base: never touched
  {
    lua::call_t guard(L);
    lua_getglobal(L, "pair");
    lua_pushinteger(L, 3);
    lua_pushinteger(L, 4);
    lua::call_result_t r = guard.call();
    EXPECT_TRUE(r.ok);
    ASSERT_EQ(r.count, 2);
    // The base lies one below the first result: 3 + 4 = 7 is at base + 1 and 3 * 4 = 12 at base +
    // 2. Both are gone once the block ends.
    EXPECT_EQ(lua_tointeger(L, r.base + 1), 7);
    EXPECT_EQ(lua_tointeger(L, r.base + 2), 12);
  }
  EXPECT_EQ(lua_gettop(L), 1);
  EXPECT_EQ(lua_tointeger(L, 1), 99);
}

TEST_F(LuaCall, NothingPushedCallsNilAndFailsThroughTheEnginesHandler)
{
  struct handling_engine : core::null_scenario_engine_t {
    message_handler_t error_handler() override
    {
      return [](lua_State* s) {
        lua_pushstring(s, "handled");
        return 1;
      };
    }
  } engine;
  // Declared after engine, so the installation is undone before the engine is destroyed.
  const scoped_install<core::scenario_engine_t> installed(core::scenario_engine(), engine);
  lua::call_t guard(L);
  lua::call_result_t r = guard.call();
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.count, 1);
  EXPECT_STREQ(lua_tostring(L, -1), "handled");
}

TEST_F(LuaCall, CallIfSkipsANilFunctionWithSuccessAndNoResults)
{
  lua::call_t guard(L);
  lua_pushnil(L);
  lua_pushinteger(L, 1);
  lua::call_result_t r = guard.call_if(true);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaCall, AGuardWithoutACallRemovesWhatWasPushed)
{
  lua_pushinteger(L, 1);
  {
    lua::call_t guard(L);
    lua_pushinteger(L, 2);
    lua_pushinteger(L, 3);
  }
  EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(LuaCall, StackIndexMakesRelativeIndicesAbsolute)
{
  lua_pushinteger(L, 1);
  lua_pushinteger(L, 2);
  // Two values are on the stack, so -1 becomes 2. A pseudo index such as LUA_GLOBALSINDEX names no
  // slot and has to pass through unchanged.
  EXPECT_EQ(lua::stack_index_t(L, -1).index, 2);
  EXPECT_EQ(lua::stack_index_t(L, 1).index, 1);
  EXPECT_EQ(lua::stack_index_t(L, LUA_GLOBALSINDEX).index, LUA_GLOBALSINDEX);
}

TEST_F(LuaCall, BoxesOfOneTypeShareOneMetatableFilledOnce)
{
  thing_exposer::fills = 0;
  auto a = std::make_shared<thing_t>(), b = std::make_shared<thing_t>();
  thing_exposer ea, eb;
  ea.object = a;
  eb.object = b;
  lua::expose(ea, L);
  lua::expose(eb, L);
  EXPECT_EQ(thing_exposer::fills, 1);
  ASSERT_TRUE(lua_getmetatable(L, 1));
  ASSERT_TRUE(lua_getmetatable(L, 2));
  EXPECT_TRUE(lua_rawequal(L, -1, -2));
  // Drops the two metatables and leaves the boxes in slots 1 and 2, so the top one is stored as b
  // and the next as a.
  lua_settop(L, 2);
  lua_setglobal(L, "b");
  lua_setglobal(L, "a");
  run("assert(a:answer() == 42)");
  EXPECT_EQ(a.use_count(), 2);  // the box holds it
  run("a = nil");
  lua_gc(L, LUA_GCCOLLECT, 0);
  // The count is 1 although ea still refers to the object, so an exposer does not own what it
  // exposes.
  EXPECT_EQ(a.use_count(), 1);
}

TEST_F(LuaCall, ANullObjectPushesNilAndAnExpiredOneThrows)
{
  thing_exposer e;
  auto owner = std::make_shared<thing_t>();
  // The aliasing constructor shares the owner's count but stores a null pointer: the object is
  // alive and null, which gives nil. After the owner's reset the same exposer is expired and
  // throws.
  e.object = std::shared_ptr<const void>(owner, nullptr);
  lua::expose(e, L);
  EXPECT_TRUE(lua_isnil(L, -1));
  owner.reset();
  EXPECT_THROW(lua::expose(e, L), std::bad_weak_ptr);
  thing_exposer never_set;
  EXPECT_THROW(lua::expose(never_set, L), std::bad_weak_ptr);
}

// The collector of a box releases its object once, and only a box of its
// own type: a script calling __gc by hand cannot release twice, and a
// foreign box handed in releases nothing.
TEST_F(LuaCall, GcReleasesOnlyItsOwnTypeAndOnlyOnce)
{
  auto a = std::make_shared<thing_t>(), other = std::make_shared<thing_t>();
  thing_exposer ea;
  ea.object = a;
  other_exposer eo;
  eo.object = other;
  lua::expose(ea, L);
  lua_setglobal(L, "a");
  lua::expose(eo, L);
  lua_setglobal(L, "o");
  run("getmetatable(a).__gc(o)");
  EXPECT_EQ(other.use_count(), 2);
  EXPECT_EQ(a.use_count(), 2);
  // The first call releases the object, the second finds nothing left, and 42 is no box at all.
  run("getmetatable(a).__gc(a); getmetatable(a).__gc(a); getmetatable(a).__gc(42)");
  EXPECT_EQ(a.use_count(), 1);
  run("a = nil");
  // Collects the box already emptied by hand; a second release would disturb the count.
  lua_gc(L, LUA_GCCOLLECT, 0);
  EXPECT_EQ(a.use_count(), 1);
}

TEST_F(LuaCall, BindingOnceRunsAgainOnlyAfterAScriptOverwritesTheMarker)
{
  int runs = 0;
  auto bind = [&runs](lua_State*) { ++runs; };
  lua::bind_once(L, "marker", bind);
  lua::bind_once(L, "marker", bind);
  EXPECT_EQ(runs, 1);
  run("marker = 1");
  lua::bind_once(L, "marker", bind);
  EXPECT_EQ(runs, 2);
  lua::bind_once(nullptr, "marker", bind);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(lua_gettop(L), 0);
  // Needs a name not bound before: under a marker already in place the empty function would not be
  // called and nothing would throw.
  EXPECT_THROW(lua::bind_once(L, "fresh", std::function<void(lua_State*)>()), std::bad_function_call);
}
