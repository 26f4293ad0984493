#pragma once
// The configuration dialog: five tabs, each a settings page by its page
// number, opened at the page of a window command or of the scripts. The
// pages apply and store their settings themselves; the dialog only switches
// pages and closes.
#include "shell/config_page.h"

#include <memory>
#include <string>

struct config_tab {
  int page;
  // Its label: an interface text.
  int label_text;
};
// In the order of the tabs: sound, message, voice, others, system.
extern const config_tab kConfigTabs[5];

// The page of a page number (41011..41015); null for any other number.
std::unique_ptr<config_page> CreateSettingsPage(int page_number);

// The dialog's title and the text of its button 1432, in the language in use.
std::u16string ConfigDialogCaption();
std::u16string ConfigDialogCloseText();

class config_dialog {
 public:
  // The tab whose page has the number, else the first.
  explicit config_dialog(int page_number);
  ~config_dialog();
  config_dialog(const config_dialog&) = delete;
  config_dialog& operator=(const config_dialog&) = delete;

  int tab() const { return tab_; }
  config_page* page() const { return page_.get(); }
  // Makes and opens the page of the current tab.
  void open();
  // Closes the current page and opens the page of another tab.
  void select_tab(int index);
  // Buttons 1, 2 and 1432 ("閉じる") and the close box (2) end the dialog;
  // true when the id did.
  bool command(int id);
  // Closes the current page, which stores its settings.
  void close();

 private:
  int tab_ = 0;
  std::unique_ptr<config_page> page_;
};
