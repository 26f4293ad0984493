/*
 * Checks the configuration dialog without showing it: the choice of tab, the commands that end it,
 * the storing of values when a page closes, and what OpenConfig does around it. Settings go to the
 * fixture's own store, where the tests look for them.
 */
#include "shell/config_dialog.h"

#include "config_page_fixture.h"
#include "platform/posted_messages.h"
#include "shell/frame_control.h"
#include "shell/main_thread_requests.h"
#include "shell/open_config.h"

#include <SDL.h>

namespace {

struct mode_device : null_device_service {
  HRESULT set_dialog_box_mode(bool enable) override
  {
    modes.push_back(enable);
    return S_OK;
  }
  std::vector<bool> modes;
};

using ConfigDialogTest = ConfigPageTest;

TEST_F(ConfigDialogTest, ThePageNumberChoosesTheTab)
{
  // Tabs do not follow numeric order, as 41015 comes before 41014, and an unknown number falls
  // back to the first tab.
  const std::pair<int, int> cases[] = {{41012, 0}, {41013, 1}, {41015, 2}, {41014, 3}, {41011, 4}, {41050, 0}, {0, 0}};
  for (const auto& [page, tab] : cases) EXPECT_EQ(config_dialog(page).tab(), tab) << page;
}

TEST_F(ConfigDialogTest, EscapeTheCloseBoxAndCloseEndTheDialog)
{
  config_dialog dialog(41012);
  for (int id : {1, 2, 1432}) EXPECT_TRUE(dialog.command(id)) << id;
  EXPECT_FALSE(dialog.command(1248));
}

TEST_F(ConfigDialogTest, SwitchingTabsClosesThePageSoItStoresItsValues)
{
  config_dialog dialog(41012);
  // The page exists once the dialog is open, so this comes before typing into it.
  dialog.open();
  ASSERT_NE(dialog.page(), nullptr);
  dialog.page()->user_type(1237, u"61");
  dialog.select_tab(3);
  EXPECT_EQ(dialog.tab(), 3);
  EXPECT_EQ(stored_value(u"MusicVolume"), 61u);
}

TEST_F(ConfigDialogTest, HeadlessOpenConfigStoresNothingAndPostsSettingsChanged)
{
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
  // Events left from earlier are dropped, so a settings message found below was posted by this
  // OpenConfig.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  mode_device device;
  const scoped_install<device_service> device_in(shell_device(), device);
  OpenConfig(41012);
  EXPECT_EQ(device.modes, (std::vector<bool>{true, false})) << "dialog-box mode around the dialog";
  EXPECT_EQ(frame_control.paused, 0);
  EXPECT_FALSE(stored(u"MasterVolume"));
  SDL_Event e;
  platform::window_message m;
  bool settings_changed = false;
  while (SDL_PollEvent(&e))
    if (posted_message_of(e, m) && m.message == WM_SETTINGS_CHANGED) settings_changed = true;
  EXPECT_TRUE(settings_changed);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
