// The generator logs its failures; keep the log file of these tests in a
// temporary user folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/temp_folder.h"

namespace {

class log_environment : public ::testing::Environment {
 public:
  void SetUp() override { ::setenv("GAME_USER_ROOT", folder_.path().c_str(), 1); }

 private:
  temp_folder folder_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new log_environment);

}  // namespace
