/*
 * Answers the shell's service calls with fixed results and almost no side effects: actions are
 * empty, and queries return false, zero, null or an empty value unless the caller needs something
 * else to go on. Set-up calls report success, the cooperative level reports a lost device, and
 * dialogs get an answer without being shown. The one piece of state is the settings array of
 * character voice words, which a getter and a setter share. No other method depends on an earlier
 * call, so the order of calls doesn't matter.
 */
#include "shell/null_services.h"

#include "platform/d3d9_types.h"
#include "platform/message_box.h"
#include "shell/display_modes.h"
#include "shell/safe_start_ids.h"
#include "shell/settings.h"

bool null_device_service::create_direct3d() { return true; }
display_checks_t null_device_service::display_checks() { return {}; }
HRESULT null_device_service::create_device(GlWindow&) { return S_OK; }
void null_device_service::release_device() {}
// Direct3D 9 uses this code while a device can't be reset yet; D3DERR_DEVICENOTRESET would instead
// invite the caller to reset at once. The scene calls below still return S_OK, so a caller that
// skips this test gets through a frame with nothing drawn.
HRESULT null_device_service::test_cooperative_level() { return D3DERR_DEVICELOST; }
HRESULT null_device_service::begin_scene() { return S_OK; }
void null_device_service::clear_to_black() {}
void null_device_service::reset_2d_state() {}
HRESULT null_device_service::end_scene() { return S_OK; }
HRESULT null_device_service::present() { return S_OK; }
void null_device_service::reset_device() {}
// Both outputs stay untouched, so a caller must initialise them or look at the result before using
// them.
bool null_device_service::shader_versions(uint32_t&, uint32_t&) { return false; }
HRESULT null_device_service::set_dialog_box_mode(bool) { return S_OK; }
// Null even though create_device() reports S_OK: success there doesn't mean that this pointer can
// be used.
IDirect3DDevice9Ex* null_device_service::direct3d_device() { return nullptr; }
const char* null_device_service::format_name(uint32_t) { return "UNKNOWN"; }
// Leaves both outputs as they were. other_page::fill_filter_lists() starts them at 0 and ignores
// the result, so with this service it offers no filter at all.
bool null_device_service::texture_filter_caps(uint32_t&, uint32_t&) { return false; }
bool null_device_service::adapter_identity(std::string&, uint64_t&) { return false; }
void null_device_service::clear_image_cache() {}

void null_input_service::initialize(GlWindow&) {}
void null_input_service::release() {}
bool null_input_service::filter_message(UINT, WPARAM, LPARAM) { return false; }
void null_input_service::add_time(double) {}
void null_input_service::poll_pad_shortcut() {}
void null_input_service::set_acquire(uint32_t, bool) {}
void null_input_service::sync_state(bool) {}

void null_sound_service::initialize() {}
void null_sound_service::release() {}
void null_sound_service::pause(bool) {}
void null_sound_service::play_effect(const char16_t*) {}
// Stays 0 whatever set_master_volume() was given; a volume that was set can't be read back here.
int32_t null_sound_service::master_volume() { return 0; }
void null_sound_service::set_master_volume(int32_t) {}
void null_sound_service::refresh_music_volume() {}
void null_sound_service::pause_music(bool) {}
// Each start gives the same 0, so the result can't tell two samples apart; stop_sample() accepts
// it and does nothing.
uint32_t null_sound_service::start_sample(int32_t, const std::u16string&, float) { return 0; }
void null_sound_service::stop_sample(uint32_t) {}
void null_sound_service::set_kind_level(int32_t, int32_t) {}
void null_sound_service::play_voice_once(const std::u16string&, int32_t, float) {}
bool null_sound_service::device_identity(std::string&, uint64_t&) { return false; }

bool null_text_service::initialize() { return true; }
void null_text_service::release() {}
bool null_text_service::draw_text(const FontDesc&, const std::u16string&, int, int, uint32_t) { return false; }

void null_scenario_service::start_script() {}
bool null_scenario_service::system_flag(uint32_t) { return false; }
bool null_scenario_service::script_frame_exists() { return false; }
void null_scenario_service::release() {}
void null_scenario_service::set_message_colour(uint32_t) {}
void null_scenario_service::set_message_font(const FontDesc&) {}
int32_t null_scenario_service::character_voice(int index)
{
  // Only indexes 0 to 3 reach the array; the others read as 100. The setter has the same bounds
  // and drops what lies outside, so after setting index 4 to 30, reading index 4 still gives 100.
  return index >= 0 && index < 4 ? settings::character_voice[index] : 100;
}
void null_scenario_service::set_character_voice(int index, int32_t word)
{
  if (index >= 0 && index < 4) settings::character_voice[index] = word;
}
std::u16string null_scenario_service::sample_voice(int) { return {}; }
void null_scenario_service::write_state_report() {}

void null_frame_service::start() {}
void null_frame_service::window_message(UINT, WPARAM, LPARAM) {}
void null_frame_service::update_before_processes(double) {}
void null_frame_service::draw_after_processes() {}
bool null_frame_service::picture_wanted() { return false; }

// Goes through the page's own command handler, so whatever the page does for that button still
// happens, and the handler's result becomes the answer.
int null_desktop_service::show_notice(notice_page& page) { return page.command(IDC_START_GAME); }
bool null_desktop_service::set_clipboard_text(const std::u16string&) { return false; }
void null_desktop_service::open(const std::string&) {}
// Whatever is guarded by a confirmation is left undone: other_page::reset(), for one, returns
// before it changes a setting.
int null_desktop_service::ask_yes_no(const std::u16string&, const std::u16string&) { return IDNO; }
int null_desktop_service::ask_question(const question_dialog_layout&) { return 0; }
int null_desktop_service::message_box(const std::u16string&, const std::u16string&, UINT type)
{
  // The answer follows from the type flags alone; text and caption play no part.
  return default_message_box_answer(type);
}
int null_desktop_service::run_download(download_page&) { return 0; }
bool null_desktop_service::run_notepad(notepad_page&) { return false; }
bool null_desktop_service::add_tray_icon(const std::u16string&, const icon_picture&) { return false; }
void null_desktop_service::remove_tray_icon() {}
int null_desktop_service::show_tray_menu(const std::vector<popup_menu_entry>&) { return 0; }

void null_window_command_service::command(UINT) {}

bool null_system_menu_service::request_quit() { return false; }
bool null_system_menu_service::execute_save_load_command(UINT, int, int) { return false; }
void null_system_menu_service::request_restart() {}
bool null_system_menu_service::toggle_system_menu() { return false; }
bool null_system_menu_service::can_toggle_system_menu() { return false; }
void null_system_menu_service::restart_scenario() {}
bool null_system_menu_service::page_open() { return false; }
bool null_system_menu_service::save_load_page_open() { return false; }
bool null_system_menu_service::message_box_open() { return false; }
bool null_system_menu_service::quit_confirmation_open() { return false; }
bool null_system_menu_service::quick_save_exists() { return false; }
bool null_system_menu_service::save_point_passed() { return false; }
bool null_system_menu_service::close_grouped_pages() { return false; }
void null_system_menu_service::open_save_page() {}
void null_system_menu_service::open_load_page() {}
void null_system_menu_service::close_pages_for_reset() {}
// The entries stay exactly as the caller built them.
void null_system_menu_service::refresh_slot_items(std::vector<popup_menu_entry>&) {}
