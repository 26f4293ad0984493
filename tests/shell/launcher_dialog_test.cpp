/*
 * Drives launcher_dialog without a window: the tests call open, tick, select_tab and command
 * themselves and check the answers. The fixture puts fixed answers in place of the language dialog
 * and the update check, and mounted_ tells the launcher whether the archives are ready.
 */
#include "shell/launcher_dialog.h"

#include "launcher_fixture.h"

using namespace launcher_ids;

class LauncherTest : public ConfigPageTest {
 protected:
  LauncherTest()
  {
    launcher_.show_language_dialog = [this] { return language_answer_; };
    launcher_.run_update_check = [] { return 0; };
    launcher_.language_count = 2;
  }
  fixed_displays displays_;
  bool mounted_ = false;
  int language_answer_ = 2;
  // Declared last, so that displays_ and the members its lambdas read exist before it and outlive
  // it.
  launcher_dialog launcher_{displays_, [this] { return mounted_; }};
};

TEST_F(LauncherTest, TheStartButtonWaitsForEveryArchive)
{
  launcher_.open();
  EXPECT_EQ(launcher_.tab(), 0);
  EXPECT_GT(displays_.refreshes, 0) << "the lists are built when the launcher opens";
  EXPECT_FALSE(launcher_.start_enabled());
  EXPECT_EQ(launcher_.start_text(), u"データを読み込んでいます...");
  launcher_.tick();
  EXPECT_EQ(launcher_.command(kStart), 0) << "a press while mounting does nothing";
  EXPECT_TRUE(launcher_.timer_running());

  mounted_ = true;
  launcher_.tick();
  EXPECT_TRUE(launcher_.start_enabled());
  EXPECT_EQ(launcher_.start_text(), u"ゲームを開始します");
  EXPECT_FALSE(launcher_.timer_running());
  EXPECT_EQ(launcher_.command(kStart), kLauncherStart);
  EXPECT_EQ(desktop_.questions, 0);
  EXPECT_EQ(launcher_.command(kLauncherQuit), kLauncherQuit) << "Escape and the close box";
}

TEST_F(LauncherTest, WithoutAUsableSizeTheSettingsTabAsksFirst)
{
  displays_.window_sizes.clear();
  mounted_ = true;
  launcher_.open();
  launcher_.tick();
  desktop_.answer = IDNO;
  // The first press moves to the settings tab and asks there; only a Yes lets the launcher start.
  EXPECT_EQ(launcher_.command(kStart), 0) << "No stays";
  EXPECT_EQ(launcher_.tab(), 1);
  ASSERT_NE(launcher_.page(), nullptr);
  EXPECT_EQ(desktop_.questions, 1);
  desktop_.answer = IDYES;
  EXPECT_EQ(launcher_.command(kStart), kLauncherStart);
}

TEST_F(LauncherTest, ANewLanguageEndsTheLauncherForARestart)
{
  launcher_.open();
  launcher_.select_tab(1);
  language_answer_ = 1;
  launcher_.page()->user_press(kChangeLanguage);
  // The page ends with the same number as a plain quit, so restart_requested is what tells the two
  // apart.
  EXPECT_EQ(launcher_.page_result(), kLauncherQuit);
  launcher_.close();
  EXPECT_TRUE(launcher_.restart_requested());
}
