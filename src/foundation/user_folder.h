// The user folder: $GAME_USER_ROOT when set, else the maker's and the
// product's folders under $XDG_DATA_HOME (default ~/.local/share).
#pragma once

#include <string>

// With a trailing '/'.
std::u16string user_folder_root();
