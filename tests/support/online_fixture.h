// The online tests' common ground: their own settings store, the network
// addresses they set, an account only when they give one, and the language
// tag put back afterwards.
#pragma once

#include "foundation/language_folder.h"
#include "foundation/registry.h"
#include "foundation/user_account.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class online_test : public ::testing::Test {
 protected:
  online_test() : tag_(current_language_tag()) { ::setenv("GAME_USER_ROOT", folder_.path().c_str(), 1); }
  ~online_test() override
  {
    set_user_account(std::nullopt);
    set_current_language_tag(tag_);
    ::unsetenv("GAME_USER_ROOT");
  }

  static void set_address(const char16_t* name, const std::string& address)
  {
    const std::u16string text(address.begin(), address.end());
    ASSERT_TRUE(WriteRegistryValue(u"network", name, REG_SZ, text.c_str(), DWORD((text.size() + 1) * 2)));
  }
  static constexpr const char* kPassword = "Pa55-w0rd!secret";
  static void give_account() { set_user_account(user_account{"player", kPassword}); }

  temp_folder folder_;

 private:
  std::u16string tag_;
};
