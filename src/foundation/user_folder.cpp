#include "foundation/user_folder.h"

#include <cstdlib>

#include "platform/file_system.h"

std::u16string user_folder_root()
{
  std::string root;
  if (const char* override_root = std::getenv("GAME_USER_ROOT"); override_root && *override_root) {
    root = override_root;
  } else {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
      root = xdg;
    } else {
      const char* home = std::getenv("HOME");
      root = std::string(home ? home : ".") + "/.local/share";
    }
    root += "/TallimoWorks/dorvani_3_trial";
  }
  if (root.back() != '/') root += '/';
  return native_fs::wide_path(root);
}
