// A child process saves, loads and moves saves around while the parent
// kills it at random moments. After each kill every save file must still be
// a whole image that some step of the child had meant to write, or one the
// folder held before: no save is ever empty, cut short or mixed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <regex>
#include <set>
#include <thread>

#include "platform/little_endian.h"
#include "save_game_fixture.h"
#include "script/script_variables.h"
#include "system_menus/save/save_files.h"
#include "system_menus/save/save_game.h"
#include "system_menus/save/save_slots.h"
#include "system_menus/save/slot_operations.h"

namespace {

using image_t = std::vector<uint8_t>;

// The image a save of the record writes (no replay state is installed).
image_t ImageOf(const SaveRecord& record)
{
  SaveRecord copy = record;
  copy.extra = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  return LayOutSaveImage(copy);
}

// Appends the image to the announcement file before the step that writes
// it begins; a cut-off last entry means the step never started.
void Announce(int fd, const image_t& image)
{
  std::vector<uint8_t> entry(4);
  store_le32(entry.data(), static_cast<uint32_t>(image.size()));
  entry.insert(entry.end(), image.begin(), image.end());
  if (::write(fd, entry.data(), entry.size()) != static_cast<ssize_t>(entry.size())) ::_exit(3);
}

[[noreturn]] void RunChild(int announcements, uint32_t seed)
{
  const std::u16string title = u"power";
  uint32_t x = seed | 1;
  auto next = [&x] {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
  };
  for (int step = 0; step < 2000; ++step) {
    SetScriptVariable("gen", static_cast<int32_t>(seed % 100000 * 2000 + step));
    const int a = static_cast<int>(next() % 4), b = static_cast<int>(next() % 4);
    switch (next() % 7) {
      case 0:
        BuildSaveData(&title, nullptr);
        Announce(announcements, ImageOf(NormalSaveRecord()));
        SaveGameData(kSaveCommandBase + a, true);
        break;
      case 1:
        BuildSaveData(&title, nullptr);
        Announce(announcements, ImageOf(NormalSaveRecord()));
        BuildSaveData(&title, nullptr, {.save_now = true});
        break;
      case 2:
        BuildSaveData(&title, nullptr, {.interrupt = true});
        Announce(announcements, ImageOf(InterruptSaveRecord()));
        BuildSaveData(&title, nullptr, {.save_now = true, .interrupt = true});
        break;
      case 3:
        LoadGameData(kLoadCommandBase + kInterruptSlot);
        break;
      case 4:
        CopySaveSlot(a, b == a ? kFirstAutoSlot : b);
        break;
      case 5:
        SwapSaveSlots(a, b);
        break;
      default:
        DeleteSaveSlot(a);
        break;
    }
  }
  ::_exit(0);
}

std::set<image_t> ReadAnnouncements(const std::filesystem::path& file)
{
  const std::string bytes = temp_folder::read(file);
  std::set<image_t> images;
  for (size_t pos = 0; pos + 4 <= bytes.size();) {
    const uint32_t length = load_le32(reinterpret_cast<const uint8_t*>(bytes.data() + pos));
    if (pos + 4 + length > bytes.size()) break;
    images.emplace(bytes.begin() + pos + 4, bytes.begin() + pos + 4 + length);
    pos += 4 + length;
  }
  return images;
}

class PowerLossTest : public save_game_test {
 protected:
  // Every save file (slots, the consumed interrupt save, the global data
  // file) by name with its unpacked image; a file failing to read fails
  // the test.
  std::map<std::string, image_t> Images(uint32_t seed)
  {
    static const std::regex save_name("save[0-9]{3}\\.dat");
    std::map<std::string, image_t> images;
    for (const std::string& name : listing()) {
      if (!std::regex_match(name, save_name) || name == "save112.dat") continue;
      const std::string bytes = temp_folder::read(folder_.path() / "save" / name);
      const char* failure = "";
      const auto image = UnpackSaveFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &failure);
      SaveRecord record;
      EXPECT_TRUE(image && ParseSaveImage(image->data(), image->size(), 65001, record))
          << name << ": " << failure << " (seed " << seed << ")";
      EXPECT_GT(bytes.size(), 12u) << name << " (seed " << seed << ")";
      if (image) images[name] = *image;
    }
    return images;
  }
};

TEST_F(PowerLossTest, EverySaveFileSurvivesAKillAtAnyMoment)
{
  const uint32_t seed = std::random_device{}();
  std::printf("power-loss seed %u\n", seed);
  std::mt19937 pick(seed);
  const std::filesystem::path announcements = folder_.path() / "announced.bin";
  SetScriptVariable("gen", -1);
  const std::u16string title = u"start";
  BuildSaveData(&title, nullptr);
  ASSERT_EQ(SaveGameData(kSaveCommandBase + 0, true), kSaveDone);
  ASSERT_EQ(BuildSaveData(&title, nullptr, {.save_now = true}), kSaveDone);
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < 40 && std::chrono::steady_clock::now() - start < std::chrono::seconds(4); ++round) {
    std::map<std::string, image_t> before = Images(seed);
    std::filesystem::remove(announcements);
    const int fd = ::open(announcements.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ResetSaveState();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunChild(fd, seed + static_cast<uint32_t>(round));
    ::close(fd);
    std::this_thread::sleep_for(std::chrono::microseconds(pick() % 40000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ResetSaveState();
    RecoverSaveFiles();
    for (const std::string& name : listing())
      EXPECT_NE(name.rfind("TLX", 0), 0u) << name << " left after start-up (seed " << seed << ")";
    std::set<image_t> allowed = ReadAnnouncements(announcements);
    for (const auto& [name, image] : before) allowed.insert(image);
    for (const auto& [name, image] : Images(seed))
      EXPECT_TRUE(allowed.count(image)) << name << " holds an image nobody wrote (seed " << seed << ", round " << round
                                        << ")";
    if (HasFailure()) break;
  }
}

}  // namespace
