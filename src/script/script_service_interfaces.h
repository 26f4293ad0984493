#pragma once
// The interfaces of the scenario's services (see script/script_services.h):
// one per part of the game that the scenario's frame, commands and flags
// call without depending on it. Some parts are built in this library (the
// message window, the backlog, the reading modes, the scene, the save
// points), the others above it (the saving side, the gallery, the effects,
// the key bindings, the battle). The system menu is the shell's service.
#include <cstdint>
#include <string>
#include <string_view>

class D3DTexture;
class IDirect3DDevice9Ex;

// The message windows: their pages, text reveal, fade and drawing.
class message_window_service {
 public:
  virtual ~message_window_service() = default;
  // The current window is shown.
  virtual bool window_shown() = 0;
  // Some pending character of the current window is not revealed yet.
  virtual bool text_appearing() = 0;
  // Every pending character is revealed now.
  virtual void complete_text() = 0;
  // The page counter goes down by one; the layers hide at once if asked.
  virtual void end_page(bool hide_layers) = 0;
  // The layers show again with the enter cursor.
  virtual void show_window() = 0;
  // The current window's page counter is positive.
  virtual bool page_shown() = 0;
  // The hide input hides both windows, or shows them again.
  virtual void toggle_windows_hidden() = 0;
  // Text reveal against the scene's clock.
  virtual void reveal_text(double clock) = 0;
  // The window's fade advances by the step; skipping ends it.
  virtual void advance_fade(double step, bool skipping) = 0;
  // The windows' own parts, buttons and mode indicator, after the scene.
  virtual void draw() = 0;
  // Both slots hidden, their lines unset, and reset (the MultiMsg switch).
  virtual void reset_windows() = 0;
  // A voice started: the page's waits start again from it.
  virtual void reset_page_wait_timing() = 0;
  // The face picture beside the text; null takes it away.
  virtual void set_face_picture(const char16_t* name) = 0;
  // The mode indicator follows the auto and skip modes; in auto mode it
  // advances when the page's wait starts.
  virtual void refresh_mode_indicator() = 0;
  virtual void advance_auto_indicator() = 0;
};

// The backlog view and the message window's button bar.
class backlog_service {
 public:
  virtual ~backlog_service() = default;
  virtual bool view_open() = 0;
  virtual void close_view() = 0;
  // The bar's frame work, then, unless the input is locked, this frame's
  // input (which may consume it or take the cursor off the client area).
  // Returns the frame time the rest of the frame runs on.
  virtual double input(double step, bool locked, bool& consumed, bool& inside) = 0;
  // An advance takes the cursor off the button bar.
  virtual void jump_cursor_off_buttons(bool& inside) = 0;
  // The view, over everything else.
  virtual void draw() = 0;
  // The buttons follow a change of the reading modes.
  virtual void update_buttons() = 0;
  // A pop-up over the window keeps the skip mode from starting.
  virtual bool popup_blocks() = 0;
  // The view replays a voice: such voices are named "@@<name>".
  virtual bool replaying_voice() = 0;
  // The voice belongs to the current record.
  virtual void add_voice(const char16_t* name) = 0;
};

// The auto and skip modes and the read marks they go by.
class reading_mode_service {
 public:
  virtual ~reading_mode_service() = default;
  // The input asks for skipping in this frame.
  virtual bool skip_requested() = 0;
  // This frame's skip request becomes the skip flag; skipping ends auto
  // mode. True when either changed: the frame's input is taken.
  virtual bool apply_skip_request() = 0;
  virtual void toggle_skip_mode() = 0;
  // Skip mode ends: switched off and no longer skipping.
  virtual void end_skip_mode() = 0;
  virtual void end_auto_mode() = 0;
  // Before the script step: the read marks are written when they changed.
  virtual void save_read_marks() = 0;
  // A strict wait ran and was skipped (the StrictWaitSkipped flag).
  virtual bool strict_wait_skipped() = 0;
};

// The scenario scene's parts that its frame and its commands call.
class scene_service {
 public:
  virtual ~scene_service() = default;
  // A choice menu blocks the script.
  virtual bool choice_blocking() = 0;
  // A mode process was pushed over the scenario.
  virtual void reset_for_mode_change(bool full) = 0;
  // The animated characters' renderers, manager and reactions start afresh.
  virtual void restart_models() = 0;
  // The scene's objects of a name go; null: all of them.
  virtual void clear_scene_objects(const char16_t* name) = 0;
  // The variable viewer shows the variables again when it is open.
  virtual void refresh_variable_viewer() = 0;
  // The EnableRealtimeScene switch: the real-time scene starts now.
  virtual void start_realtime_scene(double now) = 0;
  // After the scene step: the save snapshot's state; then the snapshot
  // that state asked for.
  virtual void update_snapshot() = 0;
  virtual void take_snapshot() = 0;
};

// The save points as the message window's page end meets them.
class save_point_service {
 public:
  virtual ~save_point_service() = default;
  // One more page since the last save point.
  virtual void count_page() = 0;
  // A snapshot is asked for when save points are or just were allowed.
  virtual void mark_snapshot() = 0;
};

// The saving side above the scenario: save images and thumbnails.
class save_data_service {
 public:
  virtual ~save_data_service() = default;
  // Builds the save image of a save point; `save_now` asks for an
  // automatic save at once.
  virtual void build_save_data(const std::u16string& title, const std::string& label, bool save_now) = 0;
  // Writes the thumbnail beside the slot's save, or with none removes the
  // slot's old one; true when written.
  virtual bool write_thumbnail(int slot, D3DTexture* texture, bool mosaic, std::u16string_view name) = 0;
};

// The effects drawn in the scene and on the title.
class effect_service {
 public:
  virtual ~effect_service() = default;
  virtual void update(double step) = 0;
  // Draws the effect layer added onto the picture (source alpha onto one,
  // states it leaves set); false when nothing was drawn and the device's
  // states are as they were.
  virtual bool draw(IDirect3DDevice9Ex& device) = 0;
  // Every effect ends.
  virtual void clear() = 0;
};

// The gallery of the title: what the scenario showed counts as seen.
class gallery_service {
 public:
  virtual ~gallery_service() = default;
  virtual void mark_seen(const char16_t* name) = 0;
};

// The battle above the scenario.
class battle_service {
 public:
  virtual ~battle_service() = default;
  // A running battle keeps the save snapshot waiting.
  virtual bool battle_running() = 0;
};
