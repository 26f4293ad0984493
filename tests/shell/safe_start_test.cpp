/*
 * Runs the start-up guard, the whole game start and the support mail against a fake desktop that
 * presses one fixed button, then checks the registry, the log file, the clipboard and the opened
 * targets. The shared state is the SafetyQuit value under "main": a test writes 1 to stand for a
 * run that did not end cleanly, calls the guard and reads the value back. The fixture points
 * GAME_USER_ROOT at a temporary folder before it builds the path tables, so the log lies there. A
 * fake desktop must be installed before the call under test, since the shell reaches it through
 * shell_desktop().
 */
#include "shell/safe_start.h"
#include "shell/shell_services.h"

#include "foundation/log.h"
#include "foundation/product_info.h"
#include "foundation/registry.h"
#include "foundation/resource_paths.h"
#include "platform/message_box.h"
#include "platform/module.h"
#include "platform/product_identity.h"
#include "shell/local_text.h"
#include "shell/null_services.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "support/scoped_settings.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// A desktop where the player presses one button of the notice.
class pressing_desktop : public null_desktop_service {
 public:
  explicit pressing_desktop(int id) : id_(id) {}
  // Plays the notice's whole life in one call: opened, one command, closed. The command's result
  // is returned even when it is 0, so a button that leaves the notice open still ends this fake.
  int show_notice(notice_page& page) override
  {
    ++shown;
    page.opened(this);
    const int result = page.command(id_);
    page.closed(this);
    return result;
  }
  bool set_clipboard_text(const std::u16string& text) override
  {
    clipboard = text;
    return true;
  }
  void open(const std::string& target) override { opened_targets.push_back(target); }

  int shown = 0;
  std::u16string clipboard;
  std::vector<std::string> opened_targets;

 private:
  int id_;
};

// A failed read gives 0xFFFFFFFF, so a missing value cannot pass for the 0 or 1 that the tests
// expect.
DWORD stored(const char16_t* name)
{
  DWORD value = 0, size = 0;
  return ReadRegistryValue(u"main", name, &value, sizeof value, &size) ? value : 0xFFFFFFFF;
}

std::string utf16_bytes(const std::u16string& text)
{
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

class SafeStart : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ::setenv("GAME_USER_ROOT", root_.path().c_str(), 1);
    init_path_tables(kMakerAndProduct);
  }
  void TearDown() override { ::unsetenv("GAME_USER_ROOT"); }
  temp_folder root_;
  scoped_settings settings_;
};

// Only the result IDCANCEL stops the start. The id 1299 belongs to no button here: its command
// gives 0, so the guard lets the game go on but leaves SafetyQuit at 1, unlike the start button,
// which clears it.
TEST_F(SafeStart, NoticeButtons)
{
  struct row {
    int id;
    int result;
    DWORD safety_quit;
  } rows[] = {{IDC_START_GAME, IDOK, 0},
              {IDOK, IDOK, 0},
              {IDC_RETURN_TO_DESKTOP, IDCANCEL, 1},
              {IDCANCEL, IDCANCEL, 1},
              {1299, 0, 1}};
  for (const row& r : rows) {
    // Written anew for each row, because a start button in the row before has set it to 0 and the
    // notice would then not show.
    WriteRegistryDword(1, u"main", u"SafetyQuit");
    pressing_desktop desktop(r.id);
    const scoped_install<desktop_service> with(shell_desktop(), desktop);
    EXPECT_EQ(RunCrashGuard(), r.result != IDCANCEL) << r.id;
    EXPECT_EQ(desktop.shown, 1);
    EXPECT_EQ(stored(u"SafetyQuit"), r.safety_quit) << r.id;
  }
}

TEST_F(SafeStart, CleanExitShowsNothingAndSafetyPausePausesWhenInactive)
{
  pressing_desktop desktop(IDC_RETURN_TO_DESKTOP);
  const scoped_install<desktop_service> with(shell_desktop(), desktop);
  WriteRegistryDword(0, u"main", u"SafetyQuit");
  WriteRegistryDword(1, u"main", u"SafetyPause");
  settings::PauseInactive = 0;
  EXPECT_TRUE(RunCrashGuard());
  EXPECT_EQ(desktop.shown, 0);
  EXPECT_EQ(settings::PauseInactive, 0);

  // Now both values are 1. PauseInactive changes in memory and in the registry even though the
  // player goes back to the desktop.
  WriteRegistryDword(1, u"main", u"SafetyQuit");
  EXPECT_FALSE(RunCrashGuard());
  EXPECT_EQ(settings::PauseInactive, 1);
  EXPECT_EQ(stored(u"PauseInactive"), 1u);
}

