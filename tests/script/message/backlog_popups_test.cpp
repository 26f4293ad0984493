// The installed backlog view over the game's own pop-ups: a choice menu
// open when the view opens is hidden and comes back once it closes. And the
// reading modes as the game modes reach them.
#include <gtest/gtest.h>

#include "menu_toolkit/popup_menu.h"
#include "script/message/backlog.h"
#include "script/scene/backlog_install.h"
#include "script/message/message_controls.h"
#include "script/message/read_marks.h"
#include "script/message/backlog_view.h"
#include "script/message/skip_modes.h"
#include "script/message/voices.h"
#include "script/scene/scenario_engine_link.h"
#include "script/script_services.h"
#include "script/system_flags.h"

namespace {

// The backlog and the reading modes the game installs, for one test.
struct installed_reading_parts {
  const scoped_install<backlog_service> backlog{scenario_backlog(), ScenarioBacklog()};
  const scoped_install<reading_mode_service> reading_modes{scenario_reading_modes(), ScenarioReadingModes()};
};

TEST(BacklogPopups, AChoiceMenuHidesWhileTheViewIsOpen)
{
  const installed_reading_parts parts;
  const scoped_install<ButtonEnvironment> buttons(button_environment(), ScenarioButtonEnvironment());
  const scoped_install<BacklogViewEnvironment> view(backlog_view_environment(), ScenarioBacklogViewEnvironment());
  CMenu* choice = (new CMenu)->Init(100, 30, nullptr, nullptr, 0);
  ASSERT_NE(choice, nullptr);
  CMenu::SItem row;
  row.text = u"Yes";
  choice->AddItem(row);
  choice->Activate();
  ASSERT_EQ(CMenu::GetActive(), choice);
  EXPECT_EQ(CMenu::NoneBlocking(), 0);
  StoreSystemFlagValue(MsgSkipMode, 0);
  ToggleSkipMode();  // a blocking pop-up keeps skip off
  EXPECT_FALSE(GetSystemFlag(MsgSkipMode));

  GetMessageBacklog().RecordLog(u"earlier", nullptr, nullptr, nullptr);
  GetBacklogView().OpenBacklog(false);
  EXPECT_EQ(CMenu::GetActive(), nullptr);
  EXPECT_TRUE(choice->flags & CMenu::kHidden);
  EXPECT_EQ(CMenu::NoneBlocking(), 1);

  GetBacklogView().CloseBacklog();
  EXPECT_EQ(CMenu::GetActive(), choice);
  EXPECT_FALSE(choice->flags & CMenu::kHidden);

  delete choice;
  GetBacklogView().Free();
  GetMessageBacklog().Clear();
}

TEST(BacklogPopups, TheGameModesEndAutoAndSkipThroughTheirReadingServices)
{
  const installed_reading_parts parts;
  tobiro::core::scenario_engine_t& reading = script_scenario_engine();
  ReadMarks().current_unread = false;
  StoreSystemFlagValue(MsgSkipMode, 0);
  ToggleAutoMode();
  ASSERT_TRUE(GetSystemFlag(MsgAutoMode));
  reading.clear_auto_mode();
  EXPECT_FALSE(GetSystemFlag(MsgAutoMode));

  EXPECT_FALSE(reading.skip_mode_on());
  reading.toggle_skip_mode();
  EXPECT_TRUE(reading.skip_mode_on());
  EXPECT_TRUE(GetSystemFlag(MsgSkipFlag));  // skipping starts with the mode
  reading.toggle_skip_mode();
  EXPECT_FALSE(reading.skip_mode_on());
  EXPECT_FALSE(GetSystemFlag(MsgSkipFlag));
}

}  // namespace
