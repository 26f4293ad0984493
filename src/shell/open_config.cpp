/*
 * Brackets the configuration dialog with dialog-box mode, then announces the change.
 */
#include "shell/open_config.h"

#include "foundation/log.h"
#include "shell/config_dialog.h"
#include "shell/config_dialog_view.h"
#include "shell/main_thread_requests.h"

void OpenConfig(int page_number)
{
  EnableDialogBox(true);
  {
    // The inner block destroys the dialog before dialog-box mode ends.
    config_dialog dialog(page_number);
    if (!run_config_dialog(dialog)) debug_log("OpenConfig: page %d: no display to show it on", page_number);
  }
  EnableDialogBox(false);
  // Posted even when no dialog could be shown.
  PostMainThreadRequest(WM_SETTINGS_CHANGED, 0, 0);
}
