// The network switches of the launcher's settings page.
#include "shell/launcher_settings_page.h"
#include "shell/local_text.h"
#include "shell/online_account.h"
#include "shell/settings.h"

using namespace launcher_ids;

// The connect switch governs the others: when it is off they are disabled, though the update box
// still shows its own setting.
void launcher_settings_page::refresh_network_controls()
{
  const bool connect = settings::ConnectNetwork != 0;
  control(kConnectNetwork).value = connect ? 1 : 0;
  control(kAutoUpdate).value = settings::AutoUpdate != 0 ? 1 : 0;
  for (int id : {kAutoUpdate, kUserLabel, kPasswordLabel, kUserName, kPassword, kClear, kLoginTest})
    control(id).enabled = connect;
  control(kLoginTest).text = system_text(170);
}

void launcher_settings_page::network_switch(int id)
{
  // An id other than kConnectNetwork means the update switch.
  int32_t& setting = id == kConnectNetwork ? settings::ConnectNetwork : settings::AutoUpdate;
  setting = control(id).value != 0 ? 1 : 0;
  settings::store_unless_default(setting);
  refresh_user_account();
  refresh_network_controls();
  // Only the update switch, turned on while connected, goes on to the check. Turning the
  // connection on does not run it, even when updates are already on.
  if (id != kAutoUpdate || settings::ConnectNetwork == 0 || settings::AutoUpdate == 0) return;
  // An installer that was started ends the launcher and the program.
  if (run_update_check && run_update_check() == 1) end(false);
}
