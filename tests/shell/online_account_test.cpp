/*
 * Checks that switching the launcher's network box off drops the user account and switching it on
 * reads it through the keyring reader, here a function that returns a fixed account.
 */
#include "foundation/user_account.h"
#include "launcher_fixture.h"
#include "shell/online_account.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool stored_account(std::string& user, std::string& password)
{
  user = "player";
  password = "secret";
  return true;
}

class OnlineAccount : public LauncherPageTest {
 protected:
  // previous_ is initialised before this body runs, so it holds the reader that was there before
  // and the destructor can put it back.
  OnlineAccount() { account_keyring() = stored_account; }
  ~OnlineAccount() override
  {
    account_keyring() = previous_;
    set_user_account(std::nullopt);
  }
  keyring_reader previous_ = account_keyring();
};

}  // namespace

TEST_F(OnlineAccount, TheNetworkSwitchReadsOrDropsTheAccount)
{
  page_.open();
  page_.user_check(launcher_ids::kConnectNetwork, false);
  EXPECT_FALSE(current_user_account());
  page_.user_check(launcher_ids::kConnectNetwork, true);
  ASSERT_TRUE(current_user_account());
  EXPECT_EQ("player", current_user_account()->user);
  // The account stays off the page and out of the settings.
  EXPECT_EQ(u"", page_.control(launcher_ids::kUserName).text);
  EXPECT_EQ(u"", page_.control(launcher_ids::kPassword).text);
  EXPECT_FALSE(stored(u"UserAccount"));
}
