#pragma once
// A user folder of the test's own with an empty save folder, the save
// module's state reset, and small helpers that make save files with the
// module's own writer.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "system_menus/save/save_image.h"

class save_test : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The file of a save file number ("save/save001.dat"…) on disk.
  std::filesystem::path file(int number, const char* extension = ".dat") const;
  std::string bytes(int number, const char* extension = ".dat") const
  {
    return temp_folder::read(file(number, extension));
  }
  void put(int number, const std::string& content, const char* extension = ".dat") const
  {
    temp_folder::write(file(number, extension), content);
  }
  bool exists(int number, const char* extension = ".dat") const
  {
    return std::filesystem::exists(file(number, extension));
  }
  // Every file name in the save folder, sorted.
  std::vector<std::string> listing() const;

  temp_folder folder_;
};

// A record as a save point makes it: marker, product, title, script and
// label set, the variables' chunk and a game-data block of `data` bytes.
SaveRecord MakeRecord(const std::u16string& title, const std::vector<std::pair<std::string, uint64_t>>& variables,
                      const std::string& data = "GAME", const char* script = "trial", const char* label = "top");
// The packed file of an image.
std::string Pack(const std::vector<uint8_t>& image);
std::string PackRecord(const SaveRecord& record);
// The image of a record laid out with a version-5 header (title bytes as
// given, in the reader's code page).
std::vector<uint8_t> VersionFiveImage(const SaveRecord& record, const std::string& title_bytes);
// Lines of captured log text that contain the needle.
int CountLines(const std::string& log, const std::string& needle);
