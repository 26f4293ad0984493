#pragma once
// Points GAME_USER_ROOT at a fresh folder of the test's own, removed again
// at the end, so that no test reads or writes the real profile.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

class user_root_test : public ::testing::Test {
protected:
  void SetUp() override
  {
    std::string tmpl = (std::filesystem::current_path() / "user_root_XXXXXX").string();
    ASSERT_NE(nullptr, ::mkdtemp(tmpl.data()));
    root_ = tmpl;
    ::setenv("GAME_USER_ROOT", root_.c_str(), 1);
  }
  void TearDown() override
  {
    ::unsetenv("GAME_USER_ROOT");
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_;
};
