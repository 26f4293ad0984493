/*
 * Drives the script engine through small Lua files written by the tests and checks the frame
 * stack, the log and the host events it produces. The fixture builds a fresh engine whose host
 * callback is RecordingHost, which appends to g_events and answers from g_mayResume. A typical
 * test writes a script, enters it with CallScript or ExecScript, steps it with RunScript, and
 * reads back three traces: the Lua global "calls" (J for a jump function, L for a loop function),
 * g_events, and Frames(). A script file has to be written before the call that loads it.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include "foundation/utf_text.h"
#include "log_capture.h"
#include "foundation/resource_paths.h"
#include "script/script_engine.h"
#include "script/script_host.h"
#include "script/script_paths.h"
#include "script/script_variables.h"
#include "script_files.h"
#include "shell/process.h"

namespace {

std::string g_events;
// Answer to the MayResume question asked after a return; 0 keeps the caller from being re-entered.
// Other events are answered with 1.
int32_t g_mayResume = 1;

const char* EventName(int32_t event)
{
  // Indexed by the event value, so the order has to follow the numbering of the engine's events.
  static const char* const names[] = {"Exec", "Call", "Jump", "MayResume", "Pushed", "Popped"};
  return event >= 0 && event < 6 ? names[event] : "?";
}

int32_t RecordingHost(ScriptEngine*, int32_t event, int32_t argument, uint32_t)
{
  // Writes the event as Name(argument). In the traces below the argument of Pushed, Exec and Call
  // is 1 after a successful entry and 0 after a failed one.
  g_events += EventName(event) + ("(" + std::to_string(argument) + ")");
  return event == ScriptEventMayResume ? g_mayResume : 1;
}

class EngineTest : public testing::Test {
 protected:
  void SetUp() override
  {
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    WriteScriptFile("_global",
                    "function reload() print('global reload') end\n"
                    "function init() print('global init') end\n");
    // The _global script must be on disk before this point, since creating an engine loads it.
    // Destroying first makes the next line build a new Lua state.
    DestroyScriptEngine();
    EnsureScriptEngine(RecordingHost, tobiro::bind_to_global_for_lua);
    // Cleared after the engine is created, so the trace holds what the test itself causes.
    g_events.clear();
    g_mayResume = 1;
  }
  void TearDown() override
  {
    DestroyScriptEngine();
    ScriptErrorCount() = 0;
  }

  static std::u16string Path(const std::string& name)
  {
    return ScriptResourcePath(std::u16string(name.begin(), name.end()));
  }
  static std::string Shown(const std::string& name)
  {
    return u16_to_utf8(ScriptDisplayPath(std::u16string(name.begin(), name.end())));
  }
  static ScriptEngine& Engine() { return *CurrentScriptEngine(); }
  static std::string Global(const char* name)
  {
    lua_State* L = Engine().lua.state;
    lua_getglobal(L, name);
    // nil gives an empty string, and a number is converted on the stack copy, leaving the global a
    // number. The text is copied before the pop, after which Lua may free it.
    std::string text = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return text;
  }
  static std::string Frames()
  {
    std::string out;
    for (const ScriptFrame& f : Engine().stack) out += std::string(f.name.begin(), f.name.end()) + ":" + f.label + " ";
    return out;
  }
};

// The script counts its own runs: the second load succeeds without running the chunk, but the
// upper-case spelling is a different key, so the same file runs again and loads becomes 2.
TEST_F(EngineTest, ChunkLoadsOncePerPath)
{
  WriteScriptFile("once_a", "loads = (loads or 0) + 1");
  EXPECT_TRUE(LoadScript(Path("once_a")));
  EXPECT_TRUE(LoadScript(Path("once_a")));
  EXPECT_EQ(Global("loads"), "1");
  EXPECT_TRUE(LoadScript(Path("ONCE_A")));  // another entry of the loaded-file set
  EXPECT_EQ(Global("loads"), "2");
}

TEST_F(EngineTest, MissingScriptIsLogged)
{
  LogCapture log;
  EXPECT_FALSE(LoadScript(Path("no_such_script")));
  std::string expected = "error: LoadScript: script is not found. " + u16_to_utf8(Path("no_such_script")) + "\n";
  // The end of the log is compared, as other lines may come before the error. The ASSERT keeps the
  // subtraction from wrapping to a huge offset, on which substr would throw.
  std::string text = log.Text();
  ASSERT_GE(text.size(), expected.size());
  EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
}

TEST_F(EngineTest, FailedChunkIsTriedAgain)
{
  // A chunk that raises must not count as loaded. Its assignment survives the error, so tries is 1
  // after the failure and 2 after the next load, which then passes.
  WriteScriptFile("fails_once", "tries = (tries or 0) + 1 if tries == 1 then error('first') end");
  {
    LogCapture log;
    EXPECT_FALSE(LoadScript(Path("fails_once")));
  }
  EXPECT_TRUE(LoadScript(Path("fails_once")));
  EXPECT_EQ(Global("tries"), "2");
}

TEST_F(EngineTest, RunWithEmptyStackCallsNothing)
{
  EXPECT_TRUE(RunScript());
  EXPECT_EQ(g_events, "");
}

TEST_F(EngineTest, NilWaitsAndIgnoresTheTexts)
{
  // A first result of nil means wait: the frame and its label stay, and each RunScript calls the
  // loop function once more without another jump.
  WriteScriptFile("waits", RecordingScript("waits", "{top = {nil, 'x', 'y'}}"));
  ASSERT_TRUE(CallScript(Path("waits"), "top", u": CallScript:"));
  EXPECT_TRUE(RunScript());
  EXPECT_TRUE(RunScript());
  EXPECT_EQ(Global("calls"), "Jwaits:top Lwaits:top Lwaits:top ");
  EXPECT_EQ(Frames(), "waits:top ");
}

TEST_F(EngineTest, CallWithEmptyTextsPushesTheSameScriptAndSteps)
{
  // The first letter of the code selects the action, so 'call' acts as 'c', and empty texts stand
  // for the current script and label. RunScript goes on to step the new frame in the same call;
  // the n == 1 test stops the script from calling itself without end.
  WriteScriptFile(
      "again",
      RecordingScript("again", "{top = function() n = (n or 0) + 1 if n == 1 then return {'call', '', ''} end end}"));
  ASSERT_TRUE(CallScript(Path("again"), "top", u": CallScript:"));
  g_events.clear();
  EXPECT_TRUE(RunScript());
  EXPECT_EQ(Global("calls"), "Jagain:top Lagain:top Jagain:top Lagain:top ");
  EXPECT_EQ(Frames(), "again:top again:top ");
  EXPECT_EQ(g_events, "Pushed(1)Call(1)");
}

// A jump or a re-entry pops the frame and pushes it again, so both events appear although the
// depth is unchanged. The empty label given with 'e' keeps the current one, which is why the
// callee is entered at "other".
TEST_F(EngineTest, ResultCodesAndTheirEvents)
{
  WriteScriptFile(
      "caller",
      RecordingScript("caller",
                      "{top = function() k = (k or 0) + 1 if k == 1 then return {'c', 'callee', 'in'} end end,"
                      " other = {'e', 'callee', ''}, hop = {'j', 'ignored', 'other'}}"));
  WriteScriptFile("callee", RecordingScript("callee", "{['in'] = {'r'}, other = {nil}}"));
  ASSERT_TRUE(ExecScript(Path("caller"), "top"));
  EXPECT_EQ(g_events, "Pushed(1)Exec(1)");
  g_events.clear();
  // k is 2 when the caller is re-entered, so top returns nothing and the run stops there.
  EXPECT_TRUE(RunScript());
  // c pushes the callee, r pops it and re-enters the caller at "top".
  EXPECT_EQ(g_events, "Pushed(1)Call(1)Popped(0)MayResume(0)Popped(0)Pushed(1)");
  EXPECT_EQ(Frames(), "caller:top ");
  g_events.clear();
  ASSERT_TRUE(JumpScript("hop"));
  EXPECT_EQ(g_events, "Popped(0)Pushed(1)Jump(1)");
  g_events.clear();
  EXPECT_TRUE(RunScript());  // j to "other", then e replaces the caller with the callee at "other"
  EXPECT_EQ(Frames(), "callee:other ");
  EXPECT_EQ(g_events, "Popped(0)Pushed(1)Jump(1)Popped(0)Pushed(1)Exec(1)");
}

TEST_F(EngineTest, ReturnFromOnlyFrameEmptiesTheStack)
{
  WriteScriptFile("solo", RecordingScript("solo", "{top = {'r'}}"));
  ASSERT_TRUE(CallScript(Path("solo"), "top", u": CallScript:"));
  // Returning from the last frame is a normal end, so RunScript still gives true.
  EXPECT_TRUE(RunScript());
  EXPECT_TRUE(Engine().stack.empty());
}

TEST_F(EngineTest, HostAnsweringZeroHoldsTheCaller)
{
  WriteScriptFile(
      "holder", RecordingScript(
                    "holder", "{top = function() h = (h or 0) + 1 if h == 1 then return {'c', 'held', 'x'} end end}"));
  WriteScriptFile("held", RecordingScript("held", "{x = {'r'}}"));
  ASSERT_TRUE(CallScript(Path("holder"), "top", u": CallScript:"));
  g_mayResume = 0;
  // The callee's 'r' drops its frame, then the host's 0 ends the run: no second Jholder:top
  // appears, as it would after an answer of 1.
  EXPECT_TRUE(RunScript());
  EXPECT_EQ(Global("calls"), "Jholder:top Lholder:top Jheld:x Lheld:x ");
  EXPECT_TRUE(RunScript());  // stepped at its stored label, not re-entered
  EXPECT_EQ(Global("calls"), "Jholder:top Lholder:top Jheld:x Lheld:x Lholder:top ");
}

TEST_F(EngineTest, ResultCodeErrors)
{
  struct Case {
    const char* results;
    const char* log;
  };
  // A string code is logged as its first character on the error line and the whole text below, so
  // 'x1' gives x and then x1, and '' leaves both empty. Non-strings such as true and 5 add
  // neither.
  const Case cases[] = {
      {"{top = {''}}", "error: RunScript: result code error. \n\n"},
      {"{top = {'x1'}}", "error: RunScript: result code error. x\nx1\n"},
      {"{top = {true}}", "error: RunScript: result code error. \n"},
      {"{top = {5}}", "error: RunScript: result code error. \n"},
  };
  for (const Case& c : cases) {
    // The cases reuse one file name, and a loaded path is not run again, so each needs a new
    // engine to pick up its own script. The log capture starts after the setup because the whole
    // text is compared.
    TearDown();
    SetUp();
    WriteScriptFile("bad_code", RecordingScript("bad_code", c.results));
    ASSERT_TRUE(CallScript(Path("bad_code"), "top", u": CallScript:"));
    LogCapture log;
    EXPECT_FALSE(RunScript()) << c.results;
    EXPECT_EQ(log.Text(), std::string(c.log) + "-- Script call stack\n" + Shown("bad_code") + "[top]:\n--\n")
        << c.results;
    EXPECT_EQ(Frames(), "bad_code:top ");
  }
}

TEST_F(EngineTest, AfterAnErrorRunningWaitsForTheNextCallIntoLua)
{
  WriteScriptFile("breaks", RecordingScript("breaks", "{top = function() error('broken') end, fine = {nil}}"));
  ASSERT_TRUE(CallScript(Path("breaks"), "top", u": CallScript:"));
  {
    LogCapture log;
    EXPECT_FALSE(RunScript());
  }
  std::string before = Global("calls");
  // The failed step leaves the engine in an error state: this run returns false without entering
  // Lua, so calls does not grow. The successful ExecScript below lifts that state.
  EXPECT_FALSE(RunScript());
  EXPECT_EQ(Global("calls"), before);
  ASSERT_TRUE(ExecScript(Path("breaks"), "fine"));
  EXPECT_TRUE(RunScript());
}

TEST_F(EngineTest, ExecOfMissingScriptDropsTheOldFrame)
{
  WriteScriptFile("lonely", RecordingScript("lonely", "{}"));
  ASSERT_TRUE(CallScript(Path("lonely"), "top", u": CallScript:"));
  g_events.clear();
  LogCapture log;
  // The old frame is popped even though the new script cannot be found, so nothing is left to go
  // back to: the printed call stack is empty, and there is a Popped but no Pushed.
  EXPECT_FALSE(ExecScript(Path("gone"), "top"));
  std::string text = log.Text();
  EXPECT_NE(text.find("error: ExecScript: script is not found. " + u16_to_utf8(Path("gone")) +
                      "[top]\n-- Script call stack\n--\n"),
            std::string::npos)
      << text;
  EXPECT_TRUE(Engine().stack.empty());
  EXPECT_EQ(g_events, "Popped(0)Exec(0)");
}

TEST_F(EngineTest, JumpOnEmptyStackAndCallWithoutScriptName)
{
  {
    LogCapture log;
    EXPECT_FALSE(JumpScript("somewhere"));
    EXPECT_EQ(log.Text(), "error: JumpScript: script is not found. [somewhere]\n");
  }
  // nil as the script name differs from '': it leads to an empty path, not the current script, so
  // the load fails and the caller's frame stays.
  WriteScriptFile("nameless", RecordingScript("nameless", "{top = {'c', nil, 'x'}}"));
  ASSERT_TRUE(CallScript(Path("nameless"), "top", u": CallScript:"));
  LogCapture log;
  EXPECT_FALSE(RunScript());
  EXPECT_NE(log.Text().find("error: LoadScript: script is not found. \nerror: CallScript: script is not found. [x]\n"),
            std::string::npos);
  EXPECT_EQ(Frames(), "nameless:top ");
}

TEST_F(EngineTest, MissingLoopFunctionIsAnError)
{
  // Defining the jump function lets CallScript succeed; the missing loop function shows up at the
  // first step.
  WriteScriptFile("no_loop", "function _no_loop_jump_(label) end");
  ASSERT_TRUE(CallScript(Path("no_loop"), "top", u": CallScript:"));
  LogCapture log;
  EXPECT_FALSE(RunScript());
  EXPECT_EQ(log.Text(), "script\\LuaScript : calling function<_no_loop_loop_> : the function not found.\n");
}

TEST_F(EngineTest, JumpFunctionFailureKeepsTheFrame)
{
  WriteScriptFile("bad_jump", "function _bad_jump_jump_(label) error('no') end");
  LogCapture log;
  // The file loads, so unlike with a missing script the frame is kept when the jump function
  // fails, and both events carry 0.
  EXPECT_FALSE(CallScript(Path("bad_jump"), "top", u": CallScript:"));
  EXPECT_EQ(Frames(), "bad_jump:top ");
  EXPECT_EQ(g_events, "Pushed(0)Call(0)");
}

TEST_F(EngineTest, IdentifierReplacesNonAlphanumerics)
{
  // Lua names cannot hold '-', so the functions of ev-01 are looked up under ev_01. The accented
  // letter, beyond ASCII, is kept.
  EXPECT_EQ(ScriptIdentifier(u"ev-01"), u"ev_01");
  EXPECT_EQ(ScriptIdentifier(u"a b.c\u00e9"), u"a_b_c\u00e9");
  EXPECT_EQ(ScriptFileName(u"script\\ev-01.scb"), u"ev-01");
  EXPECT_EQ(ScriptFileName(u"plain"), u"plain");
  WriteScriptFile("ev-01", RecordingScript("ev_01", "{top = {nil}}"));
  ASSERT_TRUE(CallScript(Path("ev-01"), "top", u": CallScript:"));
  EXPECT_EQ(Global("calls"), "Jev_01:top ");
}

TEST_F(EngineTest, LabelExistsAndFrameQueries)
{
  std::u16string lower = Path("finder");
  std::u16string upper = lower;
  for (char16_t& c : upper) c = c >= u'a' && c <= u'z' ? c - 32 : c;
  EXPECT_FALSE(ScriptLabelExists(&lower, "top"));  // no frame yet
  WriteScriptFile("finder", RecordingScript("finder", "{top = {nil}, second = {nil}}"));
  WriteScriptFile("other_finder", RecordingScript("other_finder", "{far = {nil}}"));
  ASSERT_TRUE(CallScript(lower, "top", u": CallScript:"));
  // A null path asks about the current frame's script. A given path is matched with the frame
  // regardless of case, so the upper-case one causes no load, unlike in LoadScript; a script
  // without a frame is loaded for the query.
  EXPECT_TRUE(ScriptLabelExists(nullptr, "second"));
  EXPECT_FALSE(ScriptLabelExists(nullptr, "third"));
  EXPECT_TRUE(ScriptLabelExists(&upper, "second"));
  EXPECT_EQ(Engine().loaded.size(), 2u);  // _global and finder: the frame matched
  std::u16string other = Path("other_finder");
  EXPECT_TRUE(ScriptLabelExists(&other, "far"));
  ASSERT_TRUE(CallScript(other, "far", u": CallScript:"));
  // Index 0 is the top frame and higher numbers go towards the callers; an index outside the stack
  // gives null.
  EXPECT_EQ(*GetScriptFrameName(0), u"other_finder");
  EXPECT_EQ(*GetScriptFrameLabel(1), "top");
  EXPECT_EQ(GetScriptFrameName(2), nullptr);
  EXPECT_EQ(GetScriptFrameLabel(-1), nullptr);
}

TEST_F(EngineTest, DestroyEmptiesTheVariables)
{
  SetScriptVariable("Kept", 1);
  // The variables go with the engine, and the frame query below answers null when no engine
  // exists.
  DestroyScriptEngine();
  EXPECT_EQ(CurrentScriptEngine(), nullptr);
  EXPECT_TRUE(ScriptVariables().empty());
  EXPECT_EQ(GetScriptFrameName(0), nullptr);
  EnsureScriptEngine(RecordingHost, tobiro::bind_to_global_for_lua);
}

// Uses no fixture, since the log has to be listening before the first engine of the test is
// created.
TEST(EngineCreation, ReloadEveryTimeInitOnce)
{
  init_path_tables(u"TallimoWorks\\dorvani_3_trial");
  WriteScriptFile("_global",
                  "function reload() print('global reload') end\n"
                  "function init() print('global init') end\n");
  DestroyScriptEngine();
  // init runs once across engines, so its record is cleared here; otherwise an engine from an
  // earlier test could have used it up.
  ResetScriptInit();
  LogCapture log;
  EnsureScriptEngine(RecordingHost, tobiro::bind_to_global_for_lua);
  DestroyScriptEngine();
  EnsureScriptEngine(RecordingHost, tobiro::bind_to_global_for_lua);
  DestroyScriptEngine();
  std::string text = log.Text();
  auto count = [&](const std::string& line) {
    int n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("global reload\n"), 2);
  EXPECT_EQ(count("global init\n"), 1);
}

}  // namespace
