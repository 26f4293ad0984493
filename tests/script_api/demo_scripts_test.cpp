/*
 * Runs the demo's compiled scripts through the script engine without a window and follows them
 * through the log, the script frames, the menus and the variables. Each scenario starts the start
 * script, gets past the title, lets the pages run out and then looks at the greeting, the restart,
 * the choice of way or a load. RunScript advances the script by one step, so the helpers loop
 * until the awaited state appears. Engine, menus, processes and variables are shared by the whole
 * process, and the fixture sets up and tears down around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "foundation/resource_paths.h"
#include "menu_toolkit/popup_menu.h"
#include "platform/module.h"
#include "foundation/file_layer.h"
#include "script/log_capture.h"
#include "script/message/seen_choices.h"
#include "script/replay_state.h"
#include "script/scene/save_points.h"
#include "script/scene/scene_objects.h"
#include "script/scene/select_menu.h"
#include "script/script_engine.h"
#include "script/scene/script_entry.h"
#include "script/script_paths.h"
#include "script/script_variables.h"
#include "support/script_api_install.h"
#include "shell/process.h"
#include "support/temp_folder.h"
#include "system_menus/title/title_functions.h"
#include "system_menus/title/title_process.h"
#include "system_menus/title/title_state.h"
#include "script/script_services.h"

namespace {

class DemoScriptsTest : public testing::Test {
 protected:
  void SetUp() override
  {
    // A decided choice is written to the seen-choice file of the user
    // folder: this test's own.
    setenv("GAME_USER_ROOT", user_root_.path().c_str(), 1);
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    // Test processes run side by side: each file is copied under a name of
    // its own and renamed into place.
    std::filesystem::path target = std::filesystem::path(program_folder()) / "script";
    std::filesystem::create_directories(target);
    for (const auto& entry : std::filesystem::directory_iterator(DEMO_SCRIPT_DIR)) {
      // Only the .scb files are copied; other files in the demo folder are left alone.
      if (entry.path().extension() != ".scb") continue;
      std::filesystem::path temp = target / (entry.path().filename().string() + "." + std::to_string(::getpid()));
      std::filesystem::copy_file(entry.path(), temp, std::filesystem::copy_options::overwrite_existing);
      // A rename within one folder replaces the target in a single step, so a test running beside
      // this one reads either the old file or the new one, not half a copy.
      std::filesystem::rename(temp, target / entry.path().filename());
    }
    install_script_api();
    InstallTitleFunctions();
    scenario_gallery().install(TitleGallery());
    scenario_save_points().install(ScenarioSavePoints());
    // An engine left from before would carry its state into the test, so it goes before the first
    // script starts.
    DestroyScriptEngine();
  }
  // The start script first shows the title, which stays until START is
  // chosen; then the start script goes on.
  static void PassTheTitle()
  {
    // The title comes up after some steps; the limit of 8 turns a title that never appears into a
    // failed assertion instead of an endless loop.
    for (int step = 0; step < 8 && !TitleProcess(); ++step) RunScript();
    // A fatal failure here leaves only this helper; the calling test goes on.
    ASSERT_NE(TitleProcess(), nullptr);
    // The title ends during its own Update, not when the request is set, so the check for its
    // absence follows that call. The last step lets the start script continue behind the title.
    TitleState()->exit_requested = 1;
    TitleProcess()->Update(0.0);
    ASSERT_EQ(TitleProcess(), nullptr);
    RunScript();
  }
  // The start script calls "pages", which shows one page a step (nothing
  // waits for the player here) and returns.
  static void ShowThePages()
  {
    // Frame 0 is the running script. The name is tested for null before it is compared, and the
    // loop stops once the callee has returned or after 32 steps.
    for (int step = 0; step < 32 && GetScriptFrameName(0) && *GetScriptFrameName(0) == u"pages"; ++step) RunScript();
  }
  void TearDown() override
  {
    while (!CMenu::List().empty()) delete CMenu::List().back();
    // Menus are deleted before the engine and the remaining processes after it. Both loops rely on
    // deletion or Release taking the entry out of its list; otherwise they would not end.
    DestroyScriptEngine();
    while (CProcess* top = CProcess::Top()) top->Release();
  }

  temp_folder user_root_;
};

TEST_F(DemoScriptsTest, StartScriptGreetsThroughItsCalleeAndWaits)
{
  // Capturing starts before the script does, because the _global line is logged on the way to the
  // title.
  LogCapture log;
  ASSERT_TRUE(ExecStartScript());
  PassTheTitle();
  EXPECT_TRUE(RunScript());
  EXPECT_TRUE(RunScript());
  ShowThePages();
  std::string text = log.Text();
  EXPECT_NE(text.find("_global: reload\n"), std::string::npos) << text;
  EXPECT_NE(text.find("trial: title\n"), std::string::npos) << text;
  EXPECT_NE(text.find("title: shown\n"), std::string::npos) << "shown even without its tables\n" << text;
  EXPECT_NE(text.find("trial: top\ngreeting: hello\n"), std::string::npos) << text;
  // After the pages have returned, the start script is on top again at its label, and its process
  // is the only one on the stack.
  EXPECT_EQ(*GetScriptFrameName(0), u"trial");
  EXPECT_EQ(*GetScriptFrameLabel(0), "top");
  EXPECT_EQ(CProcess::Stack().size(), 1u);
  EXPECT_TRUE(CProcess::IsTop("Script"));
  EXPECT_EQ(GetScriptVariable("TrialVisits"), 1);
}

TEST_F(DemoScriptsTest, ARestartStartsAfreshFromTop)
{
  ASSERT_TRUE(ExecStartScript());
  PassTheTitle();
  RunScript();
  ShowThePages();
  // Started after the first run, so the log holds just the lines of the restart.
  LogCapture log;
  ASSERT_TRUE(RestartScript());
  PassTheTitle();
  EXPECT_TRUE(RunScript());
  const std::string text = log.Text();
  EXPECT_NE(text.find("_global: initialized true\n"), std::string::npos) << text;
  EXPECT_NE(text.find("trial: restart\ntrial: title\n"), std::string::npos) << text;
  EXPECT_NE(text.find("trial: top\ngreeting: hello\n"), std::string::npos) << text;
  ShowThePages();
  // The first run had already counted one visit. 1 instead of 2 shows that the restart began with
  // fresh variables.
  EXPECT_EQ(GetScriptVariable("TrialVisits"), 1);
  EXPECT_EQ(*GetScriptFrameLabel(0), "top");
}

TEST_F(DemoScriptsTest, AfterThePagesASavePointAndTheWayIsAsked)
{
  ASSERT_TRUE(ExecStartScript());
  PassTheTitle();
  RunScript();
  LogCapture log;
  ShowThePages();
  // The size is asserted before back() is used. The cast below is unchecked and relies on the
  // script having opened a select menu.
  ASSERT_EQ(CMenu::List().size(), 1u);
  auto* menu = static_cast<CSelectMenu*>(CMenu::List().back());
  ASSERT_EQ(menu->GetItemCount(), 2);
  EXPECT_EQ(menu->GetItem(0).text, u" Take the forest road (1) ");
  EXPECT_EQ(menu->GetItem(1).text, u" Follow the river (2) ");
  EXPECT_EQ(menu->selection, 0);
  // No page is saved while the question is merely open; the count becomes 1 after the choice and
  // one more step.
  EXPECT_EQ(SavePoints().page_count, 0);
  menu->MoveSelection(1);
  // Calls the menu's callback as a decision on item 1, the second entry, would. The menu is gone
  // right after it, so the pointer must not be used from here on.
  SelectMenuCallback(menu, CMenu::kMsgDecide, 1, nullptr);
  EXPECT_TRUE(CMenu::List().empty());
  RunScript();
  const std::string text = log.Text();
  // Items count from 0 but carry codes of their own: item 1 has code 2, and that code is what the
  // seen choices keep below.
  EXPECT_NE(text.find("trial: hover 1 code 2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("trial: way 1 code 2\n"), std::string::npos) << text;
  EXPECT_EQ(SavePoints().page_count, 1);
  EXPECT_EQ(ChoiceHistory().size(), 1u);
  ASSERT_EQ(SeenChoices().entries.size(), 1u);
  EXPECT_EQ(SeenChoices().entries[0].name, u"trial");
  EXPECT_EQ(SeenChoices().entries[0].points, (std::vector<std::vector<std::uint32_t>>{{}, {2}}));
  EXPECT_TRUE(file_exists(SeenChoices().file.c_str()));
}

// A load of the save point starts a new engine at the start script's label
// with the variables saved there and an empty scene; the script's load hook
// must exist for the replay to go on, and the meadow comes back with the
// question.
TEST_F(DemoScriptsTest, ALoadAtTheCrossroadsSetsTheMeadowAgainAndAsksTheWay)
{
  ASSERT_TRUE(ExecStartScript());
  PassTheTitle();
  RunScript();
  ShowThePages();
  ASSERT_EQ(CMenu::List().size(), 1u);

  while (!CMenu::List().empty()) delete CMenu::List().back();
  ClearSceneObjects(nullptr);
  // Reset before the variables are written, so the saved block holds 0 and the replayed script
  // asks the way again.
  SetScriptVariable("TrialWayAsked", 0);
  const std::vector<uint8_t> saved = WriteScriptVariables(ScriptVariables());
  DestroyScriptEngine();
  // The saved values are put back before the entry runs, so the script sees them from its first
  // line.
  ASSERT_TRUE(LoadScriptVariables(ScriptVariables(), saved.data(), saved.size()));
  const std::u16string path = ScriptResourcePath(u"trial");
  ASSERT_TRUE(ExecScriptEntry(&path, "top"));
  LogCapture log;
  // The hook is called before the first step; the log must show its line ahead of the meadow's.
  EXPECT_TRUE(CallLuaGlobal(CurrentScriptEngine()->lua, "load_init", nullptr, 0, nullptr));
  EXPECT_TRUE(RunScript());
  const std::string text = log.Text();
  EXPECT_NE(text.find("_global: load_init\ntrial: the meadow\n"), std::string::npos) << text;
  EXPECT_EQ(CMenu::List().size(), 1u);
}

TEST_F(DemoScriptsTest, EntryWithoutPathNeedsAFrame)
{
  // A null path leaves only the label, and with no script frame there is nothing to look it up in.
  // The call fails, yet it has created an engine by then, with no process on the stack.
  EXPECT_FALSE(ExecScriptEntry(nullptr, "top"));
  EXPECT_NE(CurrentScriptEngine(), nullptr);
  EXPECT_TRUE(CProcess::Stack().empty());
}

}  // namespace
