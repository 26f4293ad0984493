/*
 * Checks that OnScriptHostEvent keeps the process stack in step with the engine's script frames.
 * Pushed puts a process named "Script" on the static CProcess stack, Popped releases the top one,
 * and MayResume answers 1 while a "Script" is on top. The fixture joins the two sides by passing
 * the handler to EnsureScriptEngine, and the tests either run scripts through it or call the
 * handler directly. The last two tests cover the once-per-state binding of the camp globals and
 * the process stack by itself.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include "foundation/resource_paths.h"
#include "script/script_engine.h"
#include "script/script_host.h"
#include "script/script_package.h"
#include "script/script_paths.h"
#include "script_files.h"
#include "shell/process.h"

namespace {

// Bottom first, so the last name is the top process.
std::vector<std::string> StackNames()
{
  std::vector<std::string> names;
  for (CProcess* p : CProcess::Stack()) names.push_back(p->Name());
  return names;
}

class HostTest : public testing::Test {
 protected:
  void SetUp() override
  {
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    WriteScriptFile("_global",
                    "function reload() print('global reload') end\n"
                    "function init() print('global init') end\n");
    DestroyScriptEngine();
    EnsureScriptEngine(OnScriptHostEvent, tobiro::bind_to_global_for_lua);
  }
  // The process stack is static and outlives the engine, so what a test leaves there is released
  // here, or the next test would start with it.
  void TearDown() override
  {
    DestroyScriptEngine();
    while (CProcess* top = CProcess::Top()) top->Release();
  }
};

// b is 2 on the return to x, so host_b returns nothing and waits above host_a: two frames and two
// processes, the one for y being gone.
TEST_F(HostTest, OneScriptProcessPerFrame)
{
  WriteScriptFile(
      "host_a",
      RecordingScript("host_a",
                      "{top = function() a = (a or 0) + 1 if a == 1 then return {'c', 'host_b', 'x'} end end}"));
  WriteScriptFile(
      "host_b",
      RecordingScript(
          "host_b", "{x = function() b = (b or 0) + 1 if b == 1 then return {'c', 'host_b', 'y'} end end, y = {'r'}}"));
  std::u16string path = ScriptResourcePath(u"host_a");
  ASSERT_TRUE(ExecScript(path, "top"));
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Script"});
  RunScript();  // a calls b; b calls b at y, which returns to b at x
  EXPECT_EQ(CurrentScriptEngine()->stack.size(), 2u);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Script", "Script"}));
}

TEST_F(HostTest, MayResumeOnlyWithScriptOnTop)
{
  EXPECT_EQ(OnScriptHostEvent(nullptr, ScriptEventMayResume, 0, 0), 0);
  // Constructing a process puts it on the stack. The second Popped below releases it, so title
  // must not be used after that.
  CProcess* title = new CProcess("Title");
  EXPECT_EQ(OnScriptHostEvent(nullptr, ScriptEventMayResume, 0, 0), 0);
  OnScriptHostEvent(nullptr, ScriptEventPushed, 1, 0);
  EXPECT_EQ(OnScriptHostEvent(nullptr, ScriptEventMayResume, 0, 0), 1);
  EXPECT_EQ(OnScriptHostEvent(nullptr, ScriptEventCall, 1, 0), 1);
  OnScriptHostEvent(nullptr, ScriptEventPopped, 0, 0);
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Title"});
  OnScriptHostEvent(nullptr, ScriptEventPopped, 0, 0);  // releases whatever is on top
  EXPECT_TRUE(CProcess::Stack().empty());
  (void)title;
}

TEST_F(HostTest, ReturnWithAnotherProcessOnTopHoldsTheCaller)
{
  WriteScriptFile(
      "host_c",
      RecordingScript("host_c",
                      "{top = function() c = (c or 0) + 1 if c == 1 then return {'c', 'host_d', 'x'} end end}"));
  WriteScriptFile("host_d",
                  "function _host_d_jump_(label) end\n"
                  "function _host_d_loop_(label) opened = true return 'r' end\n");
  ASSERT_TRUE(ExecScript(ScriptResourcePath(u"host_c"), "top"));
  new CProcess("Title");  // opened by the script, above the scenario
  // host_d's process goes above Title, and its return releases that one. Re-entering host_c would
  // send a further Popped, which would release Title in place of a script process; the 0 from
  // MayResume prevents that.
  RunScript();
  // The callee's return released its process; the caller is not re-entered
  // while "Title" is on top.
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Script", "Title"}));
  EXPECT_EQ(OnScriptHostEvent(nullptr, ScriptEventMayResume, 0, 0), 0);
  EXPECT_EQ(CurrentScriptEngine()->stack.size(), 1u);
}

// Counts the bindings of the camp globals.
class counted_package final : public script_package_service {
 public:
  void open(lua_State*) override {}
  void bind_camp_globals(lua_State*) override { ++binds; }
  int binds = 0;
};

TEST_F(HostTest, CampGlobalsBindOncePerState)
{
  counted_package package;
  // The package is declared first so that it outlives the installation. SetUp's engine was created
  // before this, so it is destroyed to have a new state bound through the counter.
  const scoped_install<script_package_service> installed(script_package(), package);
  DestroyScriptEngine();
  EnsureScriptEngine(OnScriptHostEvent, tobiro::bind_to_global_for_lua);
  EXPECT_EQ(package.binds, 1) << "the new state binds them";
  EXPECT_TRUE(tobiro::bind_to_global_for_lua());
  EXPECT_TRUE(tobiro::bind_to_global_for_lua());
  EXPECT_EQ(package.binds, 1);
  lua_State* L = CurrentScriptEngine()->lua.state;
  // Binding leaves a light userdata under this name in the Lua state. A new engine has a new
  // state, so the globals are bound again and the count reaches 2.
  lua_getglobal(L, "_tobiro::bind_to_global_for_lua");
  EXPECT_TRUE(lua_islightuserdata(L, -1));
  lua_pop(L, 1);
  DestroyScriptEngine();
  EXPECT_FALSE(tobiro::bind_to_global_for_lua());
  EnsureScriptEngine(OnScriptHostEvent, tobiro::bind_to_global_for_lua);
  EXPECT_EQ(package.binds, 2);
}

TEST(ProcessStack, FindTopRemoveAndIsTop)
{
  CProcess* a = new CProcess("A");
  CProcess* b = new CProcess("B");
  CProcess* a2 = new CProcess("A");
  EXPECT_EQ(CProcess::Find("A"), a2);
  EXPECT_EQ(CProcess::Find("C"), nullptr);
  EXPECT_TRUE(CProcess::IsTop("A"));
  EXPECT_FALSE(CProcess::IsTop("a"));
  // Remove takes b off the stack without freeing it, so b is deleted by hand at the end. A second
  // removal finds nothing and gives null.
  EXPECT_EQ(CProcess::Remove(b), a2);
  EXPECT_EQ(CProcess::Remove(b), nullptr);
  EXPECT_EQ(CProcess::Remove(nullptr), nullptr);
  EXPECT_EQ(CProcess::Stack().size(), 2u);
  // A new process has one reference: this pair brings the count to 2 and back to 1, and the next
  // Release takes a2 off the stack.
  a2->AddRef();
  a2->Release();
  EXPECT_EQ(CProcess::Top(), a2);
  a2->Release();
  EXPECT_EQ(CProcess::Top(), a);
  a->Release();
  delete b;
  EXPECT_TRUE(CProcess::Stack().empty());
}

}  // namespace
