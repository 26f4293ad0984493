// Save points and the replay that restores a loaded game: pages counted
// from the save point, choices answered from the history, sound silenced
// and the music and loops put back at the end.
#include <filesystem>

#include "menu_toolkit/popup_menu.h"
#include "script/log_capture.h"
#include "script/scene/replay.h"
#include "script/scene/save_points.h"
#include "script/scenario_input.h"
#include "script/script_engine.h"
#include "script/scene/script_entry.h"
#include "script/script_files.h"
#include "script/script_paths.h"
#include "shell/process.h"
#include "sound_test_fixture.h"
#include "script/script_services.h"

namespace {

// Drives one generated script whose position is the script variable Step. SetUp enters the script
// but runs none of its entries, so a test chooses: RunScript runs the entry Step points to, while
// Load first sets the state a loaded game would have and ReplayToPage then runs on from there.
class ReplayTest : public SoundTest {
 protected:
  void SetUp() override
  {
    SoundTest::SetUp();
    const fs::path global = fs::path(DEMO_SCRIPT_DIR) / "_global.scb";
    std::ifstream in(global, std::ios::binary);
    WriteScriptFile("_global", std::string(std::istreambuf_iterator<char>(in), {}));
    // The save points, the choice history and the scenario input are global. They are emptied here
    // and again in TearDown, so no test sees the counts or answers of another.
    scenario_save_points().install(ScenarioSavePoints());
    SavePoints() = {};
    ChoiceHistory().clear();
    ScenarioInput() = {};
    Track(71, 2000);
    Track(72, 2000);
    // The script has five entries and three pages. The one-shot effect and track 71 come before
    // page 1, the loop and track 72 before page 2, and the second save point before page 3. The
    // page count given to Load thus decides which of them a replay passes.
    const std::string once = Effect("once", 3000), loop = Effect("loop", 3000);
    // Step n of the loop runs the n-th entry; a load enters at step 1.
    WriteScriptFile(name_,
                    "local steps = {\n"
                    "  function() _save('Start', '', false) end,\n"
                    "  function() _playsound('" +
                        once +
                        "', '', 100, 0) _playmusic(71, 0, 100)"
                        "    _text('one') _page(1, 0, true) end,\n"
                        "  function() _select(7, true, 0, 'A', 'B'" +
                        Blanks(14) +
                        ") end,\n"
                        "  function() SetVar('Got', GetVar('Code')) _playsound('" +
                        loop +
                        "', 'L', 100, 1)"
                        "    _playmusic(72, 0, 100) _text('two') _page(2, 0, true) end,\n"
                        "  function() _save('Later', '', false) _select(8, false, 0, 'C', 'D'" +
                        Blanks(14) +
                        ") _text('three') _page(3, 0, true) end,\n"
                        "}\n"
                        "function _" +
                        name_ +
                        "_jump_(label) end\n"
                        "function _" +
                        name_ +
                        "_exist_(label) return label == 'top' end\n"
                        "function _" +
                        name_ +
                        "_loop_(label)\n"
                        "  local step = GetVar('Step') SetVar('Step', step + 1)\n"
                        "  if steps[step + 1] then steps[step + 1]() return nil end\n"
                        "  return 'r'\n"
                        "end\n");
    // The engine is dropped once the script files are written, so the entry below starts without
    // the state of an earlier one.
    DestroyScriptEngine();
    const std::u16string path = ScriptResourcePath(std::u16string(name_.begin(), name_.end()));
    ASSERT_TRUE(ExecScriptEntry(&path, "top"));
  }
  void TearDown() override
  {
    // The engine goes first, then the processes one by one from the top. The base class comes
    // last, because it clears the variables and takes down the sound output.
    DestroyScriptEngine();
    while (CProcess* top = CProcess::Top()) top->Release();
    SavePoints() = {};
    ChoiceHistory().clear();
    ScenarioInput() = {};
    SoundTest::TearDown();
  }
  // Fills up the texts of a _select call: Blanks(2) gives ", '', ''". Two labels and Blanks(14)
  // make sixteen texts.
  static std::string Blanks(int n)
  {
    std::string out;
    for (int i = 0; i < n; ++i) out += ", ''";
    return out;
  }
  // The load: the variables of the save point, the page count and the
  // decisions since.
  void Load(int32_t pages, std::vector<ChoiceRecord> history)
  {
    // Step 1 picks the second entry, as if the save point in the first had already run. Starting
    // at 0 would meet that save point again.
    SetScriptVariable("Step", 1);
    SavePoints().page_count = pages;
    ChoiceHistory() = std::move(history);
  }
  size_t PlayingEffects()
  {
    // The list of sounds is read under the sound lock. Music sounds are in the same list and are
    // left out of the count.
    std::lock_guard<std::recursive_mutex> guard(SoundLock());
    size_t n = 0;
    for (DSSound* s : DirectSound::Sounds()) n += IsMusicSound(s) ? 0 : 1;
    return n;
  }

