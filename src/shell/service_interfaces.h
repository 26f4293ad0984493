#pragma once
// The interfaces of the shell's services (see shell/shell_services.h): one
// per service that the layers above the shell provide, and the window's
// commands, which the window procedure gives the parts of the shell below
// it. The scenario reaches the system menu through its service too.
#include "platform/icon_picture.h"
#include "platform/popup_menu.h"
#include "platform/question_dialog.h"
#include "platform/win_types.h"

#include <cstdint>
#include <string>
#include <vector>

class GlWindow;
class IDirect3DDevice9Ex;
class dialog_control;
struct display_checks_t;
struct FontDesc;

// The graphics device: its creation, the scene of each frame, loss and reset.
class device_service {
 public:
  virtual ~device_service() = default;
  // The Direct3D object; false ends start-up.
  virtual bool create_direct3d() = 0;
  // What the Direct3D object allows, for the presentation parameters.
  virtual display_checks_t display_checks() = 0;
  virtual HRESULT create_device(GlWindow& window) = 0;
  virtual void release_device() = 0;
  virtual HRESULT test_cooperative_level() = 0;
  virtual HRESULT begin_scene() = 0;
  virtual void clear_to_black() = 0;
  // The 2D state every layer drawn after the processes starts from.
  virtual void reset_2d_state() = 0;
  virtual HRESULT end_scene() = 0;
  virtual HRESULT present() = 0;
  virtual void reset_device() = 0;
  // The device's shader versions while shaders may draw; false without a
  // device or with the graphics layer's shader switch off.
  virtual bool shader_versions(uint32_t& vertex, uint32_t& pixel) = 0;
  virtual HRESULT set_dialog_box_mode(bool enable) = 0;
  // The device itself, for the shell's own drawing (cursor, screenshots);
  // null while there is none.
  virtual IDirect3DDevice9Ex* direct3d_device() = 0;
  // The name of a pixel format ("X8R8G8B8"…) for the frame overlay.
  virtual const char* format_name(uint32_t format) = 0;
  // The device's texture filter capabilities (D3DPTFILTERCAPS bits) and
  // its highest anisotropy; false without a device.
  virtual bool texture_filter_caps(uint32_t& filter_caps, uint32_t& max_anisotropy) = 0;
  // The adapter's description and driver version (four 16-bit parts, most
  // significant first); false without a Direct3D object.
  virtual bool adapter_identity(std::string& description, uint64_t& driver_version) = 0;
  // Empties the cache of loaded images.
  virtual void clear_image_cache() = 0;
};

// The input devices: keyboard, mouse and pad.
class input_service {
 public:
  virtual ~input_service() = default;
  virtual void initialize(GlWindow& window) = 0;
  virtual void release() = 0;
  // Window messages for the input object; true when it consumed one.
  virtual bool filter_message(UINT message, WPARAM wparam, LPARAM lparam) = 0;
  // Advances the input clock by a frame's step.
  virtual void add_time(double step) = 0;
  // Polls the devices; the press of pad button 9 opens the system menu.
  virtual void poll_pad_shortcut() = 0;
  virtual void set_acquire(uint32_t device_mask, bool acquire) = 0;
  virtual void sync_state(bool clear) = 0;
};

// The kinds of a settings page's looping sample.
constexpr int32_t kSoundEffectKind = 1, kVoiceKind = 2;

// Music, looping sounds and the window's sound effects.
class sound_service {
 public:
  virtual ~sound_service() = default;
  virtual void initialize() = 0;
  virtual void release() = 0;
  // The paused state reaches the music and the looping sounds.
  virtual void pause(bool paused) = 0;
  // A sound effect of the window's commands ("se001"…) at full volume.
  virtual void play_effect(const char16_t* name) = 0;
  // The bound of every sound's volume: 0 full, -10000 silent.
  virtual int32_t master_volume() = 0;
  virtual void set_master_volume(int32_t volume) = 0;
  // The music takes its volume again, under the music volume limit.
  virtual void refresh_music_volume() = 0;
  virtual void pause_music(bool pause) = 0;
  // A looping sample of the settings pages: a sound file of the kind
  // (kSoundEffectKind, kVoiceKind) made at a gain factor and played at once; 0
  // when none could be made (no device, no file). Stopping drops it.
  virtual uint32_t start_sample(int32_t kind, const std::u16string& name, float factor) = 0;
  virtual void stop_sample(uint32_t sample) = 0;
  // Gives every live sound of the kind the volume of a level (0..10000);
  // nothing without a device.
  virtual void set_kind_level(int32_t kind, int32_t level) = 0;
  // A voice file played once at a level and a gain factor.
  virtual void play_voice_once(const std::u16string& name, int32_t level, float factor) = 0;
  // The first sound device's description and driver version (four 16-bit
  // parts, most significant first); false when there is none.
  virtual bool device_identity(std::string& description, uint64_t& driver_version) = 0;
};

