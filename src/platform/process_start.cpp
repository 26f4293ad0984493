/*
 * Adjusts the process's signal handling and its environment variables.
 */
#include "platform/process_start.h"

#include <csignal>
#include <cstdlib>

#include "platform/user_folders.h"

void let_oversized_writes_fail() { std::signal(SIGXFSZ, SIG_IGN); }

void keep_library_files_in_user_folders()
{
  const char* root = std::getenv("GAME_USER_ROOT");
  // An unset or relative root leaves the environment as it was.
  if (root == nullptr || root[0] != '/') return;
  // State files share the cache folder; the final 1 makes each setenv replace a value already set.
  const std::string cache = user_cache_home().string();
  ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  ::setenv("MESA_SHADER_CACHE_DIR", (user_cache_home() / "mesa_shader_cache").string().c_str(), 1);
  ::setenv("XDG_STATE_HOME", cache.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", user_config_home().string().c_str(), 1);
  ::setenv("XDG_DATA_HOME", user_data_home().string().c_str(), 1);
}
