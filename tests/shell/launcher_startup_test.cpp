// Start-up around the launcher: ending it ends the program before the game
// window, the sound or the crash guard exist.
#include "foundation/registry.h"
#include "foundation/user_folder.h"
#include "platform/file_system.h"
#include "shell/launcher.h"
#include "shell/launcher_dialog.h"
#include "shell/startup.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ascii_of_utf16_file(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string ascii;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    if (bytes[i + 1] == 0) ascii.push_back(bytes[i]);
  return ascii;
}

}  // namespace

TEST(LauncherStartUp, EscapeEndsTheProgramBeforeItsWindow)
{
  const temp_folder folder;
  setenv("GAME_USER_ROOT", folder.path().c_str(), 1);
  // The launcher's window answers as Escape and the close box do.
  launcher_window() = [](launcher_dialog& launcher) {
    launcher.open();
    return launcher.command(kLauncherQuit);
  };
  EXPECT_EQ(RunGame(), 0);
  const std::string log = ascii_of_utf16_file(native_fs::native_path(user_log_file_path()));
  EXPECT_NE(log.find("Product:"), std::string::npos) << log;
  EXPECT_EQ(log.find("[DirectSound]"), std::string::npos);
  EXPECT_FALSE(RegistryValueExists(u"main", u"SafetyQuit"));
}
