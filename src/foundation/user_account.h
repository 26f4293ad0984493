#pragma once
// The player's account on the maker's service. It lives in memory only: the
// shell looks it up in the desktop's keyring while the network may be used
// and drops it when it may not, so "an account exists" also means "the
// network may be used". It is sent only as the credentials of a request and
// is never stored, logged, shown or put into an address.
#include <optional>
#include <string>

struct user_account {
  std::string user;
  std::string password;
};

std::optional<user_account> current_user_account();
// Replaces the account; none drops it.
void set_user_account(std::optional<user_account> account);
