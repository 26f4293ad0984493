#pragma once
// A user folder of the test's own, the gallery and the title state back at
// their start values, and writers of the title's data files in the program
// folder's data folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_folder.h"

class TitleTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes data\<name>.dat below the program folder.
  static void write_data(const std::string& name, const std::string& bytes);
  // The flag file of number n in the user folder.
  std::filesystem::path flag_file(int n) const;

  temp_folder folder_;
};

// 64-byte entry records, one per name list.
std::string EntryRecords(const std::vector<std::string>& entries);
std::string Words(const std::vector<int32_t>& values);
