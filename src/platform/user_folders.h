#pragma once
// The per-user base folders: where settings, user data and temporary files
// live. GAME_USER_ROOT, when set to an absolute path, moves all three under it
// (settings in "config", temporary files in "cache", user data at the top),
// so that tests never touch the real profile. Otherwise the XDG variables
// apply, with their documented defaults under $HOME.
#include <filesystem>

std::filesystem::path user_config_home();  // $XDG_CONFIG_HOME or ~/.config
std::filesystem::path user_data_home();    // $XDG_DATA_HOME or ~/.local/share
std::filesystem::path user_cache_home();   // $XDG_CACHE_HOME or ~/.cache
