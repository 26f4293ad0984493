/*
 * Runs small Lua snippets in a test state and checks the helpers around it: printing values,
 * resuming coroutines, calling globals, running chunks and wording errors. Run returns a chunk's
 * results joined by commas, or the error text if it fails. Log output is read through a capture
 * that has to start before the call under test. Several tests also check the height of the Lua
 * stack, since a helper that leaves values behind would upset its callers.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "log_capture.h"
#include "lua_test_state.h"
#include "script/lua_report.h"

namespace {

TEST(ValuePrinter, WritesArrayThenKeyedEntries)
{
  LuaTestState lua;
  lua.Run("t = {10, 20, k = true}");
  lua_getglobal(lua.L(), "t");
  std::string out;
  FormatLuaValue(out, lua.L(), -1);
  EXPECT_EQ(out, "{10,20, \"k\"=true}");
}

TEST(ValuePrinter, ValuesOfEachKind)
{
  struct Case {
    const char* code;
    const char* expected;
  };
  // Numbers print with six significant digits, so 1234567 becomes 1.23457e+06. In the last case 5
  // lies beyond the array part {"a"}, so it is written as a key, without quotes because it is a
  // number.
  const Case cases[] = {
      {"v = nil", "nil"},
      {"v = false", "false"},
      {"v = 1.5", "1.5"},
      {"v = 1234567", "1.23457e+06"},
      {"v = 'a/b'", "\"a/b\""},
      {"v = {}", "{}"},
      {"v = {x = {1}}", "{\"x\"={1}}"},
      {"v = {[5] = 'e', 'a'}", "{\"a\", 5=\"e\"}"},
  };
  LuaTestState lua;
  for (const Case& c : cases) {
    lua.Run(c.code);
    lua_getglobal(lua.L(), "v");
    std::string out;
    FormatLuaValue(out, lua.L(), -1);
    // Clears the printed value so that the next case starts from an empty stack.
    lua_settop(lua.L(), 0);
    EXPECT_EQ(out, c.expected) << c.code;
  }
}

TEST(ValuePrinter, StopsOnATableThatContainsItself)
{
  LuaTestState lua;
  // Two loops: t holds itself directly and again through u. Lua gives no fixed order for string
  // keys, so the checks below look at the array part and the marker rather than the whole text.
  lua.Run("t = {1}; t.self = t; u = {t}; t.u = u");
  lua_getglobal(lua.L(), "t");
  std::string out;
  FormatLuaValue(out, lua.L(), -1);
  EXPECT_EQ(out.substr(0, 3), "{1,");
  EXPECT_NE(out.find("{...}"), std::string::npos);
  EXPECT_EQ(lua_gettop(lua.L()), 1);
}

TEST(ValuePrinter, PointersAreBareLowerCaseHex)
{
  LuaTestState lua;
  lua.Run("f = function() end");
  lua_getglobal(lua.L(), "f");
  std::string out;
  FormatLuaValue(out, lua.L(), -1);
  char expected[64];
  // The address differs from run to run, so the expected text is built from the same function
  // value.
  std::snprintf(expected, sizeof expected, "fun(%lx)", reinterpret_cast<unsigned long>(lua_topointer(lua.L(), -1)));
  EXPECT_EQ(out, expected);
}

TEST(NormaliseSlashes, ForwardSlashesBecomeBackslashes)
{
  // A slash right before a backslash merges with it, so a/b/\c\d gets single separators
  // throughout. Two forward slashes are not merged and give two backslashes.
  EXPECT_EQ(NormaliseSlashes("a/b/\\c\\d"), "a\\b\\c\\d");
  EXPECT_EQ(NormaliseSlashes("//"), "\\\\");
  EXPECT_EQ(NormaliseSlashes(""), "");
}

TEST(Print, WritesOneLineWithTabs)
{
  LuaTestState lua;
  LogCapture log;
  lua.Run("print(1, 2, 3)");
  EXPECT_EQ(log.Text(), "1\t2\t3\n");
}

TEST(CoroutineResume, ResumesAndReportsDeadCoroutines)
{
  LuaTestState lua;
  EXPECT_EQ(lua.Run("co = coroutine.create(function(a) local b = coroutine.yield(a + 1) return b * 2 end)\n"
                    "return coroutine_resume(co, 1)"),
            "true,2");
  // The 5 becomes the result of the yield, hence 10. The coroutine has then returned, and another
  // resume gives false and a message instead of raising an error.
  EXPECT_EQ(lua.Run("return coroutine_resume(co, 5)"), "true,10");
  EXPECT_EQ(lua.Run("return coroutine_resume(co)"), "false,cannot resume dead coroutine");
  // The outer resume succeeds and passes on what the inner one returned, so true comes before the
  // inner false.
  EXPECT_EQ(lua.Run("co2 = coroutine.create(function() return coroutine_resume(co2) end)\n"
                    "return coroutine_resume(co2)"),
            "true,false,cannot resume running coroutine");
  EXPECT_NE(lua.Run("return coroutine_resume(1)").find("coroutine expected"), std::string::npos);
}

TEST(CoroutineResume, FailureCarriesTheCoroutineCallStack)
{
  LuaTestState lua;
  std::string result = lua.Run(
      "co = coroutine.create(function() local depth = 7; error('boom') end)\n"
      "local ok, text = coroutine_resume(co) return text");
  EXPECT_NE(result.find("boom\r\n-- Lua call stack\r\n"), std::string::npos) << result;
  EXPECT_NE(result.find("depth=7"), std::string::npos) << result;
  // The report closes with its end line, the last four characters being two dashes and a line
  // break.
  EXPECT_EQ(result.substr(result.size() - 4), "--\r\n");
}

TEST(CallLuaGlobal, MissingGlobalIsLoggedAndLeavesTheStack)
{
  LuaTestState lua;
  // A value already on the stack: finding just this one afterwards shows that the failed call
  // removed what it pushed and nothing more.
  lua_pushinteger(lua.L(), 42);
  LogCapture log;
  EXPECT_FALSE(CallLuaGlobal(lua.caller(), "nothing_here", nullptr, 0, nullptr));
  EXPECT_EQ(log.Text(), "script\\LuaScript : calling function<nothing_here> : the function not found.\n");
  EXPECT_EQ(ScriptErrorCount(), 1);
  EXPECT_EQ(lua_gettop(lua.L()), 1);
}

TEST(CallLuaGlobal, PassesArgumentsAndCollectsResults)
{
  LuaTestState lua;
  lua.Run("function f(a, b, c) return a .. c, b + 1, not a end");
  ScriptValues args, results;
  AppendScriptString(args, "x");
  AppendScriptNumber(args, 2);
  AppendScriptString(args, "y");
  ASSERT_TRUE(CallLuaGlobal(lua.caller(), "f", &results, 3, &args));
  ASSERT_EQ(results.size(), 3u);
  // f("x", 2, "y") returns "xy", 3 and false. Asking for the text of the number gives null, so
  // callers must check the type or the pointer first.
  EXPECT_EQ(*ScriptValueText(results, 0), "xy");
  EXPECT_EQ(results[1].number, 3);
  EXPECT_EQ(results[2].type, LUA_TBOOLEAN);
  EXPECT_FALSE(results[2].boolean);
  EXPECT_EQ(ScriptValueText(results, 1), nullptr);
  EXPECT_EQ(ScriptErrorCount(), 0);
}

TEST(CallLuaGlobal, RuntimeErrorIsReportedWithKindAndStack)
{
  LuaTestState lua;
  lua.Run("function g() local n = 3; error('bad thing') end");
  LogCapture log;
  EXPECT_FALSE(CallLuaGlobal(lua.caller(), "g", nullptr, 0, nullptr));
  std::string text = log.Text();
  // A reverse search limited to position 0 finds the text only at the very start, so this is a
  // test for a prefix.
  EXPECT_EQ(text.rfind("script\\LuaScript : calling function<g> : SCRIPT RUNTIME ERROR : ", 0), 0u) << text;
  EXPECT_NE(text.find("bad thing\r\n-- Lua call stack\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("(1): n=3\r\n--\r\n"), std::string::npos) << text;
  EXPECT_EQ(ScriptErrorCount(), 1);
  EXPECT_EQ(lua_gettop(lua.L()), 0);
}

// A function that calls itself until the stack is full fails with a report
// of the top and bottom of its stack, not of all its levels.
TEST(CallLuaGlobal, ADeepStackIsReportedByItsEnds)
{
  LuaTestState lua;
  // The call is not returned, so it is no tail call and each level keeps its own frame until the
  // stack overflows. The local gives every reported level one " level=" to count.
  lua.Run("function deep(n) local level = n; deep(n + 1) end");
  ScriptValues args;
  AppendScriptNumber(args, 1);
  LogCapture log;
  EXPECT_FALSE(CallLuaGlobal(lua.caller(), "deep", nullptr, 0, &args));
  const std::string text = log.Text();
  EXPECT_NE(text.find("stack overflow"), std::string::npos) << text.substr(0, 500);
  EXPECT_NE(text.find(" n=1 level=1\r\n"), std::string::npos) << text.substr(0, 500);
  EXPECT_NE(text.find("\r\n...\r\n"), std::string::npos) << text.substr(0, 500);
  std::size_t levels = 0;
  // Moving one past each match lets the search go on to the next. The bound holds however deep the
  // recursion went.
  for (std::size_t at = 0; (at = text.find(" level=", at)) != std::string::npos; ++at) ++levels;
  EXPECT_LE(levels, 22u) << text.substr(0, 2000);
}

TEST(RunScriptChunk, ReportsLoadingAndExecutingFailures)
{
  struct Case {
    const char* chunk;
    const char* prefix;
  };
  const Case cases[] = {
      {"x = = 1", "script\\LuaScript : loading buffer : SCRIPT SYNTAX ERROR : "},
      {"error('late')", "script\\LuaScript : executing buffer : SCRIPT RUNTIME ERROR : "},
  };
  LuaTestState lua;
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(RunScriptChunk(lua.caller(), c.chunk, std::strlen(c.chunk), u"script\\t.scb"));
    EXPECT_EQ(log.Text().rfind(c.prefix, 0), 0u) << c.chunk;
    // The count is 1 after the second failure too, and 0 after the success below, so each run
    // starts it anew.
    EXPECT_EQ(ScriptErrorCount(), 1);
  }
  EXPECT_TRUE(RunScriptChunk(lua.caller(), "y = 2", 5, u"script\\t.scb"));
  EXPECT_EQ(ScriptErrorCount(), 0);
  EXPECT_EQ(lua.Run("return y"), "2");
}

TEST(ReportScriptError, KindTextsByStatus)
{
  LuaTestState lua;
  const std::pair<int, const char*> cases[] = {
      {LUA_ERRRUN, "SCRIPT RUNTIME ERROR : m"},
      {LUA_ERRSYNTAX, "SCRIPT SYNTAX ERROR : m"},
      {LUA_ERRMEM, "SCRIPT MEMORY ERROR : m"},
      {LUA_ERRFILE, "SCRIPT FILE ERROR : m"},
      {LUA_ERRERR, " : m"},
  };
  // The message stays on the stack for all the calls, as reporting reads it without removing it.
  lua_pushstring(lua.L(), "m");
  for (auto [status, expected] : cases) {
    char buffer[64];
    ReportScriptError(buffer, sizeof buffer, lua.L(), status);
    EXPECT_STREQ(buffer, expected);
  }
  char small[8];
  ReportScriptError(small, sizeof small, lua.L(), LUA_ERRRUN);
  // Eight bytes hold seven characters and the terminator, so a long report is cut off and still
  // ends properly.
  EXPECT_STREQ(small, "SCRIPT ");
}

}  // namespace
