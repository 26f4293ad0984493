// Runs on a session bus of its own where no secret service answers.
#include "foundation/user_account.h"
#include "platform/keyring.h"
#include "shell/null_services.h"
#include "shell/online_account.h"
#include "shell/screenshot_post.h"
#include "shell/settings.h"
#include "shell/shell_services.h"

#include <gtest/gtest.h>

namespace {
struct posting_scenario : null_scenario_service {
  bool system_flag(uint32_t) override { return true; }
};
}  // namespace

TEST(KeyringWithoutService, NoAccountAndNoPosting)
{
  // Both strings start non-empty, so the comparisons below show that a failed lookup clears them
  // and does not merely leave them alone.
  std::string user = "x", password = "y";
  EXPECT_FALSE(lookup_keyring_account(user, password));
  EXPECT_EQ("", user);
  EXPECT_EQ("", password);

  // Each system flag answers true and ConnectNetwork is 1, so the missing account is what is left
  // to stop posting.
  posting_scenario scenario;
  scoped_install<scenario_service> scope(shell_scenario(), scenario);
  settings::ConnectNetwork = 1;
  refresh_user_account();
  EXPECT_FALSE(current_user_account());
  EXPECT_FALSE(screenshot_posting_possible());
}