// Returning from the notice ends start-up before the log is recreated: the
// last run's log stays as it was, and so does the guard, so the notice shows
// again next time.
TEST_F(SafeStart, ReturningKeepsTheLastLogAndTheGuard)
{
  for (const int id : {IDC_RETURN_TO_DESKTOP, IDCANCEL}) {
    const std::string old_log = "\xFF\xFE" + utf16_bytes(u"last run\r\n");
    temp_folder::write(root_.path() / "dorvani_3.log", old_log);
    WriteRegistryDword(1, u"main", u"SafetyQuit");
    pressing_desktop desktop(id);
    const scoped_install<desktop_service> with(shell_desktop(), desktop);
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(desktop.shown, 1);
    // Compared byte for byte, so a single line appended to the old log would fail as well.
    EXPECT_EQ(temp_folder::read(root_.path() / "dorvani_3.log"), old_log);
    EXPECT_EQ(stored(u"SafetyQuit"), 1u);
  }
}

TEST_F(SafeStart, SupportMailCarriesTheLogAndTheSupportText)
{
  const std::filesystem::path program(std::string(program_folder().begin(), program_folder().end()));
  const std::filesystem::path support = program / "doc" / "support.txt";
  const std::string log = "\xFF\xFE" + utf16_bytes(u"line 1\r\nエラー\r\n");
  const std::string text = "\xFF\xFE" + utf16_bytes(u"環境: ");
  temp_folder::write(root_.path() / "dorvani_3.log", log);
  temp_folder::write(support, text);
  SetLogFilePath(root_.wide("dorvani_3.log"));

  const std::vector<uint8_t> report = SupportReport();
  // The report is both files end to end, each still with its own FF FE mark, then two zero bytes
  // that end the text as one UTF-16 unit.
  EXPECT_EQ(std::string(report.begin(), report.end()), log + text + std::string(2, '\0'));

  const char16_t address[] = u"help@example.org";
  // The size counts the closing zero: 16 characters and the zero make 17 units, so 34 bytes.
  WriteRegistryValue(u"network", u"SupportAddress", 1, address, sizeof address);
  pressing_desktop desktop(IDC_SUPPORT_MAIL_BUTTON);
  const scoped_install<desktop_service> with(shell_desktop(), desktop);
  SendSupportMail();
  // The clipboard gets the same text without the closing zero unit.
  EXPECT_EQ(utf16_bytes(desktop.clipboard), log + text);
  ASSERT_EQ(desktop.opened_targets.size(), 1u);
  EXPECT_EQ(desktop.opened_targets[0], "mailto:help@example.org?subject=" + PercentEncode(GetProductTitle()) +
                                           PercentEncode(system_text(159)) + "&body=" +
                                           "%E3%81%93%E3%81%AE%E8%A1%8C%E3%82%92%E6%B6%88%E3%81%97%E3%81%A6%E3%80%81"
                                           "Ctrl%2BV%20%E3%81%A7%E3%83%AC%E3%83%9D%E3%83%BC%E3%83%88%E3%82%92%E8%B2%BC"
                                           "%E3%82%8A%E4%BB%98%E3%81%91%E3%81%A6%E3%81%8F%E3%81%A0%E3%81%95%E3%81%84"
                                           "%E3%80%82");

  // The notice's button does the same and keeps the notice open.
  WriteRegistryDword(1, u"main", u"SafetyQuit");
  SafeStartNotice notice;
  EXPECT_EQ(notice.command(IDC_SUPPORT_MAIL_BUTTON), 0);
  EXPECT_EQ(desktop.opened_targets.size(), 2u);
  // This file lies in the program folder, not in the temporary one, so the test has to remove it
  // itself.
  std::filesystem::remove(support);
}

// Letters, digits and "-._~" pass unchanged; the other characters here become %XX for each UTF-8
// byte. A space gives %20, and お, three bytes long, gives %E3%81%8A. An "&" left as it is would
// end the subject inside the mail link.
TEST(SupportMail, SubjectIsPercentEncoded)
{
  struct row {
    std::u16string text;
    std::string encoded;
  } rows[] = {{u"Az09-._~", "Az09-._~"},
              {u"a b&c?d=e#f", "a%20b%26c%3Fd%3De%23f"},
              {u"\"'; rm -rf", "%22%27%3B%20rm%20-rf"},
              {u"お", "%E3%81%8A"}};
  for (const row& r : rows) EXPECT_EQ(PercentEncode(r.text), r.encoded);
}

}  // namespace
