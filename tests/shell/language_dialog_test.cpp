/*
 * Checks how a chosen language reaches the stored value Language under main, and which number
 * reports the outcome. StoreLanguage is called directly first, then through language_dialog with
 * simulated choices and presses, and last ChooseStartUpLanguage runs with a lambda in the dialog's
 * place. In the dialog's results 1 means stored, 2 means unchanged or quit, and -2 means an empty
 * list or a failed write. The stored value outlives a table row, so each row writes or deletes it
 * before acting.
 */
#include "shell/language_dialog.h"

#include "config_page_fixture.h"
#include "foundation/settings_key_file.h"

#include <filesystem>
#include <fstream>

using namespace language_ids;

namespace {

const std::vector<INTERNATIONAL::LanguageEntry> kTwo = {{u"English", 1033}, {u"日本語", 1041}};

class LanguageTest : public ConfigPageTest {
 protected:
  // Puts a folder where the main key's file goes: nothing can be stored.
  static void break_the_store()
  {
    const std::filesystem::path file = settings_key_file(u"Software\\TallimoWorks\\dorvani_3_trial\\main");
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);
    // A plain remove succeeds on an empty folder; with a file inside, it fails.
    std::ofstream(file / "blocker") << "x";
  }
};

}  // namespace

TEST_F(LanguageTest, StoreLanguageAnswersByWhatItDid)
{
  EXPECT_EQ(StoreLanguage(0, true), 0);
  EXPECT_EQ(StoreLanguage(0x10000, false), 0) << "only the low 16 bits count";
  EXPECT_FALSE(stored(u"Language"));
  EXPECT_EQ(StoreLanguage(1041, false), 1);
  EXPECT_EQ(stored_value(u"Language"), 1041u);
  EXPECT_EQ(StoreLanguage(1041, false), 2) << "from the page the stored one is unchanged";
  EXPECT_EQ(StoreLanguage(1041, true), 1) << "at start-up it is written again";
  EXPECT_EQ(StoreLanguage(1033, false), 1);
  // With start_up true the write is attempted in any case, so the broken store must show as 0 and
  // not as the 2 for an unchanged value.
  break_the_store();
  EXPECT_EQ(StoreLanguage(1041, true), 0);
}

TEST_F(LanguageTest, TheDialogEndsWithItsResult)
{
  struct row {
    bool start_up;
    uint16_t stored;
    int chosen;
    int press;
    int result;
  };
  // The chosen column is an index into kTwo. In the second row index 1 is 1041, which is already
  // stored, so the answer is 2; in the third, index 0 is 1033, which differs, so it is 1. Quitting
  // gives 2 both with and without a stored language.
  const row rows[] = {
      {true, 0, 1, kNext, 1},     {false, 1041, 1, kNext, 2}, {false, 1041, 0, kNext, 1},
      {false, 1041, 0, kQuit, 2}, {true, 0, 0, kQuit, 2},
  };
  for (const row& r : rows) {
    if (r.stored)
      WriteRegistryDword(r.stored, u"main", u"Language");
    else
      DeleteRegistryValue(u"main", u"Language");
    language_dialog dialog(kTwo, 1033, r.start_up);
    dialog.open();
    EXPECT_EQ(dialog.control(kList).value, 0) << "the language in use is preselected";
    dialog.user_choose(kList, r.chosen);
    dialog.user_press(r.press);
    EXPECT_TRUE(dialog.ended);
    EXPECT_EQ(dialog.result, r.result) << r.start_up << " " << r.chosen << " " << r.press;
  }
  language_dialog page_dialog(kTwo, 1041, false);
  page_dialog.open();
  EXPECT_EQ(page_dialog.control(kNext).text, u"ＯＫ");
  EXPECT_EQ(page_dialog.control(kQuit).text, u"キャンセル");
  EXPECT_EQ(page_dialog.control(kList).value, 1);

  language_dialog empty({}, 1041, true);
  empty.open();
  EXPECT_TRUE(empty.ended);
  EXPECT_EQ(empty.result, -2);

  // This has to stay at the end: the folder now occupies the place of the key's file, so no later
  // write in this test could succeed.
  break_the_store();
  language_dialog failing(kTwo, 1041, true);
  failing.open();
  failing.user_press(kNext);
  EXPECT_EQ(failing.result, -2) << "a failed write";
}

TEST_F(LanguageTest, StartUpAsksOnlyWithoutAValidStoredLanguage)
{
  struct row {
    std::vector<INTERNATIONAL::LanguageEntry> languages;
    bool has_stored;
    DWORD stored;
    int answer;
    uint16_t chosen;
    bool asked;
    start_up_language step;
  };
  const row rows[] = {
      {{}, false, 0, 1, 0, false, start_up_language::go_on},
      {{{u"日本語", 1041}}, false, 0, 1, 0, false, start_up_language::go_on},
      {kTwo, true, 1041, 1, 0, false, start_up_language::go_on},
      {kTwo, false, 0, 1, 1033, true, start_up_language::go_on},
      {kTwo, true, 0, 1, 1033, true, start_up_language::go_on},
      {kTwo, true, 0x10000, 1, 1033, true, start_up_language::go_on},
      {kTwo, false, 0, 1, 1041, true, start_up_language::restart},
      {kTwo, false, 0, 2, 0, true, start_up_language::end},
      {kTwo, false, 0, -2, 0, true, start_up_language::go_on},
  };
  for (const row& r : rows) {
    if (r.has_stored)
      WriteRegistryDword(r.stored, u"main", u"Language");
    else
      DeleteRegistryValue(u"main", u"Language");
    bool asked = false;
    // The lambda stores its choice before it answers, as the dialog does. Two rows answer 1 and
    // differ only in what they wrote: 1033, the language in use, goes on, while 1041 asks for a
    // restart.
    const start_up_language step = ChooseStartUpLanguage(r.languages, 1033, [&] {
      asked = true;
      if (r.chosen) WriteRegistryDword(r.chosen, u"main", u"Language");
      return r.answer;
    });
    EXPECT_EQ(asked, r.asked) << r.languages.size() << " " << r.stored;
    EXPECT_EQ(step, r.step) << r.languages.size() << " " << r.stored << " " << r.answer;
    if (r.languages.size() == 1) {
      EXPECT_EQ(stored_value(u"Language"), 1041u) << "a single language is stored";
    }
  }
}
