#include "shell/startup.h"

#include "foundation/archives.h"
#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/log_begin.h"
#include "foundation/product_info.h"
#include "foundation/registry.h"
#include "foundation/system_info.h"
#include "foundation/resource_paths.h"
#include "foundation/settings_key_file.h"
#include "foundation/user_folder.h"
#include "foundation/utf_text.h"
#include "platform/file_system.h"
#include "platform/gl_program_store.h"
#include "platform/message_box.h"
#include "platform/module.h"
#include "platform/process_start.h"
#include "platform/product_identity.h"
#include "platform/restart.h"
#include "platform/single_instance.h"
#include "shell/cursor_shape.h"
#include "shell/cursor_table.h"
#include "shell/desktop_size.h"
#include "shell/display_modes.h"
#include "shell/language_dialog.h"
#include "shell/language_table.h"
#include "shell/launcher.h"
#include "shell/local_text.h"
#include "shell/main_window.h"
#include "shell/message_font.h"
#include "shell/safe_start.h"
#include "shell/message_loop.h"
#include "shell/online_account.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/shell_utilities.h"
#include "shell/update_check.h"
#include "shell/window_icon.h"
#include "shell/window_proc.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {

void log_header()
{
  const version_info_t version = get_version_info();
  const char revision = version.revision == 0 ? ' ' : static_cast<char>(0x60 + version.revision);
  debug_log("Product:         %S%s%s Ver.%d.%02d%c%s", GetProductTitle().c_str(), "", "", int(version.major),
            int(version.minor), revision, "");
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) {
    const long offset = local.tm_gmtoff;
    debug_log("Time:            %04d-%02d-%02dT%02d:%02d:%02d%+03d:%02d", local.tm_year + 1900, local.tm_mon + 1,
              local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, int(offset / 3600),
              int((offset < 0 ? -offset : offset) % 3600 / 60));
  } else {
    std::tm utc{};
    gmtime_r(&now, &utc);
    debug_log("Time:            %04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
              utc.tm_hour, utc.tm_min, utc.tm_sec);
  }
  debug_log("ExecutePath:     %S", module_path().c_str());
  debug_log("WritePath:       %S", user_folder_root().c_str());
  debug_log("LogPath:         %S", GetLogFilePath());
  const INTERNATIONAL::LocalizeInfoEx& language = INTERNATIONAL::LocalizeInfoEx::instance();
  debug_log("Locale           %s", language.clocale.c_str());
  if (!language.errors.empty()) {
    debug_log("\nError: Localize information load error.");
    for (const std::string& e : language.errors) debug_log("       %s", e.c_str());
  }
  if (!language.warnings.empty()) {
    debug_log("\nWarning: Localize information load warning.");
    for (const std::string& w : language.warnings) debug_log("       %s", w.c_str());
  }
}

// Asked once: whether the game may use the network. The answer is also
// the first choice of automatic updates.
// The window's first frame, the title's black, is shown as soon as there is a
// device: the sound, the fonts and the title's pictures load after it, and
// the window is never left blank meanwhile.
void show_first_frame(device_service& device)
{
  if (FAILED(device.begin_scene())) return;
  device.clear_to_black();
  if (FAILED(device.end_scene())) return;
  device.present();
}

void ask_network_consent()
{
  if (!settings::read(settings::ConnectNetwork)) {
    const int answer = MessageBoxW(system_text(112), system_text(237), MB_YESNO | MB_ICONINFORMATION);
    settings::ConnectNetwork = answer == IDYES ? 1 : 0;
    settings::store(settings::ConnectNetwork);
  }
  if (!settings::read(settings::AutoUpdate)) {
    settings::AutoUpdate = settings::ConnectNetwork;
    settings::store(settings::AutoUpdate);
  }
}

void shut_down()
{
  shell_scenario()->release();
  closing = true;
  ReleaseCursor();
  shell_text()->release();
  shell_input()->release();
  shell_device()->release_device();
  shell_sound()->release();
  main_window::DestroyMainWindow();
}

// This start ends and the program starts again, in the language now
// stored; when it cannot, the player is told to start it again.
void restart_in_new_language()
{
  shut_down();
  debug_log("restart_program: execv: error. %d", restart_program());
  MessageBoxW(system_text(245), GetProductTitleText(), MB_OK | MB_ICONWARNING);
}

}  // namespace

