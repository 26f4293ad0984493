// The game's services and script functions: every back end, the scenario
// and the modes connected to the shell's start-up and frame.
#include "app/game_wiring.h"

#include "app/battle_rules_wiring.h"

#include "backends/d3d_app.h"
#include "backends/device_lifetime.h"
#include "backends/d3d_object.h"
#include "backends/input/di_application.h"
#include "backends/overlay_text.h"
#include "backends/render_state.h"
#include "game_data/store/buildup_prices.h"
#include "game_data/store/data_script_functions.h"
#include "browser/browser_module.h"
#include "game_data/store/data_reset.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/item_name_script_functions.h"
#include "game_data/store/item_script_functions.h"
#include "game_data/store/party_script_functions.h"
#include "game_data/store/saved_battle_check.h"
#include "game_data/store/status_script_functions.h"
#include "game_data/store/store_hooks.h"
#include "game_data/floor/floor_script_functions.h"
#include "game_data/store/valet_script_functions.h"
#include "battle/act/battle_views.h"
#include "battle/act/motion_table.h"
#include "battle/act/effect_flight_parts.h"
#include "battle/act/entry_voices.h"
#include "battle/controller/console/battle_console.h"
#include "battle/controller/controller_services.h"
#include "battle/controller/gateway/battle_io_link.h"
#include "battle/controller/landing_pick_up.h"
#include "battle/turn/procedure/floor_pick_up.h"
#include "battle/controller/main.h"
#include "runtime/scenario_bridge.h"
#include "battle/hud/actor_keyed_effects.h"
#include "battle/hud/battle_stage.h"
#include "battle/hud/cockpit_light.h"
#include "battle/hud/cockpit_maker.h"
#include "battle/hud/cockpit_parts.h"
#include "battle/hud/cockpit_player_panels.h"
#include "battle/hud/guide_script_functions.h"
#include "battle/hud/hud_sound.h"
#include "battle/hud/manual_draw.h"
#include "battle/hud/screen_effects.h"
#include "battle/hud/stage_one_shot_effects.h"
#include "battle/hud/key_text_script_functions.h"
#include "battle/logic/engine/evasive_steps.h"
#include "battle/logic/range_table.h"
#include "battle/stage/aura_bursts.h"
#include "battle/stage/aura_emitters.h"
#include "battle/stage/camp_figure.h"
#include "battle/stage/actor_light.h"
#include "battle/stage/catalogue_smoke_port.h"
#include "battle/stage/floor_marker_refresher.h"
#include "battle/stage/stage_effects.h"
#include "battle/stage/stage_sound.h"
#include "battle/system/battle_lifecycle.h"
#include "battle/system/battle_saves.h"
#include "battle/system/battle_script_functions.h"
#include "battle/system/battle_system.h"
#include "battle/system/saved_battle_check.h"
#include "battle/turn/helpers/spiral_turn_code.h"
#include "battle/turn/procedure/turn_opening.h"
#include "battle/unit/enemy_script_functions.h"
#include "battle/unit/unit_save.h"
#include "camp/balloon_viewer_maker.h"
#include "camp/facilities/camp_script_functions.h"
#include "camp/viewers/balloon_viewer.h"
#include "dungeon/field/field_material_hook.h"
#include "dungeon/field/field_renderer.h"
#include "dungeon/field/scene/effect_test_scene_functions.h"
#include "dungeon/room_tables.h"
#include "app/camp_effect_link.h"
#include "app/effect_gallery.h"
#include "app/stage_sandbox.h"
#include "effects/effect_services.h"
#include "effects/effect_spawner.h"
#include "effects/catalogue/game_catalogue.h"
#include "effects/puppet_effect_port.h"
#include "effects/scene_field_link.h"
#include "backends/direct_sound.h"
#include "backends/image_cache.h"
#include "backends/volume_samples.h"
#include "backends/music_player.h"
#include "backends/sound_effects.h"
#include "backends/sound_startup.h"
#include "backends/voice_table.h"
#include "backends/text_startup.h"
#include "foundation/log.h"
#include "foundation/resource_paths.h"
#include "menu_toolkit/balloon.h"
#include "menu_toolkit/line_end_language.h"
#include "menu_toolkit/menu_fonts.h"
#include "menu_toolkit/popup_menu.h"
#include "menu_toolkit/widgets.h"
#include "platform/desktop.h"
#include "platform/gl_window.h"
#include "platform/message_box.h"
#include "platform/notepad_window.h"
#include "platform/notice_dialog.h"
#include "platform/tray_icon.h"
#include "platform/posted_messages.h"
#include "platform/progress_dialog.h"
#include "platform/question_dialog.h"
#include "runtime/system_pointer.h"
#include "runtime/widget/image_tables.h"
#include "tlib/fld_file.h"
#include "runtime/window_activity.h"
#include "script/script_interrupt.h"
#include "script/script_services.h"
#include "script/scene/backlog_install.h"
#include "script/message/message_controls.h"
#include "script/message/message_window_install.h"
#include "script/message/message_layers.h"
#include "script/message/message_page.h"
#include "script/message/voice_characters.h"
#include "script/script_engine.h"
#include "script/script_package.h"
#include "script/scene/save_points.h"
#include "script/scene/save_snapshot.h"
#include "script/scene/scenario_engine_link.h"
#include "script/scene/scenario_reset.h"
#include "script/scene/state_report.h"
#include "script/scene/scenario_scene.h"
#include "script/scene/script_entry.h"
#include "script/script_variable_setup.h"
#include "script/script_variables.h"
#include "script/sprite/sprite.h"
#include "script/system_flags.h"
#include "script_api/api_package.h"
#include "script_api/online_services.h"
#include "shell/display_modes.h"
#include "shell/font_sets.h"
#include "shell/information_view_maker.h"
#include "shell/input_devices.h"
#include "shell/main_window.h"
#include "shell/null_services.h"
#include "shell/pad_settings.h"
#include "shell/pointer_glide.h"
#include "shell/safe_start.h"
#include "shell/screen_disguise.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/startup.h"
#include "shell/update_check.h"
#include "shell/window_proc.h"
#include "system_menus/save/memory_variables.h"
#include "system_menus/save/save_files.h"
#include "system_menus/save/save_point_link.h"
#include "system_menus/save/scenario_link.h"
#include "system_menus/system_menu/menu_environment.h"
#include "system_menus/system_menu_page/system_menu_install.h"
#include "system_menus/staff_roll/staff_process.h"
#include "system_menus/title/title_functions.h"