// Text rasterising.
class text_service {
 public:
  virtual ~text_service() = default;
  // False ends start-up.
  virtual bool initialize() = 0;
  virtual void release() = 0;
  // Draws a line-broken text at a back-buffer position in a font of the
  // description, made on first use and kept; false without such a font.
  virtual bool draw_text(const FontDesc& font, const std::u16string& text, int x, int y, uint32_t colour) = 0;
};

// The scenario: its start script and its frame.
class scenario_service {
 public:
  virtual ~scenario_service() = default;
  // Runs the start script at its first label.
  virtual void start_script() = 0;
  // Whether one of the scenario's numbered system flags is on.
  virtual bool system_flag(uint32_t number) = 0;
  // True while the script has a frame to draw: without one the screen is
  // cleared to black instead of drawing the top process.
  virtual bool script_frame_exists() = 0;
  virtual void release() = 0;
  // The message window takes a background colour (ARGB) or a font.
  virtual void set_message_colour(uint32_t argb) = 0;
  virtual void set_message_font(const FontDesc& font) = 0;
  // The scenario's word of a voice character (an index of the voice
  // character table; bits as in settings::character_voice).
  virtual int32_t character_voice(int index) = 0;
  virtual void set_character_voice(int index, int32_t word) = 0;
  // The character's voice heard last; empty when none.
  virtual std::u16string sample_voice(int index) = 0;
  // Shift+Print Screen: an empty log line, then the scenario's state report.
  virtual void write_state_report() = 0;
};

// What runs in each frame around the process stack.
class frame_service {
 public:
  virtual ~frame_service() = default;
  // Once at start-up, when the device and the input exist.
  virtual void start() = 0;
  // Every window message, before the input object and the top process.
  virtual void window_message(UINT message, WPARAM wparam, LPARAM lparam) = 0;
  // Before the processes update, with the frame's step.
  virtual void update_before_processes(double step) = 0;
  // After the processes draw, on the 2D state the device reset.
  virtual void draw_after_processes() = 0;
  // True when this frame's finished picture is to be kept (a save
  // snapshot): the frame is drawn even when it would show what the screen
  // shows.
  virtual bool picture_wanted() = 0;
};

// The in-game system menu: its pages, the save and load commands and the
// confirmations of leaving for the title and quitting.
class system_menu_service {
 public:
  virtual ~system_menu_service() = default;
  // A window close: the menu asks before quitting. False when there is no
  // menu to ask: the caller quits at once.
  virtual bool request_quit() = 0;
  // A save or load command of a slot (ask: 1 asks, -1 does not, 0 as the
  // slot's kind decides); true for a load.
  virtual bool execute_save_load_command(UINT id, int ask, int notice_level) = 0;
  virtual void request_restart() = 0;
  // Opens or closes the system menu; false when it could do neither.
  virtual bool toggle_system_menu() = 0;
  virtual bool can_toggle_system_menu() = 0;
  // The scenario starts again from its start script.
  virtual void restart_scenario() = 0;
  virtual bool page_open() = 0;
  virtual bool save_load_page_open() = 0;
  virtual bool message_box_open() = 0;
  virtual bool quit_confirmation_open() = 0;
  // The quick-save slot holds a save.
  virtual bool quick_save_exists() = 0;
  // A save point has filled the record a save writes; before one there is
  // nothing a load could resume, so saving is refused.
  virtual bool save_point_passed() = 0;
  // The pages the message window's buttons open: the grouped pages closed
  // (false when none was open), the save and the load page.
  virtual bool close_grouped_pages() = 0;
  virtual void open_save_page() = 0;
  virtual void open_load_page() = 0;
  // The scenario resets: the open save and load pages close, then every
  // page of the menu.
  virtual void close_pages_for_reset() = 0;
  // Fills the load and save items of the window menu with the save slots'
  // dates and titles, each time the menu opens.
  virtual void refresh_slot_items(std::vector<popup_menu_entry>& menu) = 0;
};

