/*
 * Resolves each base folder in order: GAME_USER_ROOT, the XDG variable, then a default under the
 * home folder. Only paths are built; no folder is created.
 */
#include "platform/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// Relative values are ignored, as the XDG rules say.
bool absolute_env(const char* name, fs::path& out)
{
  const char* value = std::getenv(name);
  if (!value || value[0] != '/') return false;
  out = value;
  return true;
}

fs::path home()
{
  fs::path h;
  if (absolute_env("HOME", h)) return h;
  // Without a usable HOME the password database decides, and "/" is the last resort.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

fs::path base(const char* xdg, const char* fallback, const char* under_user_root)
{
  fs::path p;
  // An empty subfolder is not appended, as that would add a trailing slash to the path.
  if (absolute_env("GAME_USER_ROOT", p)) return under_user_root[0] ? p / under_user_root : p;
  if (absolute_env(xdg, p)) return p;
  return home() / fallback;
}

}  // namespace

fs::path user_config_home() { return base("XDG_CONFIG_HOME", ".config", "config"); }
fs::path user_data_home() { return base("XDG_DATA_HOME", ".local/share", ""); }
fs::path user_cache_home() { return base("XDG_CACHE_HOME", ".cache", "cache"); }
