// With English in use, no window of the launcher, the settings dialog, the
// notices, the language dialog or the game window's own dialogs and menus
// shows a text of the Japanese interface texts: every control's text,
// tooltip and entries, every caption and menu item and the texts the windows
// ask for outside their controls.
#include "launcher_fixture.h"
#include "foundation/language_folder.h"
#include "foundation/resource_paths.h"
#include "platform/utf.h"
#include "shell/config_dialog.h"
#include "shell/disguise_menus.h"
#include "shell/display_change_texts.h"
#include "shell/information_page.h"
#include "shell/language_dialog.h"
#include "shell/launcher_dialog.h"
#include "shell/menu_commands.h"
#include "shell/local_text_sections.h"
#include "shell/safe_start.h"
#include "shell/screenshot_post.h"
#include "shell/voice_page.h"
#include "shell/window_menu.h"
#include "shell/window_text.h"
#include "support/program_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

namespace {

std::string shipped(const std::string& tag)
{
  const char* data = std::getenv("GAME_TEST_DATA");
  return temp_folder::read(std::filesystem::path(data ? data : "") / ".." / ".." / "data" / ("lang_" + tag) / "data" /
                           "local.json");
}

// Every text of a document, however deep.
void collect(const picojson::value& value, std::set<std::u16string>& texts)
{
  if (value.is<std::string>()) {
    const std::string& s = value.get<std::string>();
    std::u16string wide(s.size(), u'\0');
    wide.resize(utf8_to_utf16(s.data(), s.size(), wide.data(), wide.size()));
    texts.insert(wide);
  } else if (value.is<picojson::array>()) {
    for (const picojson::value& v : value.get<picojson::array>()) collect(v, texts);
  } else if (value.is<picojson::object>()) {
    for (const auto& [name, v] : value.get<picojson::object>()) collect(v, texts);
  }
}

std::set<std::u16string> texts_of(const std::string& bytes)
{
  std::string error;
  const std::unique_ptr<picojson::value> root = local_text::parse_local_json(bytes, &error);
  EXPECT_TRUE(root) << error;
  std::set<std::u16string> texts;
  if (root) collect(*root, texts);
  return texts;
}

bool japanese_script(const std::u16string& text)
{
  for (const char16_t c : text)
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF01 && c <= 0xFF9F)) return true;
  return false;
}

std::string utf8(const std::u16string& text)
{
  std::string out(utf8_bytes_max(text.size()), '\0');
  out.resize(utf16_to_utf8(text.data(), text.size(), out.data(), out.size()));
  return out;
}

class InterfaceTexts : public LauncherPageTest {
 protected:
  void SetUp() override
  {
    const std::string english = shipped("en-US");
    ASSERT_FALSE(english.empty());
    // English in use: the table in the archive's place, and its copy for
    // the notice that shows before the archives are mounted.
    const std::u16string& program = program_folder();
    const std::filesystem::path folder(std::string(program.begin(), program.end()));
    std::filesystem::create_directories(folder / "lang_en-US" / "data");
    std::filesystem::create_directories(folder / "doc" / "lang_en-US");
    write_program_file("lang_en-US/data/local.json", english);
    write_program_file("doc/lang_en-US/local.json", english);
    init_path_tables(u"test\\interface_texts");
    set_current_language_folder(u"lang_en-US");
    japanese_ = texts_of(shipped("ja-JP"));
    for (const std::u16string& same : texts_of(english)) japanese_.erase(same);
  }

  void expect_english(const std::u16string& text, const std::string& where)
  {
    EXPECT_FALSE(japanese_.count(text) || japanese_script(text)) << where << ": \"" << utf8(text) << "\"";
  }
  void expect_english(const config_page& page, const std::string& window)
  {
    expect_english(page.caption, window + " caption");
    for (const page_control& c : page.controls()) {
      const std::string where = window + " control " + std::to_string(c.id);
      expect_english(c.text, where);
      expect_english(c.tooltip, where + " tooltip");
      for (const std::u16string& item : c.items) expect_english(item, where + " entry");
    }
  }
  void expect_english(const std::vector<popup_menu_entry>& menu, const std::string& where)
  {
    for (const popup_menu_entry& e : menu) {
      if (e.kind == popup_menu_entry::separator) continue;
      expect_english(e.text, where + " item " + std::to_string(e.id));
      expect_english(e.children, where);
    }
  }

  std::set<std::u16string> japanese_;
};

TEST_F(InterfaceTexts, WithEnglishInUseNoWindowShowsAJapaneseText)
{
  // The launcher: its tabs, its start button in both states, its questions
  // and the restart warning; the settings tab; the news tab without a browser.
  for (int id : {50, 51, 88, 89, 197, 236, 146, 237, 245})
    expect_english(system_text(id), "launcher text " + std::to_string(id));
  page_.open();
  expect_english(page_, "launcher settings");
  information_page news;
  news.attach(nullptr);
  expect_english(news, "launcher news");

  // The settings dialog: title, close button, tabs and every page, the
  // voice page's volume dialog among them.
  expect_english(ConfigDialogCaption(), "settings caption");
  expect_english(ConfigDialogCloseText(), "settings close button");
  for (const config_tab& tab : kConfigTabs) {
    expect_english(system_text(tab.label_text), "settings tab " + std::to_string(tab.page));
    const std::unique_ptr<config_page> page = CreateSettingsPage(tab.page);
    page->open();
    expect_english(*page, "settings page " + std::to_string(tab.page));
    page->close();
  }
  character_volume_page volume(0, 100, u"Others");
  volume.open();
  expect_english(volume, "character volume");

  // The notice after a crash: title and buttons (its text is a document of
  // both languages).
  SafeStartNotice notice;
  expect_english(notice.title(), "notice title");
  for (int id : {IDC_START_GAME, IDC_RETURN_TO_DESKTOP, IDC_SUPPORT_MAIL_BUTTON})
    expect_english(notice.button_text(id), "notice button " + std::to_string(id));

  // The language dialog in both modes; its entries are each language's own
  // name, the same in every language.
  for (bool start_up : {true, false}) {
    language_dialog dialog({{u"English", 1033}, {u"\u65e5\u672c\u8a9e", 1041}}, 1033, start_up);
    dialog.open();
    dialog.controls()[1].items.clear();
    expect_english(dialog, start_up ? "language dialog at start-up" : "language dialog");
  }
}

