// No test of the shell reads the desktop's keyring: an account comes only
// from the fakes the tests install.
#include "shell/online_account.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool no_account(std::string&, std::string&) { return false; }

class keyring_stand_in : public ::testing::Environment {
 public:
  void SetUp() override { account_keyring() = no_account; }
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new keyring_stand_in);

}  // namespace
