#pragma once
// The scenario's services as the game has them while a part is missing.
// Tests derive their fakes from these and override only what they watch.
#include "script/script_service_interfaces.h"

// No message window: nothing is shown, revealed or drawn.
class null_message_window_service : public message_window_service {
 public:
  bool window_shown() override;
  bool text_appearing() override;
  void complete_text() override;
  void end_page(bool hide_layers) override;
  void show_window() override;
  bool page_shown() override;
  void toggle_windows_hidden() override;
  void reveal_text(double clock) override;
  void advance_fade(double step, bool skipping) override;
  void draw() override;
  void reset_windows() override;
  void reset_page_wait_timing() override;
  void set_face_picture(const char16_t* name) override;
  void refresh_mode_indicator() override;
  void advance_auto_indicator() override;
};

// No backlog and no buttons: the view is closed, no input is taken and
// the frame keeps its step; no pop-up blocks.
class null_backlog_service : public backlog_service {
 public:
  bool view_open() override;
  void close_view() override;
  double input(double step, bool locked, bool& consumed, bool& inside) override;
  void jump_cursor_off_buttons(bool& inside) override;
  void draw() override;
  void update_buttons() override;
  bool popup_blocks() override;
  bool replaying_voice() override;
  void add_voice(const char16_t* name) override;
};

// No reading modes: nothing asks for skipping, no mode changes and no
// strict wait counts as skipped.
class null_reading_mode_service : public reading_mode_service {
 public:
  bool skip_requested() override;
  bool apply_skip_request() override;
  void toggle_skip_mode() override;
  void end_skip_mode() override;
  void end_auto_mode() override;
  void save_read_marks() override;
  bool strict_wait_skipped() override;
};

// No scene parts: no choice blocks, nothing is reset, cleared or taken.
class null_scene_service : public scene_service {
 public:
  bool choice_blocking() override;
  void reset_for_mode_change(bool full) override;
  void restart_models() override;
  void clear_scene_objects(const char16_t* name) override;
  void refresh_variable_viewer() override;
  void start_realtime_scene(double now) override;
  void update_snapshot() override;
  void take_snapshot() override;
};

// No save points: pages are not counted and no snapshot is asked for.
class null_save_point_service : public save_point_service {
 public:
  void count_page() override;
  void mark_snapshot() override;
};

// No saving side: no save image is built and no thumbnail written.
class null_save_data_service : public save_data_service {
 public:
  void build_save_data(const std::u16string& title, const std::string& label, bool save_now) override;
  bool write_thumbnail(int slot, D3DTexture* texture, bool mosaic, std::u16string_view name) override;
};

// No effects: nothing runs or is drawn.
class null_effect_service : public effect_service {
 public:
  void update(double step) override;
  bool draw(IDirect3DDevice9Ex& device) override;
  void clear() override;
};

// No key bindings: no bound key is ever pushed.
// No gallery: nothing is marked.
class null_gallery_service : public gallery_service {
 public:
  void mark_seen(const char16_t* name) override;
};

// No battle runs.
class null_battle_service : public battle_service {
 public:
  bool battle_running() override;
};
