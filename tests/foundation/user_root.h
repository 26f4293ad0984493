#pragma once
// Points GAME_USER_ROOT at a fresh folder of the test's own, so that no test
// reads or writes the real profile.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "support/temp_folder.h"

class user_root_test : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("GAME_USER_ROOT", root_.c_str(), 1); }
  void TearDown() override { ::unsetenv("GAME_USER_ROOT"); }
  temp_folder folder_;
  const std::filesystem::path& root_ = folder_.path();
};
