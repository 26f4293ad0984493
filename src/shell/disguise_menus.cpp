/*
 * Builds the menus and the question as plain data for the popup menu and dialog code to show. Each
 * call looks its texts up again, by section and key with the Japanese wording passed along, so the
 * result follows the language at the time of the call.
 */
#include "shell/disguise_menus.h"

#include "shell/local_text.h"
#include "shell/menu_commands.h"
#include "shell/window_icon.h"
#include "shell/window_text.h"

namespace {

popup_menu_entry item(UINT id, std::u16string text)
{
  return {popup_menu_entry::item, id, std::move(text), true, false, {}};
}

// A title carries id 0 because it opens a list instead of sending a command. Without `items`, as
// for Edit, the list is empty.
popup_menu_entry title(std::string_view key, std::u16string_view japanese, std::vector<popup_menu_entry> items = {})
{
  return {popup_menu_entry::submenu, 0, window_text("notepad", key, japanese), true, false, std::move(items)};
}

// File and Help both use this entry, so either one sends the same command.
popup_menu_entry notepad_restore()
{
  return item(IDM_DISGUISE_RETURN, window_text("notepad", "restore", u"元に戻す(&R)\tF1"));
}

}  // namespace

std::vector<popup_menu_entry> tray_menu_items()
{
  return {item(IDM_TRAY_RESTORE, window_text("tray_menu", "restore", u"元に戻す(&R)")),
          item(IDM_TRAY_QUIT, window_text("tray_menu", "quit", u"終了(&X)"))};
}

std::vector<popup_menu_entry> notepad_menu_bar()
{
  return {
      title("file", u"ファイル(&F)", {notepad_restore(), item(IDM_EXIT, window_text("notepad", "exit", u"終了(&X)"))}),
      title("edit", u"編集(&E)"), title("format", u"書式(&O)"), title("view", u"表示(&V)"),
      title("help", u"ヘルプ(&H)", {notepad_restore()})};
}

question_dialog_layout disguise_question(int text, std::u16string caption, int icon)
{
  question_dialog_layout layout;
  layout.title = std::move(caption);
  // The question is found by number in the system texts, unlike the answers, which are window
  // texts found by key.
  layout.question = system_text(text);
  layout.yes = window_text("disguise_question", "yes", u"はい(&Y)");
  layout.no = window_text("disguise_question", "no", u"いいえ(&N)");
  layout.icon = load_icon_picture(icon);
  return layout;
}
