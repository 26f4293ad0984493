#pragma once
// The services as the game has them when nothing is installed. Tests derive
// their fakes from these and override only what they watch.
#include "shell/service_interfaces.h"

// Without a device there is nothing to draw on: it answers as a lost device
// does, so frames and screen changes wait; every other call succeeds and
// does nothing.
class null_device_service : public device_service {
 public:
  bool create_direct3d() override;
  display_checks_t display_checks() override;
  HRESULT create_device(GlWindow& window) override;
  void release_device() override;
  HRESULT test_cooperative_level() override;
  HRESULT begin_scene() override;
  void clear_to_black() override;
  void reset_2d_state() override;
  HRESULT end_scene() override;
  HRESULT present() override;
  void reset_device() override;
  bool shader_versions(uint32_t& vertex, uint32_t& pixel) override;
  HRESULT set_dialog_box_mode(bool enable) override;
  IDirect3DDevice9Ex* direct3d_device() override;
  const char* format_name(uint32_t format) override;
  bool texture_filter_caps(uint32_t& filter_caps, uint32_t& max_anisotropy) override;
  bool adapter_identity(std::string& description, uint64_t& driver_version) override;
  void clear_image_cache() override;
};

// No input devices: no message is consumed and nothing is polled.
class null_input_service : public input_service {
 public:
  void initialize(GlWindow& window) override;
  void release() override;
  bool filter_message(UINT message, WPARAM wparam, LPARAM lparam) override;
  void add_time(double step) override;
  void poll_pad_shortcut() override;
  void set_acquire(uint32_t device_mask, bool acquire) override;
  void sync_state(bool clear) override;
};

// Silence.
class null_sound_service : public sound_service {
 public:
  void initialize() override;
  void release() override;
  void pause(bool paused) override;
  void play_effect(const char16_t* name) override;
  int32_t master_volume() override;
  void set_master_volume(int32_t volume) override;
  void refresh_music_volume() override;
  void pause_music(bool pause) override;
  uint32_t start_sample(int32_t kind, const std::u16string& name, float factor) override;
  void stop_sample(uint32_t sample) override;
  void set_kind_level(int32_t kind, int32_t level) override;
  void play_voice_once(const std::u16string& name, int32_t level, float factor) override;
  bool device_identity(std::string& description, uint64_t& driver_version) override;
};

// No rasteriser to set up: start-up goes on and no text is drawn.
class null_text_service : public text_service {
 public:
  bool initialize() override;
  void release() override;
  bool draw_text(const FontDesc& font, const std::u16string& text, int x, int y, uint32_t colour) override;
};

// No scenario: no script runs and the screen stays black. The character
// voice words are settings::character_voice.
class null_scenario_service : public scenario_service {
 public:
  void start_script() override;
  bool system_flag(uint32_t number) override;
  bool script_frame_exists() override;
  void release() override;
  void set_message_colour(uint32_t argb) override;
  void set_message_font(const FontDesc& font) override;
  int32_t character_voice(int index) override;
  void set_character_voice(int index, int32_t word) override;
  std::u16string sample_voice(int index) override;
  void write_state_report() override;
};

// Nothing runs around the process stack.
class null_frame_service : public frame_service {
 public:
  void start() override;
  void window_message(UINT message, WPARAM wparam, LPARAM lparam) override;
  void update_before_processes(double step) override;
  void draw_after_processes() override;
  bool picture_wanted() override;
};

// Nobody at the desktop: the notice is answered by starting the game,
// questions by No; the clipboard takes nothing, nothing is opened, and
// neither the disguise's question, a download, the notepad nor the tray
// icon can be shown.
class null_desktop_service : public desktop_service {
 public:
  int show_notice(notice_page& page) override;
  bool set_clipboard_text(const std::u16string& text) override;
  void open(const std::string& target) override;
  int ask_yes_no(const std::u16string& text, const std::u16string& caption) override;
  int ask_question(const question_dialog_layout& question) override;
  int message_box(const std::u16string& text, const std::u16string& caption, UINT type) override;
  int run_download(download_page& page) override;
  bool run_notepad(notepad_page& page) override;
  bool add_tray_icon(const std::u16string& tip, const icon_picture& picture) override;
  void remove_tray_icon() override;
  int show_tray_menu(const std::vector<popup_menu_entry>& items) override;
};

// No window: a command goes nowhere.
class null_window_command_service : public window_command_service {
 public:
  void command(UINT id) override;
};

// No system menu: nothing asks and nothing is offered.
class null_system_menu_service : public system_menu_service {
 public:
  bool request_quit() override;
  bool execute_save_load_command(UINT id, int ask, int notice_level) override;
  void request_restart() override;
  bool toggle_system_menu() override;
  bool can_toggle_system_menu() override;
  void restart_scenario() override;
  bool page_open() override;
  bool save_load_page_open() override;
  bool message_box_open() override;
  bool quit_confirmation_open() override;
  bool quick_save_exists() override;
  bool save_point_passed() override;
  bool close_grouped_pages() override;
  void open_save_page() override;
  void open_load_page() override;
  void close_pages_for_reset() override;
  void refresh_slot_items(std::vector<popup_menu_entry>& menu) override;
};