// A notice dialog's page: its texts and what its buttons do.
class notice_page {
 public:
  virtual ~notice_page() = default;
  virtual std::u16string title() = 0;
  virtual std::u16string text() = 0;
  // The text of a button, in the language in use.
  virtual std::u16string button_text(int id) = 0;
  // The code the dialog ends with, or 0 while it stays open.
  virtual int command(int id) = 0;
  virtual void opened(void* window) = 0;
  virtual void closed(void* window) = 0;
};

// The fake notepad of the screen disguise: its title, its text and what its
// commands do.
class notepad_page {
 public:
  virtual ~notepad_page() = default;
  virtual std::u16string title() = 0;
  virtual icon_picture icon() = 0;
  // The menu bar in the language in use.
  virtual std::vector<popup_menu_entry> menu_bar() = 0;
  // Full screen: the window covers the screen and cannot be moved or sized.
  virtual bool covers_screen() = 0;
  // The window exists; `edit` is its text box. The text to show.
  virtual std::u16string opened(dialog_control& edit) = 0;
  // A menu command, F1 (41027), Escape (2) or the close box (WM_CLOSE): 1
  // when the window closes, 0 when it stays.
  virtual int command(int id) = 0;
  // The window is gone; the text it held.
  virtual void closed(const std::u16string& text) = 0;
};

// The progress dialog of a download as the download's own thread reaches
// it: every call may come from that thread.
class download_dialog {
 public:
  virtual ~download_dialog() = default;
  // The dialog's window, for its timers (the dialog's own thread only).
  virtual void* window() = 0;
  // The text above the bar.
  virtual void show_text(const std::u16string& text) = 0;
  // The bar, in thousandths of the whole.
  virtual void show_progress(int per_mille) = 0;
  // Ends the dialog with its result.
  virtual void end(int result) = 0;
};

// The download dialog's page: its texts and what its button does.
class download_page {
 public:
  virtual ~download_page() = default;
  virtual std::u16string title() = 0;
  virtual std::u16string cancel_text() = 0;
  // The dialog is up: the download starts, and reports to `dialog` until
  // it ends it.
  virtual void opened(download_dialog& dialog) = 0;
  // The cancel button, Escape or the close box; the dialog stays up until
  // the download ends it.
  virtual void cancel() = 0;
  // The dialog has ended: the download's thread is waited for.
  virtual void closed() = 0;
};

// The desktop around the game: dialogs of the shell, the clipboard and the
// programs that open links and folders.
class desktop_service {
 public:
  virtual ~desktop_service() = default;
  // Shows the safe-start notice; the code it ended with.
  virtual int show_notice(notice_page& page) = 0;
  // False when the clipboard could not take the text.
  virtual bool set_clipboard_text(const std::u16string& text) = 0;
  // Opens a link, file or folder with the desktop's program for it.
  virtual void open(const std::string& target) = 0;
  // A Yes/No question with No preselected: IDYES or IDNO.
  virtual int ask_yes_no(const std::u16string& text, const std::u16string& caption) = 0;
  // The screen disguise's own Yes/No question, No preselected: IDYES or
  // IDNO; 0 when the dialog cannot be made.
  virtual int ask_question(const question_dialog_layout& question) = 0;
  // A message box of a type (MB_OK | MB_ICONERROR…) in plain text: the
  // button pressed.
  virtual int message_box(const std::u16string& text, const std::u16string& caption, UINT type) = 0;
  // Runs the download dialog until the download ends it: the result it
  // ended with, or 0 when it cannot be shown (the download never starts).
  virtual int run_download(download_page& page) = 0;
  // Runs the fake notepad until it closes; false when it cannot be shown.
  virtual bool run_notepad(notepad_page& page) = 0;
  // The notification-area icon; false when none can be added. Its clicks
  // reach the main window as the tray message 1035 with the mouse event
  // (514 left button up, 517 right button up).
  virtual bool add_tray_icon(const std::u16string& tip, const icon_picture& picture) = 0;
  virtual void remove_tray_icon() = 0;
  // The tray's menu of `items` at the pointer: the chosen item, or 0.
  virtual int show_tray_menu(const std::vector<popup_menu_entry>& items) = 0;
};

// The main window's own commands, for the parts of the shell below its
// window procedure: a disguise's tray gives the window the disguise
// command as its menu does.
class window_command_service {
 public:
  virtual ~window_command_service() = default;
  // The menu command of the id, as the window's menu gives it.
  virtual void command(UINT id) = 0;
};
