// Runs the built game headless as a player would start it, and closes it
// the way the desktop does when a session ends.
#include "foundation/registry.h"
#include "foundation/resource_paths.h"
#include "foundation/settings_key_file.h"
#include "platform/file_system.h"
#include "user_log.h"

#include <gtest/gtest.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

class GameRun : public ::testing::Test {
 protected:
  void SetUp() override
  {
    root_ = std::filesystem::temp_directory_path() / ("game-run-" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    setenv("GAME_USER_ROOT", root_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // The game with one argument, or none.
  pid_t start(const char* argument = nullptr)
  {
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      if (!home_.empty()) {
        setenv("HOME", home_.c_str(), 1);
        for (const char* name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
          unsetenv(name);
      }
      if (!locale_.empty()) {
        unsetenv("LC_ALL");
        setenv("LC_MESSAGES", locale_.c_str(), 1);
      }
      execl(GAME_BINARY, GAME_BINARY, argument, nullptr);
      _exit(127);
    }
    return pid;
  }

  // Waits until the log holds the text, at most `seconds`.
  bool wait_for_log(const std::string& text, int seconds = 60)
  {
    for (int i = 0; i < seconds * 100; ++i) {
      if (read_utf16_log(root_ / "dorvani_3.log").find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // The bound only guards against a hang: a sanitized game on a loaded
  // machine can take several seconds to tear down.
  static int wait_exit(pid_t pid)
  {
    for (int i = 0; i < 6000; ++i) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -2;
  }

  static DWORD safety_quit()
  {
    DWORD value = 99, size = 0;
    ReadRegistryValue(u"main", u"SafetyQuit", &value, sizeof value, &size);
    return value;
  }

  // Every file and folder under the folder, as paths relative to it.
  static std::vector<std::string> walk(const std::filesystem::path& folder)
  {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      found.push_back(std::filesystem::relative(it->path(), folder).string());
    return found;
  }

  std::filesystem::path root_;
  // A home folder of the test's own for the game; empty keeps the real one.
  std::filesystem::path home_;
  // The desktop's language for the game; empty keeps the test's.
  std::string locale_;
};

}  // namespace

TEST_F(GameRun, StartsLogsItsSectionsAndClosesCleanlyOnSigterm)
{
  const pid_t game = start();
  ASSERT_TRUE(wait_for_log("[Input]")) << read_utf16_log(root_ / "dorvani_3.log");
  EXPECT_EQ(safety_quit(), 1u) << "the crash guard is set while the game runs";

  // A second start leaves the running game alone and does not touch its log.
  const std::string log_before = read_utf16_log(root_ / "dorvani_3.log");
  const pid_t second = start();
  EXPECT_EQ(wait_exit(second), 0);
  EXPECT_EQ(read_utf16_log(root_ / "dorvani_3.log").substr(0, log_before.size()), log_before);

  kill(game, SIGTERM);
  EXPECT_EQ(wait_exit(game), 0);
  EXPECT_EQ(safety_quit(), 0u) << "a clean exit clears the crash guard";
  const std::string log = read_utf16_log(root_ / "dorvani_3.log");
  for (const char* section : {"Product:", "[DirectSound]", "[Direct3D]", "[Input]"})
    EXPECT_NE(log.find(section), std::string::npos) << section;
  EXPECT_EQ(log.find("Error"), std::string::npos) << "a start that works logs no error\n" << log;
}

TEST_F(GameRun, StartsOverUnreadableSettingsAndRemovesUnfinishedWrites)
{
  const std::filesystem::path settings = root_ / "config" / "TallimoWorks" / "dorvani_3_trial";
  std::filesystem::create_directories(settings / "main");
  std::ofstream(settings / "TLX1A2B.tmp") << "half";
  std::ofstream(root_ / "TLX3C.tmp") << "half";
  const pid_t game = start();
  ASSERT_TRUE(wait_for_log("[Input]")) << read_utf16_log(root_ / "dorvani_3.log");
  kill(game, SIGTERM);
  EXPECT_EQ(wait_exit(game), 0);
  const std::string log = read_utf16_log(root_ / "dorvani_3.log");
  EXPECT_NE(log.find("temporary file of an unfinished write \"" + (settings / "TLX1A2B.tmp").string()),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("temporary file of an unfinished write \"" + (root_ / "TLX3C.tmp").string()), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(settings / "TLX1A2B.tmp"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "TLX3C.tmp"));
}

TEST_F(GameRun, AfterACrashTheNoticeLetsTheGameStartWhenNobodyCanAnswer)
{
  WriteRegistryDword(1, u"main", u"SafetyQuit");
  const std::u16string old_log = u"\uFEFFlast run\r\n";
  std::filesystem::create_directories(root_);
  std::ofstream(root_ / "dorvani_3.log", std::ios::binary)
      .write(reinterpret_cast<const char*>(old_log.data()), std::streamsize(old_log.size() * 2));
  const pid_t game = start();
  ASSERT_TRUE(wait_for_log("[Input]")) << read_utf16_log(root_ / "dorvani_3.log");
  EXPECT_EQ(read_utf16_log(root_ / "dorvani_3.log").find("last run"), std::string::npos);
  kill(game, SIGTERM);
  EXPECT_EQ(wait_exit(game), 0);
  EXPECT_EQ(safety_quit(), 0u);
}

// Before a language is chosen, the language dialog comes up in the
// desktop's language with it selected: nobody answering, that language is
// the one stored.
TEST_F(GameRun, BeforeALanguageIsChosenTheDesktopsLanguageIsInUse)
{
  for (const auto& [locale, langid] : {std::pair{"ja_JP.UTF-8", 1041u}, std::pair{"en_GB.UTF-8", 1033u}}) {
    std::filesystem::remove_all(root_);
    locale_ = locale;
    const pid_t game = start();
    ASSERT_TRUE(wait_for_log("[Input]")) << read_utf16_log(root_ / "dorvani_3.log");
    kill(game, SIGTERM);
    EXPECT_EQ(wait_exit(game), 0);
    DWORD stored = 0, size = 0;
    EXPECT_TRUE(ReadRegistryValue(u"main", u"Language", &stored, sizeof stored, &size)) << locale;
    EXPECT_EQ(stored, langid) << locale;
  }
}

// Lines written before the log file is made for the run (a damaged settings
// key file is read while the crash guard looks at the last run) reach it.
TEST_F(GameRun, ADamagedSettingsKeyFileIsReportedInTheLog)
{
  const std::filesystem::path key = settings_key_file(u"Software\\TallimoWorks\\dorvani_3_trial\\main");
  ASSERT_FALSE(key.empty());
  std::filesystem::create_directories(key.parent_path());
  std::ofstream(key, std::ios::binary) << "damaged beyond reading";
  const pid_t game = start();
  ASSERT_TRUE(wait_for_log("[Input]")) << read_utf16_log(root_ / "dorvani_3.log");
  kill(game, SIGTERM);
  EXPECT_EQ(wait_exit(game), 0);
  const std::string log = read_utf16_log(root_ / "dorvani_3.log");
  EXPECT_NE(log.find("settings: \"" + key.string() + "\" is damaged"), std::string::npos) << log;
}

// With the user-folder override, a headless start writes nothing outside
// the user folders: not the libraries' caches under the home folder either.
TEST_F(GameRun, WritesNothingOutsideTheUserFoldersWithTheOverride)
{
  home_ = root_.string() + "-home";
  std::filesystem::remove_all(home_);
  std::filesystem::create_directories(home_);
  ASSERT_TRUE(walk(home_).empty());
  const pid_t game = start();
  ASSERT_TRUE(wait_for_log("[Input]")) << read_utf16_log(root_ / "dorvani_3.log");
  kill(game, SIGTERM);
  EXPECT_EQ(wait_exit(game), 0);
  const std::vector<std::string> written = walk(home_);
  std::string names;
  for (const std::string& name : written) names += name + "\n";
  EXPECT_TRUE(written.empty()) << names;
  std::filesystem::remove_all(home_);
}

// The argument "stage" opens the stage sandbox in place of the story; it
// plays its frames and the game still closes cleanly.
TEST_F(GameRun, TheArgumentStageOpensTheSandboxAndTheGameClosesCleanly)
{
  const pid_t game = start("stage");
  // A loaded machine starts the game slowly; the game is ended in any case.
  const bool opened = wait_for_log("stage sandbox: open", 60);
  if (opened) std::this_thread::sleep_for(std::chrono::seconds(2));
  kill(game, SIGTERM);
  EXPECT_EQ(wait_exit(game), 0);
  const std::string log = read_utf16_log(root_ / "dorvani_3.log");
  EXPECT_TRUE(opened) << log;
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
}

// A run killed while it stored a GL program leaves "<entry>.tmp<pid>"; the
// next start removes it.
TEST_F(GameRun, AKilledRunsHalfWrittenProgramEntriesAreRemovedAtTheNextStart)
{
  const pid_t first = start();
  ASSERT_TRUE(wait_for_log("[Input]")) << read_utf16_log(root_ / "dorvani_3.log");
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  std::filesystem::remove(root_ / "dorvani_3.log");
  init_path_tables(u"TallimoWorks\\dorvani_3_trial");
  const std::filesystem::path programs = native_fs::native_path(user_root_folder(2) + u"programs");
  std::filesystem::create_directories(programs);
  const std::filesystem::path stale = programs / "0123456789abcdef.glp.tmp4242";
  std::ofstream(stale, std::ios::binary) << "half an entry";
  WriteRegistryDword(0, u"main", u"SafetyQuit");
  const pid_t second = start();
  ASSERT_TRUE(wait_for_log("[Input]")) << read_utf16_log(root_ / "dorvani_3.log");
  EXPECT_FALSE(std::filesystem::exists(stale));
  kill(second, SIGTERM);
  EXPECT_EQ(wait_exit(second), 0);
}