TEST_F(InterfaceTexts, WithEnglishInUseTheGameWindowsDialogsAndMenusShowNoJapaneseText)
{
  // The screenshot posting dialog and its questions and answers.
  const screenshot_post_page post(u"shot.png");
  expect_english(post, "screenshot posting");
  for (int id : {167, 175, 176, 177, 178, 179, 235, 237, 238})
    expect_english(system_text(id), "posting text " + std::to_string(id));

  // The dialog after a failed switch of the screen mode, both ways.
  for (int which : {0, 1}) {
    const display_change_texts texts = display_change_dialog_texts(which);
    const std::string where = "display change " + std::to_string(which);
    for (const std::u16string& line : texts.lines) expect_english(line, where + " line");
    expect_english(texts.resume, where + " resume button");
    expect_english(texts.quit, where + " quit button");
  }

  // The screen disguise: the tray menu, the notepad's title and menu bar,
  // its questions and their dialog's buttons.
  expect_english(tray_menu_items(), "tray menu");
  expect_english(notepad_menu_bar(), "notepad menu");
  for (int id : {136, 137, 138, 139}) expect_english(system_text(id), "disguise text " + std::to_string(id));
  const question_dialog_layout question = disguise_question(136, u"Notepad", 101);
  expect_english(question.yes, "disguise question's yes");
  expect_english(question.no, "disguise question's no");

  // The error box when the graphics device cannot be made.
  expect_english(system_text(47), "device error text");
  expect_english(system_text(235), "device error caption");

  // The window menu: its titles and the items that name the maker, the
  // product, the screen mode and the way back from the full-screen menu.
  // The other items read the same in every language.
  std::vector<popup_menu_entry> menu = full_screen_menu_layout(0);
  expect_english(menu.front().text, "full-screen menu");
  for (const popup_menu_entry& title : menu.front().children)
    if (title.kind == popup_menu_entry::submenu) expect_english(title.text, "window menu title");
  window_menu_state state;
  state.screen_mode_text = system_text(123);
  prepare_window_menu(menu.front().children, state);
  const auto named = [&menu](UINT id) {
    std::vector<const std::vector<popup_menu_entry>*> open = {&menu};
    while (!open.empty()) {
      const std::vector<popup_menu_entry>* entries = open.back();
      open.pop_back();
      for (const popup_menu_entry& e : *entries) {
        if (e.kind == popup_menu_entry::item && e.id == id) return e.text;
        open.push_back(&e.children);
      }
    }
    return std::u16string(u"\u306a\u3057");
  };
  for (UINT id : {IDM_WEB_SITE, IDM_PRODUCT_PAGE, IDM_TOGGLE_SCREEN, IDM_FULL_SCREEN_RETURN})
    expect_english(named(id), "window menu item " + std::to_string(id));
  expect_english(system_text(122), "screen mode text");
}

// Each window's texts have the same keys in both languages.
TEST_F(InterfaceTexts, BothLanguagesNameTheSameWindowTexts)
{
  std::string error;
  const std::unique_ptr<picojson::value> english = local_text::parse_local_json(shipped("en-US"), &error);
  const std::unique_ptr<picojson::value> japanese = local_text::parse_local_json(shipped("ja-JP"), &error);
  ASSERT_TRUE(english && japanese) << error;
  const auto windows = [](const picojson::value& root) {
    std::map<std::string, std::set<std::string>> keys;
    for (const auto& [name, section] : root.get<picojson::object>())
      if (section.is<picojson::object>() && name != "keyboard")
        for (const auto& [key, text] : section.get<picojson::object>()) keys[name].insert(key);
    return keys;
  };
  EXPECT_EQ(windows(*english), windows(*japanese));
  EXPECT_GE(windows(*english).size(), 10u);
}

// A key the language does not have: the Japanese text, and one log line
// however often it is asked for.
TEST_F(InterfaceTexts, AMissingKeyShowsTheJapaneseTextWithOneLogLine)
{
  std::string error;
  const std::unique_ptr<picojson::value> document =
      local_text::parse_local_json(R"({"window": {"there": "Here", "number": 5}})", &error);
  ASSERT_TRUE(document) << error;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(window_text_in(document.get(), "window", "there", u"\u3042"), u"Here");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(window_text_in(document.get(), "window", "absent", u"\u3044"), u"\u3044");
    EXPECT_EQ(window_text_in(document.get(), "window", "number", u"\u3046"), u"\u3046");
    EXPECT_EQ(window_text_in(nullptr, "nowhere", "absent", u"\u3048"), u"\u3048");
  }
  const std::string log = ::testing::internal::GetCapturedStderr();
  for (const char* name : {"window.absent", "window.number", "nowhere.absent"}) {
    std::size_t count = 0;
    for (std::size_t at = log.find(name); at != std::string::npos; at = log.find(name, at + 1)) ++count;
    EXPECT_EQ(count, 1u) << name << "\n" << log;
  }
}

}  // namespace
