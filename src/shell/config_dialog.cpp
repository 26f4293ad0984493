/*
 * Runs the settings dialog as five tabs with at most one page alive. The tab index selects a page
 * number, CreateSettingsPage builds that page, and changing tabs closes the old page before the
 * next opens.
 */
#include "shell/config_dialog.h"

#include "shell/font_chooser.h"
#include "shell/message_page.h"
#include "shell/other_page.h"
#include "shell/system_page.h"
#include "shell/voice_page.h"
#include "shell/volume_page.h"
#include "shell/window_text.h"

// The order is that of the tabs, not of the numbers: 41011 comes last.
const config_tab kConfigTabs[5] = {{41012, 15}, {41013, 16}, {41015, 17}, {41014, 18}, {41011, 19}};

std::u16string ConfigDialogCaption() { return window_text("config_dialog", "caption", u"環境設定"); }

std::u16string ConfigDialogCloseText() { return window_text("config_dialog", "close", u"閉じる"); }

std::unique_ptr<config_page> CreateSettingsPage(int page_number)
{
  switch (page_number) {
    case 41011:
      return std::make_unique<system_page>();
    case 41012:
      return std::make_unique<volume_page>();
    case 41013: {
      auto page = std::make_unique<message_page>();
      page->choose_font = ChooseMessageFont;
      return page;
    }
    case 41014:
      return std::make_unique<other_page>();
    case 41015:
      return std::make_unique<voice_page>();
    default:
      return nullptr;
  }
}

config_dialog::config_dialog(int page_number)
{
  // A number not in the table leaves tab_ at its initial value.
  for (int i = 0; i < 5; ++i)
    if (kConfigTabs[i].page == page_number) tab_ = i;
}

config_dialog::~config_dialog() { close(); }

void config_dialog::open()
{
  page_ = CreateSettingsPage(kConfigTabs[tab_].page);
  if (page_) page_->open();
}

void config_dialog::select_tab(int index)
{
  // Tested before close(), so a bad index leaves the current page open.
  if (index < 0 || index >= 5) return;
  close();
  tab_ = index;
  open();
}

bool config_dialog::command(int id) { return id == 1 || id == 2 || id == 1432; }

void config_dialog::close()
{
  // Dropping the page makes a second close harmless, as when the destructor follows an explicit
  // one.
  if (page_) page_->close();
  page_.reset();
}
