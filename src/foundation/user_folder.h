// The user folder: $GAME_USER_ROOT when set, else the maker's and the
// product's folders under $XDG_DATA_HOME (default ~/.local/share).
#pragma once

#include <string>

// With a trailing '/'.
std::u16string user_folder_root();
// The log file in the user folder, which start-up hands to the log.
std::u16string user_log_file_path();