#include <SDL.h>

#include <algorithm>

using tobiro::effects::effect_runtime_t;
using tobiro::effects::scenario_effects_t;
using tobiro::effects::scene_field_link_t;

namespace {

// Holds no state of its own: each call goes straight to the sound back end, which keeps the
// devices, samples and volumes. One object can therefore serve the whole run.
class game_sound : public sound_service {
 public:
  void initialize() override { InitializeSound(); }
  void release() override { ReleaseSound(); }
  void pause(bool paused) override { PauseSound(paused); }
  // Callers choose the name alone; the other three arguments are the same for each effect started
  // through the shell. Code that needs other values has to call tobiro::sound::play itself.
  void play_effect(const char16_t* name) override { tobiro::sound::play(name, 1.0f, 0.0f, nullptr); }
  int32_t master_volume() override { return DirectSound::MasterVolume(); }
  void set_master_volume(int32_t volume) override { DirectSound::SetMasterVolume(volume); }
  void refresh_music_volume() override { RefreshMusicVolume(); }
  void pause_music(bool pause) override { PauseMusic(pause); }
  // The returned number is what stop_sample takes to end this sample again, so a caller that wants
  // to stop it early has to keep it.
  uint32_t start_sample(int32_t kind, const std::u16string& name, float factor) override
  {
    return tobiro::sound::start_volume_sample(kind, name, factor);
  }
  void stop_sample(uint32_t sample) override { tobiro::sound::stop_volume_sample(sample); }
  void set_kind_level(int32_t kind, int32_t level) override { tobiro::sound::set_kind_level(kind, level); }
  void play_voice_once(const std::u16string& name, int32_t level, float factor) override
  {
    tobiro::sound::play_voice_once(name, level, factor);
  }
  // Describes the first known device. On false neither output has been written, so the caller must
  // test the result before it reads them.
  bool device_identity(std::string& description, uint64_t& driver_version) override
  {
    const std::vector<KnownSoundDevice>& devices = DirectSound::KnownDevices();
    // This test has to come before the calls to front(), which is undefined on an empty vector.
    if (devices.empty()) return false;
    description = devices.front().name;
    // Joins the two halves of the version into one number. A high part of 0x00060001 and a low
    // part of 0x00020003 give 0x0006000100020003. The cast stands inside the shift because a
    // 32-bit value can't be shifted by 32 places.
    driver_version = (uint64_t(devices.front().version_high) << 32) | devices.front().version_low;
    return true;
  }
};

// Puts the Direct3D back end behind the shell's device calls. create_direct3d comes first, then
// display_checks, which reads g_d3d_app, and create_device. The scene, clear, 2D state and present
// calls use the device without a test, so they belong between create_device and release_device.
// The queries that do test for it can be asked earlier.
class game_device : public device_service {
 public:
  bool create_direct3d() override { return D3DApp::Create(false); }
  display_checks_t display_checks() override
  {
    // The check runs before the next line reads capability_flags; in the other order the result
    // would carry the flags as they stood before the check.
    CheckDeviceCaps(0, D3DDEVTYPE_HAL);
    return display_checks_t{g_d3d_app->direct3d, g_d3d_app->capability_flags, true};
  }
  HRESULT create_device(GlWindow& window) override
  {
    // The same present_parameters serve here and in reset_device, so a reset takes the size and
    // mode that the structure holds at that moment. A mode change has to be written there before
    // the reset.
    const HRESULT hr = D3DApp::SetDevice(&present_parameters, &window, D3DDEVTYPE_HAL);
    // The display information is reported for a device that was really created; after a failure
    // the caller just gets the error code.
    if (SUCCEEDED(hr)) D3D_DispInfo();
    return hr;
  }
  void release_device() override
  {
    // Models hold textures and meshes of the device: they go first.
    D3DObject::ReleaseAll();
    D3DApp::Destroy();
  }
  // Without a device the answer is E_FAIL, which differs from Direct3D's codes for a lost device
  // and for one ready to be reset. A caller that waits for those two won't mistake a missing
  // device for either.
  HRESULT test_cooperative_level() override { return d3d_device() ? d3d_device()->TestCooperativeLevel() : E_FAIL; }
  HRESULT begin_scene() override { return d3d_device()->BeginScene(); }
  void clear_to_black() override
  {
    // A count of 0 with no rectangles clears the whole viewport. The colour is opaque black in
    // ARGB order and the depth 1.0 is the far end, so anything drawn next passes a less-or-equal
    // depth test. The stencil value is ignored, as its flag isn't set.
    d3d_device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  }
  // Prepares the device for flat pictures and text. These states stay set until something else
  // changes them, so 3D drawing that follows has to set its own depth, fog, blend and filter
  // states.
  void reset_2d_state() override
  {
    IDirect3DDevice9Ex* d = d3d_device();
    // Point sampling takes the nearest texel, which keeps pictures drawn at their own size sharp.
    // Only sampler 0 is changed; other samplers keep their filters.
    d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    // With the depth test off, what is drawn later covers what was drawn earlier, so the order of
    // the draw calls alone decides what lies on top.
    d->SetRenderState(D3DRS_ZENABLE, FALSE);
    d->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    d->SetRenderState(D3DRS_FOGENABLE, FALSE);
    // Ordinary transparency: the result is source times alpha plus destination times one minus
    // alpha. White at alpha 0.25 over black gives a quarter of full brightness, and alpha 0 leaves
    // the picture below unchanged.
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  }
  HRESULT end_scene() override { return d3d_device()->EndScene(); }
  // The null arguments present the whole back buffer to the whole of the device's own window, and
  // the flags are 0. The HRESULT goes back to the caller, which has to react to a lost device.
  HRESULT present() override { return d3d_device()->PresentEx(nullptr, nullptr, nullptr, nullptr, 0); }
  void reset_device() override { D3DApp::Reset(&present_parameters); }
  bool shader_versions(uint32_t& vertex, uint32_t& pixel) override
  {
    // Switching shader drawing off gives the same answer as having no device: false, with both
    // outputs left unwritten. The switch thus hides the versions even on hardware that has
    // shaders.
    if (!d3d_device() || !tobiro::graphic::shader_drawing_switch) return false;
    vertex = g_d3d_app->caps.VertexShaderVersion;
    pixel = g_d3d_app->caps.PixelShaderVersion;
    return true;
  }
  HRESULT set_dialog_box_mode(bool enable) override
  {
    // With no device there is no mode to switch, and that counts as success.
    // test_cooperative_level treats the same situation as a failure.
    return d3d_device() ? d3d_device()->SetDialogBoxMode(enable ? TRUE : FALSE) : S_OK;
  }
  IDirect3DDevice9Ex* direct3d_device() override { return d3d_device(); }
  const char* format_name(uint32_t format) override { return D3DFormatName(D3DFORMAT(format), nullptr); }
  bool texture_filter_caps(uint32_t& filter_caps, uint32_t& max_anisotropy) override
  {
    if (!d3d_device()) return false;
    filter_caps = g_d3d_app->caps.TextureFilterCaps;
    max_anisotropy = g_d3d_app->caps.MaxAnisotropy;
    return true;
  }
  bool adapter_identity(std::string& description, uint64_t& driver_version) override
  {
    D3DADAPTER_IDENTIFIER9 id{};
    // The order of the tests matters: each pointer is checked before the next step goes through
    // it. The adapter belongs to the Direct3D object, so this query works before a device has been
    // created. On failure the outputs stay as they were.
    if (!g_d3d_app || !g_d3d_app->direct3d || FAILED(g_d3d_app->direct3d->GetAdapterIdentifier(0, 0, &id)))
      return false;
    description = id.Description;
    // The version arrives here as one value, so there are no halves to join as there are for the
    // sound device.
    driver_version = uint64_t(id.DriverVersion);
    return true;
  }
  void clear_image_cache() override { ImageCache::Clear(); }
};

// Passes the shell's input calls to DIApplication. The device state lives in g_input, which may be
// null, so the methods that read it directly test it first. The pad is chosen once, in initialize,
// from the stored settings.
class game_input : public input_service {
 public:
  void initialize(GlWindow& window) override
  {
    // If the input system doesn't start, nothing else is set up: neither mouse, keyboard nor pad,
    // and the controller isn't logged. The method has no result, so the caller isn't told.
    if (FAILED(DIApplication::Initialize(window.sdl()))) return;
    DIApplication::SetUpMouseAndKeyboard();
    if (ReadPadSettings().enabled) {
      // Cleared before the read, so that an earlier number can't remain if the read leaves the
      // setting untouched.
      settings::PadState = 0;
      settings::read(settings::PadState);
      const pad_identity_t pad = ReadPadIdentity(settings::PadState);
      // A pad is named either by a port or by an instance GUID, and the unused one is marked as
      // absent: null for the GUID, uint32_t(-1), which is 0xFFFFFFFF, for the port. Port 2 gives
      // (nullptr, 2), an instance gives (&guid, 0xFFFFFFFF), and any other kind passes both marks.
      if (pad.kind == pad_identity_kind::xinput_port)
        DIApplication::SetPadDevice(nullptr, pad.port);
      else if (pad.kind == pad_identity_kind::dinput_instance)
        DIApplication::SetPadDevice(&pad.guid, uint32_t(-1));
      else
        DIApplication::SetPadDevice(nullptr, uint32_t(-1));
      // Records whether a pad was really obtained and not merely asked for in the settings. With
      // pads disabled this line isn't reached, and pad_in_use keeps the value it had.
      pad_in_use = g_input && (g_input->xinput || g_input->pad_device);
    }
    DIApplication::LogController();
  }
  void release() override { DIApplication::Terminate(); }
  bool filter_message(UINT message, WPARAM wparam, LPARAM lparam) override
  {
    return DIApplication::OnMessage({message, wparam, lparam});
  }
  void add_time(double step) override
  {
    // The clock advances by the step of the frame, and only while the input state exists; time
    // that passes before it is created isn't made up later.
    if (g_input) g_input->input_clock += step;
  }
  void poll_pad_shortcut() override
  {
    // The poll comes first because the test below compares the current pad state with the previous
    // one. The bit 0x80 means pressed: from 0x00 to 0x80 posts the command once, 0x80 twice
    // running posts nothing, and neither does a release. Without the second half of the test a
    // held button would post the command at each poll.
    DIApplication::Poll(kAllInputDevices);
    // Pad button 9 opens the system menu, on its press only.
    if (g_input && (g_input->pad.js.rgbButtons[9] & 0x80) && !(g_input->previous_pad.js.rgbButtons[9] & 0x80))
      post_window_message(WM_COMMAND, IDM_SYSTEM_MENU, 0);
  }
  void set_acquire(uint32_t device_mask, bool acquire) override { DIApplication::SetAcquire(device_mask, acquire); }
  void sync_state(bool clear) override { DIApplication::SyncState(clear); }
};

class game_text : public text_service {
 public:
  bool initialize() override { return text_engine::Initialize(); }
  void release() override
  {
    // The overlay's text is released while the text engine is still running; the engine goes last.
    ReleaseOverlayText();
    text_engine::Shutdown();
  }
  bool draw_text(const FontDesc& desc, const std::u16string& text, int x, int y, uint32_t colour) override
  {
    return DrawOverlayText(desc, text, x, y, colour);
  }
};

// Carries the scenario from start_script to release. In between it answers the shell's questions
// about flags, voices and the running script. Its one field is set by InstallGame and read in
// start_script, so it has to be set before the start.
class game_scenario : public scenario_service {
 public:
  void start_script() override
  {
    // The order matters: save files are recovered before anything below can read them, and the
    // scene and the script variables are in place before a script runs.
    RecoverSaveFiles();
    StartScenarioScene();
    InitScriptVariables(true, false);
    // Exactly one of the three starts. The sandbox is tested first, so it wins when the gallery is
    // asked for as well, and the story runs when neither is.
    if (stage_sandbox)
      tobiro::sandbox::open_stage_sandbox();
    else if (effect_gallery_requested())
      start_effect_gallery();
    else
      ExecStartScript();
  }
  // The program's arguments asked for the stage sandbox in place of the story.
  bool stage_sandbox = false;
  bool system_flag(uint32_t number) override { return GetSystemFlag(number); }
  // Frame 0 has a name as soon as a script frame exists, so a null name means that no script is
  // loaded.
  bool script_frame_exists() override { return GetScriptFrameName(0) != nullptr; }
  // The colour passed in isn't used. ApplyWindowColour takes no argument and works from state held
  // elsewhere, so calling this method tells it when to apply the colour, not which one.
  void set_message_colour(uint32_t) override { ApplyWindowColour(); }
  void set_message_font(const FontDesc& font) override { ApplyMessageFont(font); }
  void release() override
  {
    // The game is ending, however its quit came: a script finalizer that
    // never returns must not keep it alive while the reset closes the state.
    request_script_quit();
    // The reset and the release of the scene, backlog and buttons happen while the script engine
    // still exists. The engine is destroyed after them, and the names of the sample voices are
    // written last.
    ResetScenario();
    ReleaseScenarioScene();
    ReleaseBacklogAndButtons();
    DestroyScriptEngine();
    WriteSampleVoiceNames();
  }
  int32_t character_voice(int index) override
  {
    // An index outside the table gives 100 and no error. Both ends are tested because the index is
    // signed: -1 would otherwise read in front of the first row.
    return index >= 0 && index < kVoiceCharacterRows ? CharacterVoiceSettings()[index].word : 100;
  }
  void set_character_voice(int index, int32_t word) override
  {
    if (index < 0 || index >= kVoiceCharacterRows) return;
    // The word packs two things: the low 16 bits hold a number, and the kVoiceSwitchedOff flag
    // tells that the voice is off. The mask turns 0x10050 into 0x50, or 80. The flag is tested for
    // zero because the last argument means on, not off.
    SetCharacterVoice(VoiceCharacterTable[index].identifier, word & 0xFFFF, (word & kVoiceSwitchedOff) == 0);
  }
  void write_state_report() override
  {
    // An empty log entry sets the report apart from what was logged before it.
    debug_log("");
    WriteStateReport();
  }
  std::u16string sample_voice(int index) override
  {
    // Looking the number up with find adds no entry for an unknown one; the caller gets an empty
    // string and has to take that as no name.
    const auto& names = SampleVoiceNames();
    const auto it = names.find(index);
    return it != names.end() ? it->second : std::u16string();
  }
};

// At start-up the pop-up menus take their default frame pictures and font.
// Each frame: every live sprite advances, then the pop-up menus and the
// menus' root list take their input and balloons, before the processes;
// after their draw the pop-ups, then the root list's widgets are drawn over
// them, the root list's draw frame number moves on, then come the speech
// balloons no owner drew in this frame, and last the save snapshot copies
// the finished picture when it was asked for.
class game_frame : public frame_service {
 public:
  void start() override
  {
    CMenu::SetDefaultFrameImages(make_resource_path(resource_path_kinds, 17, u"frame.png"));
    // This is a copy of the font block. The height is changed in the copy alone, so the interface
    // font's own description stays as it was for its other users.
    FontDesc font = GetInterfaceFontInfo()->block[1];
    font.font.lfHeight = menu2::InterfaceFontHeight();
    CMenu::SetDefaultFontDesc(font);
  }
  void window_message(UINT message, WPARAM wparam, LPARAM lparam) override
  {
    CMenu::OnWindowMessage(message, wparam, lparam);
  }
  void update_before_processes(double step) override
  {
    // Starts the frame's record of drawn balloons afresh. CBalloon::DrawAll at the end of
    // draw_after_processes relies on it to leave out balloons that an owner has already drawn, so
    // this must run before any process draws.
    CBalloon::ClearDrawn();
    ISprite::UpdateAll(step);
    // The cursor moves before the menus update, so they react to its place in this frame and not
    // in the last one. The glide gets two functions, one to read the pointer and one to move it.
    GlideCursor(step, menu2::ReadMenuPointer, menu2::WarpMenuPointer);
    CMenu::UpdateActive(step);
    menu2::GetRootWidgets().Update(step);
  }
  void draw_after_processes() override
  {
    CMenu::DrawAll();
    menu2::CWidgets& widgets = menu2::GetRootWidgets();
    widgets.Draw();
    widgets.EndDrawFrame();
    CBalloon::DrawAll();
    TakeRequestedSnapshot();
  }
  // Tells the shell that this frame's finished picture is needed. TakeRequestedSnapshot serves the
  // same request after the balloons are drawn.
  bool picture_wanted() override { return SavePoints().snapshot_requested != 0; }
};

// Translates the shell's pages into the layouts of the platform's windows. A layout takes its
// texts from the page at once and reaches the page later through callbacks. These hold references
// to the page and sometimes to locals, so they are valid only until the run call returns; a window
// that outlived that call would use dead objects.
class game_desktop : public desktop_service {
 public:
  int show_notice(notice_page& page) override
  {
    notice_dialog_layout layout;
    layout.title = page.title();
    layout.text = page.text();
    // The cancel button of the notice sits outside the window: Escape and
    // the close box press it.
    for (int id : {IDC_SUPPORT_MAIL_BUTTON, IDC_RETURN_TO_DESKTOP, IDC_START_GAME})
      layout.buttons.push_back({id, page.button_text(id)});
    // The start button is the default, so Enter goes on to the game, while cancelling is reported
    // under an id of its own.
    layout.default_id = IDC_START_GAME;
    layout.cancel_id = IDCANCEL;
    layout.command = [&page](int id) { return page.command(id); };
    layout.opened = [&page](void* window) { page.opened(window); };
    layout.closed = [&page](void* window) { page.closed(window); };
    return run_notice_dialog(layout);
  }
  // The leading :: picks the platform function. Without it the name would find this method first,
  // and it would call itself without end. The same holds for remove_tray_icon and show_tray_menu
  // below.
  bool set_clipboard_text(const std::u16string& text) override { return ::set_clipboard_text(text); }
  void open(const std::string& target) override { open_with_desktop(target); }
  int ask_yes_no(const std::u16string& text, const std::u16string& caption) override
  {
    // MB_DEFBUTTON2 puts the focus on No, so a careless Enter declines. The result is the id of
    // the button pressed, IDYES or IDNO, and both are nonzero: compare it and don't use it as a
    // truth value.
    return MessageBoxW(text, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  }
  int ask_question(const question_dialog_layout& question) override { return run_question_dialog(question); }
  int run_download(download_page& page) override
  {
    // The page's download reaches the window through its port.
    struct port_link final : download_dialog {
      // The link has no window and no port until the opened callback fills them in. The text,
      // progress and end calls go through the port without a test, so they may come only after
      // that. Progress counts in thousandths: 500 is half.
      void* window() override { return shown; }
      void show_text(const std::u16string& text) override { port->set_text(text); }
      void show_progress(int per_mille) override { port->set_progress(per_mille); }
      void end(int result) override { port->end(result); }
      void* shown = nullptr;
      progress_port* port = nullptr;
    } link;
    progress_dialog_layout layout;
    layout.title = page.title();
    layout.cancel = page.cancel_text();
    // Both pointers are set before page.opened receives the link, because the page may report text
    // or progress from inside that very call. The link is a local of run_download, so the page
    // must not use it after the dialog has ended.
    layout.opened = [&page, &link](void* window, progress_port& port) {
      link.shown = window;
      link.port = &port;
      page.opened(link);
    };
    layout.cancel_pressed = [&page] { page.cancel(); };
    layout.closed = [&page] { page.closed(); };
    return run_progress_dialog(layout);
  }
  int message_box(const std::u16string& text, const std::u16string& caption, UINT type) override
  {
    return MessageBoxW(text, caption, type);
  }
  bool run_notepad(notepad_page& page) override
  {
    notepad_window_layout layout;
    layout.title = page.title();
    layout.icon = page.icon();
    layout.menu_bar = page.menu_bar();
    layout.covers_screen = page.covers_screen();
    // The notepad is given the rectangle the main window has at this moment; moving the main
    // window later doesn't change it.
    layout.place = main_window_rect();
    layout.opened = [&page](dialog_control& edit) { return page.opened(edit); };
    layout.command = [&page](int id) { return page.command(id); };
    // The edited text comes back to the page through this callback, while the bool that
    // run_notepad returns comes from the window itself.
    layout.closed = [&page](const std::u16string& text) { page.closed(text); };
    return run_notepad_window(layout);
  }
  bool add_tray_icon(const std::u16string& tip, const icon_picture& picture) override
  {
    // The callback handles nothing itself. It posts the event as WM_TRAY_NOTIFY, with the event
    // number in the last parameter, so a click on the icon takes the same way as the main window's
    // other messages. It captures nothing and so depends on no object's lifetime.
    return ::add_tray_icon(tip, picture, [](long event) { post_window_message(WM_TRAY_NOTIFY, 0, event); });
  }
  void remove_tray_icon() override { ::remove_tray_icon(); }
  int show_tray_menu(const std::vector<popup_menu_entry>& items) override { return ::show_tray_menu(items); }

 private:
  static RECT main_window_rect()
  {
    // The zeros stand when there is no main window, which gives the empty rectangle 0, 0, 0, 0.
    // Otherwise position and size become edges: a window at (100, 50) of 1280 by 720 gives left
    // 100, top 50, right 1380 and bottom 770.
    int x = 0, y = 0, w = 0, h = 0;
    if (SDL_Window* window = main_window::window_sdl()) {
      SDL_GetWindowPosition(window, &x, &y);
      SDL_GetWindowSize(window, &w, &h);
    }
    return RECT{x, y, x + w, y + h};
  }
};

// Only the update check goes online: there is no sign-in thread.
class game_online : public online_services_t {
 public:
  bool signed_in() override { return false; }
  bool update_available() override { return CheckForUpdate(); }
};

// The service objects have static storage, so they exist before InstallGame hands them to the
// shell's slots and last until the program ends. They are private to this unit; other code reaches
// them through the slots.
game_sound sound;
game_device device;
game_input input;
game_text text;
game_scenario scenario;
game_frame frame;
game_desktop desktop;
window_proc_commands window_commands;
game_online online;

// Resetting the game data drops the Battle process among the process
// objects, hides the operation guide at once, empties the sound-effect
// cache, unloads the voice, image, character-code, room and field tables,
// and drops the range and motion tables among the battle tables; a new run
// forgets the evasive steps' generators so that they start from its new
// seeds. The battle keeps no floor word to clear.
class game_reset_steps final : public tobiro::data::reset_steps_t {
 public:
  void release_process_objects() override { tobiro::battle::drop_battle_process(); }
  void clear_battle_guides() override { tobiro::Interface::set_operation_guide_now(); }
  void clear_battle_item_counts() override { tobiro::battle::clear_shared_summon_list(); }
  void drop_sound_effects() override { tobiro::sound::clear_cache(); }
  void release_presentation_tables() override
  {
    // These tables are unloaded together because a reset has to leave none of them behind; a
    // presentation table added to the game needs its own line here to take part in the reset.
    tobiro::sound::unload_voice_table();
    fld_unload(tobiro::image_table());
    fld_unload(tobiro::charcode_table());
    tobiro::stratum::unload_floor_tables();
  }
  void release_battle_tables() override
  {
    tobiro::battle::logic::release_bt_range();
    tobiro::battle::act::release_motion_table();
  }
  void clear_battle_rules_cache() override { tobiro::battle::logic::clear_step_generators(); }
};
game_reset_steps reset_steps;

// The valets' build-up costs are the prices of the build-up table.
class buildup_price_costs final : public tobiro::data::buildup_costs_t {
 public:
  // A span is a view and not a copy: the caller reads the store's own prices and must not keep the
  // span past a change of that table.
  std::span<const std::int32_t> table() override { return tobiro::data::buildup_prices(); }
};
buildup_price_costs buildup_price_table;

// Saves carry the game-data store's blob.
class game_data_blob final : public game_data_codec_t {
 public:
  // The two methods are a pair: what encode appends to the save has to be readable by decode. Both
  // pass the store's result on, so a false reaches the code that saves or loads. The input of
  // decode runs from begin up to, but not including, end.
  bool encode(std::vector<uint8_t>& out) override { return tobiro::data::encode_game_data(out); }
  bool decode(const uint8_t* begin, const uint8_t* end) override { return tobiro::data::decode_game_data(begin, end); }
};
game_data_blob game_data_blob_codec;

// The script engine resets all game data when it starts and shuts down.
class game_data_reset_all final : public game_data_reset_t {
 public:
  void reset() override { tobiro::data::reset_all(); }
};
game_data_reset_all game_data_resetter;

// A running battle keeps the save snapshot waiting.
class game_battle final : public battle_service {
 public:
  // Asks for the running system at each call and stores nothing, so the answer changes as soon as
  // a battle starts or ends.
  bool battle_running() override { return tobiro::battle::running_system() != nullptr; }
};
game_battle battle;

// Each battle plays its presentation on the battle stage, shows its log
// and darkness on the stage's cockpit, finds free cells on the turn code's
// spiral and is played through its controller. Battles start and end with
// the operation guide hidden.
class game_battle_parts final : public tobiro::battle::battle_parts_maker_t {
 public:
  // Called with the system of the battle to be built. Several parts keep a pointer or reference to
  // that system, so they belong to this one battle and must not be carried over to another.
  tobiro::battle::battle_parts_t make(tobiro::battle::system_t& system) override
  {
    tobiro::battle::battle_parts_t parts;
    // The battle's script events ("win_event", "kill") reach the script
    // that runs the battle through the core's scenario bridge.
    auto events = std::make_shared<tobiro::core::scenario_bridge_t>(&system);
    // The system refers to the bridge through a plain pointer, which doesn't keep it alive. The
    // entry in system.kept on the next line does, and without it the bridge would depend on the
    // stage alone.
    system.adv = events.get();
    system.kept.push_back(events);
    auto stage = std::make_shared<tobiro::battle::battle_stage_t>(system, &system, events.get());
    // The stage looks at the units in the system's own registry and has no copy, so it sees units
    // that join or leave. The pointer is good for as long as the system exists.
    stage->stage.impl->units = &system.registry.units();
    // The cockpit shares the stage, so it has to be made before the next line moves the pointer
    // away. With the two lines exchanged it would receive an empty pointer.
    parts.cockpit = std::make_shared<tobiro::battle::cockpit_parts_t>(stage);
    parts.stage = std::move(stage);
    parts.turn_code = std::make_shared<tobiro::battle::turn::spiral_turn_code_t>(system);
    parts.controller = std::make_shared<tobiro::battle::main_maker_t>();
    return parts;
  }
  void show_operation_guide_now() override { tobiro::Interface::set_operation_guide_now(); }
};
game_battle_parts battle_parts;
// The controller's lose dialog is a message box; the skill actions' handed
// over uses wait in the running battle's queues.
tobiro::battle::msgbox_controller_services_t controller_services;
// One set of queues serves each battle in turn, since the object lives as long as the program and
// isn't made anew in game_battle_parts::make.
tobiro::battle::battle_command_queues_t command_queues;
// The running battle's controller takes the developer console's words.
tobiro::battle::battle_console_t battle_console;
// From here on the objects fill the slots for the field, the effects and the camp. They are
// defined outside InstallGame for the same reason as the shell's services: a slot is used long
// after that function has returned.
field_scene_renderer_t field_scene;
effect_runtime_t effect_runtime;
scenario_effects_t scene_effect_layer;
camp_effect_link_t camp_effects;
// The camp shows a race by its sprite figure.
tobiro::Interface::camp_figure_maker_t camp_figures;
// Auras emit their bursts in the group their front flag selects.
tobiro::Interface::stage_aura_emission_t aura_emission;
tobiro::Interface::catalogue_aura_bursts_t aura_particle_bursts;
// A pop-up's follow-up plays the stage's one-shot effect.
tobiro::Interface::stage_one_shot_effects_t pop_up_effects;
// Puppets' smoke events and the actors' dust rise as the catalogue's smoke.
tobiro::Interface::catalogue_smoke_port_t catalogue_smoke;
// The floor map follows the marker mode's reveal bit.
tobiro::Interface::floor_marker_refresher_t floor_marker_refresher;
scene_field_link_t scene_field_link;
tobiro::effects::puppet_effect_port_t puppet_effects;
// Effect sounds play; effect classes not yet written show as stand-in
// billboards.
tobiro::effects::game_catalogue effect_catalogue;

}  // namespace

// Connects everything in one pass and has to run before the shell starts its services, since
// start_script and the frame calls reach their parts through the slots filled here. It starts no
// script and opens no window itself. The arguments serve one purpose, the choice of the sandbox.
void InstallGame(const std::vector<std::u16string>& arguments)
{
  // The choice is only noted here. start_script acts on it later, when the scene and the script
  // variables are ready.
  scenario.stage_sandbox = tobiro::sandbox::stage_sandbox_requested(arguments);
  // The script functions of each module are provided first, long before start_script runs the
  // first script. A module whose call is missing from this group would leave its functions unknown
  // to the scripts.
  ProvideGameDataScriptFunctions();
  ProvideValetScriptFunctions();
  ProvideValetRosterScriptFunctions();
  ProvideItemNameScriptFunctions();
  ProvideItemSelectionScriptFunctions();
  ProvideItemListScriptFunctions();
  ProvidePartyScriptFunctions();
  ProvideStatusScriptFunctions();
  ProvideFloorScriptFunctions();
  ProvideEffectTestScriptFunctions();
  ProvideBattleScriptFunctions();
  ProvideEnemyScriptFunctions();
  ProvideKeyTextScriptFunctions();
  ProvideOperationGuideScriptFunctions();
  tobiro::camp::ProvideCampScriptFunctions();
  // The codec, the reset and the header reader connect the scenario's saves with the game-data
  // store, which the save code reaches through these slots and not directly.
  game_data_codec().install(game_data_blob_codec);
  game_data_reset().install(game_data_resetter);
  save_header_reader().install(LastSaveHeaderReader());
  // Two things share a name here: the qualified reset_steps() is the store's slot, and the plain
  // reset_steps is the object defined above.
  tobiro::data::reset_steps().install(reset_steps);
  tobiro::data::saved_battle_check().install(tobiro::battle::battle_saved_battle_check());
  scenario_battle().install(battle);
  // Fills the slots of the rules and turns; the lines after it add what a battle shows and how it
  // is played.
  InstallBattleRules();
  tobiro::Interface::cockpit_maker().install(tobiro::Interface::hud_cockpit_maker());
  tobiro::battle::player_panels().install(tobiro::battle::cockpit_player_panels());
  tobiro::battle::act::satellite_shower().install(tobiro::battle::act::hud_satellite_shower());
  tobiro::battle::act::partner_query().install(tobiro::battle::act::battle_partner_query());
  tobiro::battle::act::unit_actor_maker().install(tobiro::battle::act::battle_unit_actor_maker());
  tobiro::battle::act::entry_popups().install(tobiro::battle::act::entry_voices());
  tobiro::Interface::keyed_effects().install(tobiro::Interface::actor_keyed_effects());
  tobiro::Interface::screen_effects().install(tobiro::Interface::hud_screen_effects());
  tobiro::Interface::stage_light_query().install(tobiro::Interface::cockpit_dark_light());
  tobiro::Interface::hud_sound().install(tobiro::Interface::back_end_hud_sound());
  tobiro::Interface::stage_sound().install(tobiro::Interface::back_end_stage_sound());
  tobiro::Interface::stage_effects().install(tobiro::Interface::spawner_stage_effects());
  // The maker is installed and not a finished set of parts, because the parts need the system of a
  // battle and so are made when one begins.
  tobiro::battle::battle_parts_maker().install(battle_parts);
  tobiro::battle::controller_services().install(controller_services);
  tobiro::battle::console_runner().install(battle_console);
  // The turn code owns this slot and the controller fills it, just as the camp's battle link below
  // is filled by the battle.
  tobiro::battle::turn::floor_pick_up().install(tobiro::battle::controller_floor_pick_up());
  tobiro::camp::battle_link().install(tobiro::battle::battle_io_link());
  tobiro::battle::command_queues().install(command_queues);
  tobiro::battle::autosave_requests().install(tobiro::battle::battle_autosave_requests());
  tobiro::data::buildup_costs().install(buildup_price_table);
  tobiro::data::load_clock().install(tobiro::data::precise_load_clock());
  // These calls take no object, as each module fills its own slots. The slots set one by one below
  // are those that join two modules.
  InstallSaveFiles();
  InstallSystemMenu();
  InstallTitleFunctions();
  InstallStaffRollFunctions();
  InstallScriptApi();
  script_package().install(ScriptApiPackage());
  memory_variables().install(SaveImageMemoryVariables());
  // The scenario's scene, message window, save points, backlog and reading modes are separate
  // slots, so one of them can be replaced without touching the others.
  scenario_scene().install(ScenarioSceneParts());
  scenario_message_window().install(ScenarioMessageWindow());
  scenario_save_points().install(ScenarioSavePoints());
  scenario_backlog().install(ScenarioBacklog());
  scenario_reading_modes().install(ScenarioReadingModes());
  scenario_save_data().install(SavePointSaveData());
  scenario_gallery().install(TitleGallery());
  scenario_link().install(SavePointScenarioLink());
  button_environment().install(ScenarioButtonEnvironment());
  backlog_view_environment().install(ScenarioBacklogViewEnvironment());
  tobiro::core::scenario_engine().install(script_scenario_engine());
  field_renderer().install(field_scene);
  // Effects are reached through several slots with different objects behind them: the runtime for
  // the core, the layer for the scenario, the link for the camp and, further down, the port for
  // the puppets. Replacing one leaves the other paths as they are.
  tobiro::core::effect_system().install(effect_runtime);
  scenario_effects().install(scene_effect_layer);
  tobiro::camp::effect_link().install(camp_effects);
  tobiro::camp::unit_figure_maker().install(camp_figures);
  tobiro::camp::balloon_viewer_maker().install(tobiro::camp::help_balloon_maker());
  tobiro::Interface::aura_emission().install(aura_emission);
  tobiro::Interface::aura_bursts().install(aura_particle_bursts);
  tobiro::Interface::one_shot_effects().install(pop_up_effects);
  tobiro::Interface::marker_refresher().install(floor_marker_refresher);
  tobiro::puppet::smoke_port().install(catalogue_smoke);
  tobiro::puppet::effect_port().install(puppet_effects);
  scene_field().install(scene_field_link);
  tobiro::effects::spawn_catalogue().install(effect_catalogue);
  field_materials().install(field_definition_materials());
  menu2::line_end_language().install(menu2::record_line_end_language());
  tobiro::input_info::system_pointer().install(tobiro::input_info::window_system_pointer());
  tobiro::core::window_activity().install(tobiro::core::system_window_activity());
  // The system sounds of the scenario and the sound service of the shell are two slots. This one
  // takes the scenario's own object, the other the game_sound defined above.
  system_sound().install(scenario_system_sound());
  tobiro::sound::character_voice_volumes().install(ScenarioCharacterVoiceVolumes());
  // The shell's slots take the objects defined in this unit, and from here on its start-up and
  // frame loop can reach the back ends. The scenario object handed over here is the one whose
  // stage_sandbox was set at the top.
  shell_sound().install(sound);
  shell_device().install(device);
  shell_input().install(input);
  shell_text().install(text);
  shell_scenario().install(scenario);
  shell_frame().install(frame);
  shell_desktop().install(desktop);
  shell_window_commands().install(window_commands);
  dialog_repaint().install(window_proc_repaint());
  shell_system_menu().install(GameSystemMenu());
  information_view_maker().install(module_browser_views());
  online_services().install(online);
}
