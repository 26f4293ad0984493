/*
 * Sets or clears the held account through a keyring lookup that can be swapped.
 */
#include "shell/online_account.h"

#include "foundation/user_account.h"
#include "platform/keyring.h"
#include "shell/settings.h"

keyring_reader& account_keyring()
{
  static keyring_reader reader = lookup_keyring_account;
  return reader;
}

void refresh_user_account()
{
  user_account account;
  // The switch is tested first, so the keyring isn't read while the network is off.
  if (settings::ConnectNetwork != 0 && account_keyring()(account.user, account.password))
    set_user_account(std::move(account));
  else
    set_user_account(std::nullopt);
}
