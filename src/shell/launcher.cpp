/*
 * Runs the launcher to its end and hands its result to the start-up code. The dialog object is set
 * up here, with its callbacks and language count, before the runner gets it. A runner result other
 * than 0 is final; with 0 the code waits for the archives itself and starts the game.
 */
#include "shell/launcher.h"

#include "foundation/archives.h"
#include "shell/language_dialog.h"
#include "shell/language_table.h"
#include "shell/launcher_dialog.h"
#include "shell/launcher_view.h"
#include "shell/update_check.h"

#include <chrono>
#include <thread>

bool CheckD3DCompiler() { return true; }

launcher_runner& launcher_window()
{
  // Callers get a reference to this one variable, so an assignment through it replaces the runner
  // for later calls.
  static launcher_runner runner = run_launcher_dialog;
  return runner;
}

int ShowLauncher(bool& restart)
{
  restart = false;
  const std::unique_ptr<launcher_displays> displays = device_displays();
  launcher_dialog launcher(*displays, archives_mounted);
  launcher.run_update_check = [] { return RunUpdateCheck(nullptr); };
  launcher.show_language_dialog = [] { return ShowLanguageDialog(false); };
  launcher.language_count = INTERNATIONAL::LocalizeInfoEx::instance().languages.size();
  const int result = launcher_window()(launcher);
  if (result != 0) {
    restart = launcher.restart_requested();
    return result;
  }
  // Nobody can press the button: the game starts once its data is there.
  while (!archives_mounted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  displays->refresh();
  return kLauncherStart;
}
