#pragma once
// The language choice: a small dialog with the table's languages that
// stores the chosen one as `Language`. At start-up it asks before anything
// is shown; from the launcher's settings page a new choice restarts the
// program.
#include "shell/config_page.h"
#include "shell/language_table.h"

#include <cstdint>
#include <functional>
#include <vector>

// 0 failed, 1 written, 2 unchanged. An id of 0 fails; from the settings
// page (no start-up flag) the stored id is left as it is.
int StoreLanguage(uint32_t langid, bool start_up);

// The stored language: false when `Language` is missing, 0 or beyond 16 bits.
bool ReadStoredLanguage(uint16_t& langid);

namespace language_ids {
constexpr int kPrompt = 1000, kList = 1439, kNext = 1, kQuit = 2;
}

class language_dialog : public config_page {
 public:
  // The languages in the table's order and the one in use.
  language_dialog(std::vector<INTERNATIONAL::LanguageEntry> languages, uint16_t current, bool start_up);

  void open() override;
  void close() override {}

  // 1 a language was stored, 2 cancelled or unchanged, -2 failed; 0 while
  // the dialog runs.
  int result = 0;

 protected:
  void on_command(int id) override;

 private:
  void finish(int code);

  std::vector<INTERNATIONAL::LanguageEntry> languages_;
  uint16_t current_;
  bool start_up_;
};

// Start-up's language step, before anything is shown: a single language is
// stored; with several, the dialog (`show`, answering as
// `ShowLanguageDialog`) asks when none is stored. `restart` when the choice
// differs from the language this start took, so that it takes effect.
enum class start_up_language : uint8_t { go_on, end, restart };
start_up_language ChooseStartUpLanguage(const std::vector<INTERNATIONAL::LanguageEntry>& languages, uint16_t current,
                                        const std::function<int()>& show);

// Shows the dialog for the process's language table: 1, 2 or -2 as above.
// Without a display the current language is chosen.
int ShowLanguageDialog(bool start_up);