int RunGame()
{
  let_oversized_writes_fail();
  keep_library_files_in_user_folders();
  // The path kinds and the current language come first: the user folder
  // depends on them, and the archive merge puts the current language's
  // folder over the neutral files.
  init_path_tables(kMakerAndProduct);

  // A second start leaves the running game alone: it neither reads the
  // crash guard (the first instance's flag is set) nor recreates its log.
  if (!claim_single_instance(u16_to_utf8(user_folder_root()) + kLockFileName)) return 0;

  // Crash guard: the last run did not end cleanly. The notice comes before
  // the log is recreated, so the last run's log can still go to support.
  SetLogFilePath(user_log_file_path());
  if (!RunCrashGuard()) return 0;

  BeginLogFile();
  // Writes cut short by a kill leave their temporary files behind.
  remove_stale_temporary_files(user_folder_root().c_str());
  const std::string settings_folder =
      settings_key_file(std::u16string(u"Software\\") + kMakerAndProduct).parent_path().string();
  remove_stale_temporary_files(native_fs::wide_path(settings_folder).c_str());
  INTERNATIONAL::LocalizeInfoEx::instance();
  mount_archives(program_folder() + u"*.pak");
  while (!archives_mounted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  const display_size desktop = GetDesktopSize();
  main_window::screen_width = desktop.width;
  main_window::screen_height = desktop.height;
  ReportSystemInformation();
  log_header();

  settings::D3D9On12 = 0;  // there is no other kind of device here
  if (!shell_device()->create_direct3d()) {
    shut_down();
    return 0;
  }
  settings::read_start_up_settings();
  const INTERNATIONAL::LocalizeInfoEx& language = INTERNATIONAL::LocalizeInfoEx::instance();
  const start_up_language chosen =
      ChooseStartUpLanguage(language.languages, language.langid, [] { return ShowLanguageDialog(true); });
  if (chosen == start_up_language::end) {
    shut_down();
    return 0;
  }
  if (chosen == start_up_language::restart) {
    restart_in_new_language();
    return 0;
  }
  bool restart = false;

  LoadCursorTable();
  ask_network_consent();
  refresh_user_account();
  if ((settings::ConnectNetwork != 0 && settings::AutoUpdate != 0 && RunUpdateCheck(nullptr) != 0) ||
      !CheckD3DCompiler()) {
    shut_down();
    return 0;
  }
  if (ShowLauncher(restart) == 2) {
    if (restart)
      restart_in_new_language();
    else
      shut_down();
    return 0;
  }
  RefreshDisplayPage(shell_device()->display_checks());
  main_window::windowed_setting = present_parameters.Windowed ? 1 : 0;
  present_parameters.BackBufferWidth = uint32_t(main_window::screen_width);
  present_parameters.BackBufferHeight = uint32_t(main_window::screen_height);

  LoadMessageFont();

  WriteRegistryDword(1, u"main", u"SafetyQuit");
  if (!main_window::CreateMainWindow()) {
    shut_down();
    return 0;
  }
  set_window_icon(window_icon());
  MainWindowProc(WM_CREATE, 0, 0);
  main_window::ApplyWindowMode(main_window::windowed_setting == 0 ? 1 : 0);

  debug_log("\r\n[DirectSound]");
  shell_sound()->initialize();

  debug_log("\r\n[Direct3D]");
  // Linked GL programs are kept among the temporary files from run to run.
  set_gl_program_store_folder(native_fs::native_path(user_root_folder(2) + u"programs"));
  if (FAILED(shell_device()->create_device(*main_window::window()))) {
    MessageBoxW(system_text(47), system_text(235), MB_OK | MB_ICONERROR);
    shut_down();
    return 0;
  }
  main_window::compute_game_area();
  main_window::window_ready = true;
  show_first_frame(*shell_device());

  debug_log("\r\n[Input]");
  shell_input()->initialize(*main_window::window());
  debug_log("");
  shell_frame()->start();

  if (shell_text()->initialize()) {
    settings::read_texture_filters();
    settings::read_voice_settings();
    SetCursorShape(0);
    shell_scenario()->start_script();
    start_up_complete = true;
    RunMessageLoop();
    WriteRegistryDword(0, u"main", u"SafetyQuit");
  }
  shut_down();
  return 0;
}
