#pragma once
// The player's account in the shell: read from the desktop's keyring while
// the network may be used (`ConnectNetwork`), dropped when it may not. It is
// only ever held in memory (foundation/user_account.h).
#include <string>

using keyring_reader = bool (*)(std::string& user, std::string& password);
// Where the account is read from: the desktop's keyring; tests put their
// own in its place.
keyring_reader& account_keyring();

// Start-up and the network switch call it.
void refresh_user_account();
