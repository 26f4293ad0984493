// The game program: connects the back ends, the scenario and the modes to
// the shell's start-up and frame, then runs it.
#include "backends/d3d_app.h"
#include "backends/input/di_application.h"
#include "backends/render_state.h"
#include "battle/data/store/data_script_functions.h"
#include "backends/sound_effects.h"
#include "backends/sound_startup.h"
#include "backends/text_startup.h"
#include "foundation/registry.h"
#include "foundation/resource_paths.h"
#include "platform/gl_window.h"
#include "platform/posted_messages.h"
#include "script/message/voice_characters.h"
#include "script/script_engine.h"
#include "script/scene/scenario_scene.h"
#include "script/script_entry.h"
#include "script/sprite/sprite.h"
#include "script_api/api_package.h"
#include "shell/display_modes.h"
#include "shell/main_window.h"
#include "shell/process.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/startup.h"
#include "shell/window_proc.h"

#include <algorithm>

namespace {

void connect_sound(shell_services& s)
{
  s.initialize_sound = InitializeSound;
  s.pause_sound = PauseSound;
  s.play_sound_effect = [](const char16_t* name) { tobiro::sound::play(name, 1.0f, 0.0f, nullptr); };
  s.release_sound = ReleaseSound;
}

void connect_device(shell_services& s)
{
  s.create_direct3d = [] { return D3DApplication::Create(false); };
  s.display_checks = [] {
    CheckDeviceCaps(0, D3DDEVTYPE_HAL);
    return display_checks_t{g_d3d_app->direct3d, g_d3d_app->capability_flags, true};
  };
  s.create_device = [](GlWindow& window) {
    const HRESULT hr = D3DApp::SetDevice(&present_parameters, &window, D3DDEVTYPE_HAL);
    if (SUCCEEDED(hr)) D3D_DispInfo();
    return hr;
  };
  s.test_cooperative_level = [] { return d3d_device() ? d3d_device()->TestCooperativeLevel() : E_FAIL; };
  s.begin_scene = [] { return d3d_device()->BeginScene(); };
  s.clear_to_black = [] {
    d3d_device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  };
  s.draw_after_processes = [] {
    // The 2D state every later layer of the frame starts from.
    IDirect3DDevice9Ex* d = d3d_device();
    d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    d->SetRenderState(D3DRS_ZENABLE, FALSE);
    d->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    d->SetRenderState(D3DRS_FOGENABLE, FALSE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  };
  s.end_scene = [] { return d3d_device()->EndScene(); };
  s.present = [] { return d3d_device()->PresentEx(nullptr, nullptr, nullptr, nullptr, 0); };
  s.reset_device = [] { D3DApplication::Reset(&present_parameters); };
  s.shader_versions = [](uint32_t& vertex, uint32_t& pixel) {
    if (!d3d_device() || !tobiro::graphic::shader_drawing_switch) return false;
    vertex = g_d3d_app->caps.VertexShaderVersion;
    pixel = g_d3d_app->caps.PixelShaderVersion;
    return true;
  };
  s.set_dialog_box_mode = [](bool enable) {
    return d3d_device() ? d3d_device()->SetDialogBoxMode(enable ? TRUE : FALSE) : S_OK;
  };
  s.release_device = [] { D3DApplication::Destroy(); };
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

void connect_text(shell_services& s)
{
  s.initialize_text = text_engine::Initialize;
  s.release_text = text_engine::Shutdown;
}

void connect_scenario(shell_services& s)
{
  ProvideGameDataScriptFunctions();
  InstallScriptApi();
  InstallScenarioScene();
  s.start_script = [] {
    StartScenarioScene();
    ExecStartScript();
  };
  s.update_before_processes = ISprite::UpdateAll;
  s.script_frame_exists = [] { return GetScriptFrameName(0) != nullptr; };
  s.release_scenario = [] {
    while (CProcess* p = CProcess::Find("Script")) p->Release();
    ReleaseScenarioScene();
    DestroyScriptEngine();
    WriteSampleVoiceNames();
  };
}

}  // namespace

int main()
{
  init_path_tables(u"TallimoWorks\\dorvani_3_trial");
  shell_services& s = services();
  connect_sound(s);
  connect_device(s);
  connect_input(s);
  connect_text(s);
  connect_scenario(s);
  return RunGame();
}
