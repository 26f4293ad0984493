/*
 * Implements the scenario's service interfaces with bodies that do nothing, so callers can use a
 * service without asking whether a real one is there. Queries answer false, actions return at
 * once, and arguments are neither read nor changed, apart from the step that the backlog's input
 * hands back. No state is held, so the calls may come in any order and number.
 */
#include "script/null_script_services.h"

bool null_message_window_service::window_shown() { return false; }
bool null_message_window_service::text_appearing() { return false; }
void null_message_window_service::complete_text() {}
void null_message_window_service::end_page(bool) {}
void null_message_window_service::show_window() {}
bool null_message_window_service::page_shown() { return false; }
void null_message_window_service::toggle_windows_hidden() {}
void null_message_window_service::reveal_text(double) {}
void null_message_window_service::advance_fade(double, bool) {}
void null_message_window_service::draw() {}
void null_message_window_service::reset_windows() {}
// PlayVoice calls this for each voice it starts; here the timing of the page wait stays as it is.
void null_message_window_service::reset_page_wait_timing() {}
void null_message_window_service::set_face_picture(const char16_t*) {}
// AfterModeChange calls this once the flags are stored, so with these services a mode still
// switches but no indicator follows it.
void null_message_window_service::refresh_mode_indicator() {}
void null_message_window_service::advance_auto_indicator() {}

// With this answer ToggleAutoMode does not go on to close_view.
bool null_backlog_service::view_open() { return false; }
void null_backlog_service::close_view() {}
// Returns the step unchanged, 0.5 for 0.5, and leaves both references as they were, so the caller
// has to set them beforehand.
double null_backlog_service::input(double step, bool, bool&, bool&) { return step; }
void null_backlog_service::jump_cursor_off_buttons(bool&) {}
void null_backlog_service::draw() {}
void null_backlog_service::update_buttons() {}
// False lets ToggleSkipMode and ToggleAutoMode switch their modes on; true would refuse that.
bool null_backlog_service::popup_blocks() { return false; }
// PlayVoice therefore names its channel without the "@@" of a replay.
bool null_backlog_service::replaying_voice() { return false; }
void null_backlog_service::add_voice(const char16_t*) {}

bool null_reading_mode_service::skip_requested() { return false; }
bool null_reading_mode_service::apply_skip_request() { return false; }
void null_reading_mode_service::toggle_skip_mode() {}
void null_reading_mode_service::end_skip_mode() {}
void null_reading_mode_service::end_auto_mode() {}
void null_reading_mode_service::save_read_marks() {}
bool null_reading_mode_service::strict_wait_skipped() { return false; }

bool null_scene_service::choice_blocking() { return false; }
void null_scene_service::reset_for_mode_change(bool) {}
void null_scene_service::restart_models() {}
void null_scene_service::clear_scene_objects(const char16_t*) {}
void null_scene_service::refresh_variable_viewer() {}
void null_scene_service::start_realtime_scene(double) {}
void null_scene_service::update_snapshot() {}
void null_scene_service::take_snapshot() {}

void null_save_point_service::count_page() {}
void null_save_point_service::mark_snapshot() {}

void null_save_data_service::build_save_data(const std::u16string&, const std::string&, bool) {}
bool null_save_data_service::write_thumbnail(int, D3DTexture*, bool, std::u16string_view) { return false; }

void null_effect_service::update(double) {}
bool null_effect_service::draw(IDirect3DDevice9Ex&) { return false; }
void null_effect_service::clear() {}

void null_gallery_service::mark_seen(const char16_t*) {}

bool null_battle_service::battle_running() { return false; }
