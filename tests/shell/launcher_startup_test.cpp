// Start-up around the launcher: ending it ends the program before the game
// window, the sound or the crash guard exist; starting shows the window's
// first frame before the fonts and the script load.
#include "foundation/registry.h"
#include "foundation/user_folder.h"
#include "platform/gl_window.h"
#include "platform/file_system.h"
#include "shell/launcher.h"
#include "shell/launcher_dialog.h"
#include "shell/null_services.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/startup.h"
#include "support/scoped_settings.h"
#include "support/shader_cache.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// The calls of start-up's services, in order.
struct call_record {
  std::vector<std::string> calls;
};

struct recording_device : null_device_service {
  explicit recording_device(call_record& r) : record(r) {}
  HRESULT begin_scene() override { return record.calls.push_back("begin"), S_OK; }
  void clear_to_black() override { record.calls.push_back("clear"); }
  HRESULT end_scene() override { return record.calls.push_back("end"), S_OK; }
  HRESULT present() override { return record.calls.push_back("present"), S_OK; }
  call_record& record;
};

// The sound starts before the window has a device.
struct recording_sound : null_sound_service {
  explicit recording_sound(call_record& r) : record(r) {}
  void initialize() override { record.calls.push_back("sound"); }
  call_record& record;
};

// The fonts fail, which ends start-up before the script and its loop.
struct failing_text : null_text_service {
  explicit failing_text(call_record& r) : record(r) {}
  bool initialize() override { return record.calls.push_back("text"), false; }
  call_record& record;
};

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

TEST(LauncherStartUp, StartShowsABlackFrameBeforeTheFontsAndTheScriptLoad)
{
  const temp_folder folder;
  setenv("GAME_USER_ROOT", folder.path().c_str(), 1);
  const scoped_settings kept;
  settings::ConnectNetwork = 0;
  settings::AutoUpdate = 0;
  settings::store(settings::ConnectNetwork);
  settings::store(settings::AutoUpdate);
  // A window of the test's own keeps the GL driver, and what it keeps until
  // the process ends, loaded after start-up's window closes.
  keep_shader_cache_out_of_home();
  static std::string error;
  static GlWindow* kept_window = GlWindow::Create("test", 64, 64, false, &error).release();
  ASSERT_NE(nullptr, kept_window) << error;
  const launcher_runner previous = launcher_window();
  launcher_window() = [](launcher_dialog&) { return 0; };
  call_record record;
  recording_device device(record);
  recording_sound sound(record);
  failing_text text(record);
  {
    const scoped_install<device_service> with_device(shell_device(), device);
    const scoped_install<sound_service> with_sound(shell_sound(), sound);
    const scoped_install<text_service> with_text(shell_text(), text);
    EXPECT_EQ(RunGame(), 0);
  }
  launcher_window() = previous;
  const std::vector<std::string> expected{"sound", "begin", "clear", "end", "present", "text"};
  EXPECT_EQ(expected, record.calls);
}
