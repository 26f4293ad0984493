/*
 * Lets the player pick one of the table's languages and keeps the choice in the registry, where
 * the next start finds it. The dialog fills a list in the table's order, so a list position is
 * also the index of the language to store. Its result code travels through ShowLanguageDialog to
 * the start-up step, which then reads the registry again to learn what was chosen.
 */
#include "shell/language_dialog.h"

#include "foundation/product_info.h"
#include "foundation/registry.h"
#include "shell/local_text.h"
#include "shell/page_view.h"
#include "shell/window_text.h"

using namespace language_ids;

int StoreLanguage(uint32_t langid, bool start_up)
{
  // Only the low 16 bits are kept: 0x10409 is stored as 0x0409, which is 1033.
  const uint16_t id = uint16_t(langid & 0xFFFF);
  if (id == 0) return 0;
  DWORD stored = 0, size = 0;
  // At start-up the comparison is skipped and the value is written even if equal. An answer of 2
  // would look like a cancelled dialog to ChooseStartUpLanguage and end the program.
  if (!start_up && ReadRegistryValue(u"main", u"Language", &stored, sizeof stored, &size) && size == sizeof stored &&
      stored == langid)
    return 2;
  return WriteRegistryDword(id, u"main", u"Language") ? 1 : 0;
}

bool ReadStoredLanguage(uint16_t& langid)
{
  DWORD stored = 0, size = 0;
  if (!ReadRegistryValue(u"main", u"Language", &stored, sizeof stored, &size) || size != sizeof stored) return false;
  if (stored == 0 || stored > 0xFFFF) return false;
  langid = uint16_t(stored);
  return true;
}

start_up_language ChooseStartUpLanguage(const std::vector<INTERNATIONAL::LanguageEntry>& languages, uint16_t current,
                                        const std::function<int()>& show)
{
  if (languages.empty()) return start_up_language::go_on;
  if (languages.size() == 1) {
    if (languages.front().langid != 0) WriteRegistryDword(languages.front().langid, u"main", u"Language");
    return start_up_language::go_on;
  }
  uint16_t stored = 0;
  if (ReadStoredLanguage(stored)) return start_up_language::go_on;
  // Only 2 ends the program. A failed choice (-2) goes on in the current language if nothing can
  // be read back below.
  if (show() == 2) return start_up_language::end;
  return ReadStoredLanguage(stored) && stored != current ? start_up_language::restart : start_up_language::go_on;
}

language_dialog::language_dialog(std::vector<INTERNATIONAL::LanguageEntry> languages, uint16_t current, bool start_up)
    : languages_(std::move(languages)), current_(current), start_up_(start_up)
{
}

void language_dialog::open()
{
  caption = start_up_ ? GetProductTitle() : window_text("language_dialog", "caption", u"言語の選択");
  add(kPrompt, control_type::label, 0, window_text("language_dialog", "prompt", u"プレイする言語を選んでください"));
  page_control& list = add(kList, control_type::list, 1, {}, system_text(247));
  list.value = -1;
  for (const INTERNATIONAL::LanguageEntry& language : languages_) {
    // If two entries share the current id, the first one is selected; with no match the first
    // entry of the list is taken further down.
    if (language.langid == current_ && list.value < 0) list.value = int(list.items.size());
    list.items.push_back(language.caption);
  }
  // With nothing to choose the dialog fails before its buttons exist.
  if (list.items.empty()) {
    finish(-2);
    return;
  }
  if (list.value < 0) list.value = 0;
  add(kNext, control_type::button, 2, start_up_ ? window_text("language_dialog", "next", u"次へ") : system_text(130),
      system_text(249));
  add(kQuit, control_type::button, 2, start_up_ ? window_text("language_dialog", "quit", u"終了") : system_text(129),
      system_text(248));
}

void language_dialog::on_command(int id)
{
  if (id == kQuit) {
    finish(2);
    return;
  }
  if (id != kNext) return;
  const page_control& list = control(kList);
  if (list.value < 0 || std::size_t(list.value) >= languages_.size()) {
    finish(-2);
    return;
  }
  const int stored = StoreLanguage(languages_[std::size_t(list.value)].langid, start_up_);
  // A failed write gives 0, but as a result 0 means that the dialog still runs, so it is turned
  // into -2.
  finish(stored != 0 ? stored : -2);
}

void language_dialog::finish(int code)
{
  result = code;
  end(code == 1);
}

int ShowLanguageDialog(bool start_up)
{
  const INTERNATIONAL::LocalizeInfoEx& table = INTERNATIONAL::LocalizeInfoEx::instance();
  language_dialog dialog(table.languages, table.langid, start_up);
  if (!run_page_dialog(dialog)) {
    // Nobody can choose: the language in use is the answer.
    dialog.open();
    // An empty list has already ended the dialog in open. Otherwise pressing the button stores the
    // preselected language, just as a player would.
    if (!dialog.ended) dialog.user_press(kNext);
  }
  if (dialog.result == -2) error_beep();
  return dialog.result;
}