  // The process id keeps test processes running side by side off each other's files. The name also
  // becomes part of Lua function names, so it must begin with a letter.
  std::string name_ = "rp" + std::to_string(::getpid());
};

// The first run meets 'Start', which sets the count from 4 to 0 and drops the recorded choice. The
// second run shows page 1, and the count goes on from zero.
TEST_F(ReplayTest, ASavePointEmptiesTheHistoryAndTheCount)
{
  SavePoints().page_count = 4;
  ChoiceHistory() = {{1, 1}};
  RunScript();
  EXPECT_EQ(SavePoints().page_count, 0);
  EXPECT_TRUE(ChoiceHistory().empty());
  EXPECT_EQ(SavePoints().no_label, 1);
  RunScript();
  EXPECT_EQ(SavePoints().page_count, 1);
}

// The callee sits at depth 2, so its save point is only logged, with the called script and its
// label first and the caller after it. A count still at 3 shows that nothing was reset.
TEST_F(ReplayTest, ASavePointInACalledScriptIsRefused)
{
  const std::string callee = name_ + "c";
  WriteScriptFile(callee, "function _" + callee +
                              "_jump_(label) end\n"
                              "function _" +
                              callee +
                              "_exist_(label) return true end\n"
                              "function _" +
                              callee + "_loop_(label) _save('Inner', 'x', false) end\n");
  const std::u16string path = ScriptResourcePath(std::u16string(callee.begin(), callee.end()));
  ASSERT_TRUE(CallScriptEntry(&path, "inner"));
  SavePoints().page_count = 3;
  LogCapture log;
  RunScript();
  EXPECT_EQ(log.Text(), "Save: warning. save nest(2) \"" + callee + "\" [inner]\n                     caller \"" +
                            name_ + "\" [top]\n");
  EXPECT_EQ(SavePoints().page_count, 3);
}

// With a count of 0 the target is already reached: the call reports success before any entry runs,
// so Step stays at 1.
TEST_F(ReplayTest, NoPagesNoReplay)
{
  Load(0, {});
  EXPECT_TRUE(ReplayToPage());
  EXPECT_EQ(GetScriptVariable("Step"), 1);
}

// Runs entries two to four: page 1, the choice 7 answered by the one record, then page 2, where
// the count of 2 is met. Got is copied from Code after the choice, so it shows that the script
// itself saw the answer. The record stays in the history for a later save.
TEST_F(ReplayTest, TheReplayIsSilentAndTakesTheRecordedChoice)
{
  Load(2, {{1, 1}});
  EXPECT_TRUE(ReplayToPage());
  EXPECT_FALSE(Replaying());
  EXPECT_EQ(SavePoints().page_count, 2);
  EXPECT_EQ(GetScriptVariable("Got"), 1);
  EXPECT_EQ(GetScriptVariable("Result"), 1);
  EXPECT_EQ(ChoiceHistory().size(), 1u);
  EXPECT_TRUE(CMenu::List().empty());
  // The one-shot effect never played; the loop runs again from its start
  // and the last track asked for plays.
  ASSERT_EQ(LoopingSounds().size(), 1u);
  EXPECT_EQ(PlayingEffects(), 1u);
  EXPECT_EQ(GetScriptVariable("MusicNo"), 72);
  EXPECT_GT(Loudest(), 0);
}

// Choice 7 finds no record. The replay logs it and goes on to report success, Result keeps the 5
// set beforehand, and no made-up answer enters the history.
TEST_F(ReplayTest, AChoiceBeyondTheHistoryLogsAndKeepsTheVariables)
{
  Load(2, {});
  SetScriptVariable("Result", 5);
  LogCapture log;
  EXPECT_TRUE(ReplayToPage());
  EXPECT_NE(log.Text().find("Script Loading Error. select(7)\n"), std::string::npos);
  EXPECT_EQ(GetScriptVariable("Result"), 5);
  EXPECT_TRUE(ChoiceHistory().empty());
}

// Entry five holds the save point 'Later' before choice 8 and page 3. If it acted during the
// replay, the count would fall to 0 and both records would be lost. Code ends at 0 because the
// second record answers last.
TEST_F(ReplayTest, ASavePointMetWhileReplayingChangesNothing)
{
  Load(3, {{1, 1}, {0, 0}});
  EXPECT_TRUE(ReplayToPage());
  EXPECT_EQ(SavePoints().page_count, 3);
  EXPECT_EQ(ChoiceHistory().size(), 2u);
  EXPECT_EQ(GetScriptVariable("Code"), 0);
}

// The script has three pages, so a count of 9 can't be reached. After the fifth entry the loop
// returns 'r', and the replay stops with 3 of 9 logged instead of running on.
TEST_F(ReplayTest, AReplayEndsWhenTheScriptDoes)
{
  Load(9, {{1, 1}, {0, 0}});
  LogCapture log;
  EXPECT_TRUE(ReplayToPage());
  EXPECT_NE(log.Text().find("Script Loading Error. replay stopped at page (3 / 9)\n"), std::string::npos);
  EXPECT_FALSE(Replaying());
}

}  // namespace
