// The game program: connects the back ends, the scenario and the modes to
// the shell's start-up and frame, then runs it.
#include "backends/input/di_application.h"
#include "battle/data/store/data_script_functions.h"
#include "backends/sound_startup.h"
#include "foundation/registry.h"
#include "foundation/resource_paths.h"
#include "platform/gl_window.h"
#include "platform/posted_messages.h"
#include "script/script_engine.h"
#include "script/script_entry.h"
#include "script_api/api_package.h"
#include "shell/process.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/startup.h"
#include "shell/window_proc.h"

namespace {

void connect_sound(shell_services& s)
{
  s.initialize_sound = InitializeSound;
  s.pause_sound = PauseSound;
  s.release_sound = ReleaseSound;
}

void connect_input(shell_services& s)
{
  s.initialize_input = [](GlWindow& window) {
    if (FAILED(DIApplication::Initialize(window.sdl()))) return;
    DIApplication::SetUpMouseAndKeyboard();
    DWORD pad_enable = 1, size = 0;
    ReadRegistryValue(u"main", u"PadEnable", &pad_enable, sizeof pad_enable, &size);
    if (pad_enable != 0) DIApplication::SetPadDevice(nullptr, uint32_t(-1));
    DIApplication::LogController();
  };
  s.filter_input_message = [](UINT message, WPARAM wparam, LPARAM lparam) {
    return DIApplication::OnMessage({message, wparam, lparam});
  };
  s.add_input_time = [](double step) {
    if (g_input) g_input->input_clock += step;
  };
  s.poll_pad_shortcut = [] {
    DIApplication::Poll(7);
    // Pad button 9 opens the system menu, on its press only.
    if (g_input && (g_input->pad.js.rgbButtons[9] & 0x80) && !(g_input->previous_pad.js.rgbButtons[9] & 0x80))
      post_window_message(WM_COMMAND, IDM_SYSTEM_MENU, 0);
  };
  s.set_input_acquire = [](uint32_t mask, bool acquire) { DIApplication::SetAcquire(mask, acquire); };
  s.sync_input_state = [](bool clear) { DIApplication::SyncState(clear); };
  s.release_input = [] { DIApplication::Terminate(); };
}

void connect_scenario(shell_services& s)
{
  ProvideGameDataScriptFunctions();
  InstallScriptApi();
  s.start_script = [] { ExecStartScript(); };
  s.script_frame_exists = [] { return GetScriptFrameName(0) != nullptr; };
  s.release_scenario = [] {
    while (CProcess* p = CProcess::Find("Script")) p->Release();
    DestroyScriptEngine();
  };
}

}  // namespace

int main()
{
  init_path_tables(u"TallimoWorks\\dorvani_3_trial");
  shell_services& s = services();
  connect_sound(s);
  connect_input(s);
  connect_scenario(s);
  return RunGame();
}
