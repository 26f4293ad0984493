/*
 * Sends the web commands of the menu through the window procedure and checks which addresses the
 * desktop is asked to open. Each address is kept under a name made from "Page" and a command
 * number.
 */
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "shell/window_flags.h"
#include "shell/web_pages.h"
#include "platform/window_messages.h"
#include "shell/window_proc.h"
#include "online_shell_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using WebPageCommands = online_shell_test;

TEST_F(WebPageCommands, OpenTheirPageWhenOneIsSet)
{
  set_address(u"Page41021", "https://maker.example/");
  set_address(u"Page41040", "https://store.example/");
  main_window::windowed_state = 1;
  // Three commands are sent but two pages open: a command without an address does nothing.
  for (UINT id : {IDM_WEB_SITE, IDM_PRODUCT_PAGE, IDM_STORE_MAIL_2}) MainWindowProc(WM_COMMAND, id, 0);
  EXPECT_EQ((std::vector<std::string>{"https://maker.example/", "https://store.example/"}), desktop_.opened);
  // Other commands have no page, whatever the settings hold.
  set_address(u"Page41026", "https://other.example/");
  EXPECT_EQ("", web_page_address(IDM_SUPPORT_MAIL));
}

TEST_F(WebPageCommands, ADisguiseKeepsThemShut)
{
  set_address(u"Page41021", "https://maker.example/");
  screen_disguise_active = true;
  MainWindowProc(WM_COMMAND, IDM_WEB_SITE, 0);
  // The flag is global, so it is cleared before the check.
  screen_disguise_active = false;
  EXPECT_TRUE(desktop_.opened.empty());
}
