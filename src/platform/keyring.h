#pragma once
// The player's account on the maker's service, as the desktop's keyring
// (the Secret Service) holds it: an item of the product with the user name
// as an attribute and the password as its secret. The program only reads
// it; whoever stores it uses the desktop's own tools.
#include <string>

// The first account of the product. False, with both texts empty, when the
// keyring holds none, is locked, or no secret service answers.
bool lookup_keyring_account(std::string& user, std::string& password);
