// The installed backlog view over the game's own pop-ups: a choice menu
// open when the view opens is hidden and comes back once it closes.
#include <gtest/gtest.h>

#include "menu_toolkit/popup_menu.h"
#include "script/message/backlog.h"
#include "script/message/backlog_install.h"
#include "script/message/message_controls.h"
#include "script/message/backlog_view.h"
#include "script/message/skip_modes.h"
#include "script/message/voices.h"
#include "script/scene/scenario_hooks.h"
#include "script/system_flags.h"

namespace {

TEST(BacklogPopups, AChoiceMenuHidesWhileTheViewIsOpen)
{
  InstallBacklogAndButtons();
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
  SystemFlagHooksInstance() = {};
  ScenarioHooksInstance() = {};
  SkipModeHooksInstance() = {};
  VoiceHooksInstance() = {};
}

}  // namespace
