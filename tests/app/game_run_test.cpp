// Runs the built game headless as a player would start it, and closes it
// the way the desktop does when a session ends.
#include "foundation/registry.h"
#include "foundation/settings_store.h"
#include "user_log.h"

#include <gtest/gtest.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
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

  pid_t start()
  {
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      execl(GAME_BINARY, GAME_BINARY, nullptr);
      _exit(127);
    }
    return pid;
  }

  // Waits until the log holds the text, at most ten seconds.
  bool wait_for_log(const std::string& text)
  {
    for (int i = 0; i < 1000; ++i) {
      if (read_utf16_log(root_ / "dorvani_3.log").find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  static int wait_exit(pid_t pid)
  {
    for (int i = 0; i < 1000; ++i) {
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

  std::filesystem::path root_;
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
