#pragma once
// What the scenario process's frame asks of the parts of the scenario that
// are built on top of it (message window, text reveal, skip and auto
// modes, effects, the system menu, save snapshots, the scenario reset).
// Each part installs its operations; while one is missing its step is
// skipped and the query gives the answer of a scenario without that part.
#include <cstdint>

struct ScenarioHooks {
  // Effects: the per-frame update and the effect layer of the scene.
  void (*update_effects)(double step) = nullptr;
  void (*draw_effects)() = nullptr;
  // The system menu's open page count (0 without one).
  int32_t (*system_menu_pages)() = nullptr;
  // The system menu as the message window's buttons open it: the menu
  // (toggled), its grouped pages closed, the save and load pages.
  bool (*toggle_system_menu)() = nullptr;
  bool (*close_system_menu_pages)() = nullptr;
  bool (*can_toggle_system_menu)() = nullptr;
  bool (*save_load_page_open)() = nullptr;
  void (*open_save_page)() = nullptr;
  void (*open_load_page)() = nullptr;
  // Key-assignment entry pushed this frame.
  bool (*key_assignment_pushed)(int32_t entry) = nullptr;
  // Skip and auto modes: this frame's skip request, the end of both modes.
  bool (*skip_requested)() = nullptr;
  void (*end_skip_mode)() = nullptr;
  void (*end_auto_mode)() = nullptr;
  void (*advance_auto_indicator)() = nullptr;
  // The current message window.
  bool (*window_shown)() = nullptr;
  bool (*text_appearing)() = nullptr;            // some pending character is not revealed
  void (*complete_text)() = nullptr;             // every pending character revealed now
  void (*end_page)(bool hide_layers) = nullptr;  // page counter -1; layers hidden at once
  void (*show_window)() = nullptr;               // layers shown again with the enter cursor
  // The window's fade advances by the step; skipping ends it.
  void (*advance_message_fade)(double step, bool skipping) = nullptr;
  // The current window's page counter is positive; the hide input hides
  // both windows, or shows them again.
  bool (*page_shown)() = nullptr;
  void (*toggle_windows_hidden)() = nullptr;
  // The message window's buttons and the backlog view: the bar's frame
  // work, then, unless the input is locked, this frame's input (which may
  // consume it or take the cursor off the client area). Returns the frame
  // time the rest of the frame runs on.
  double (*message_window_input)(double step, bool locked, bool& consumed, bool& inside) = nullptr;
  // An advance takes the cursor off the button bar.
  void (*jump_cursor_off_buttons)(bool& inside) = nullptr;
  // Before the script step: the read marks are written when they changed.
  void (*save_read_marks)() = nullptr;
  // Text reveal against the scene's clock.
  void (*reveal_text)(double clock) = nullptr;
  // A choice menu blocks the script.
  bool (*choice_blocking)() = nullptr;
  // The message window's own parts, buttons and mode indicator, drawn after
  // the scene.
  void (*draw_message_window)() = nullptr;
  // The backlog view over everything else.
  void (*draw_backlog)() = nullptr;
  // After the scene step: the save snapshot's state.
  void (*update_snapshot)() = nullptr;
  // A mode process was pushed over the scenario.
  void (*reset_for_mode_change)(bool full) = nullptr;
  // The scenario's reset: the open save and load pages closed, then every
  // page of the system menu; every effect ended; the animated characters'
  // renderers, manager and reactions started afresh.
  void (*close_system_menu_for_reset)() = nullptr;
  void (*clear_effects)() = nullptr;
  void (*restart_models)() = nullptr;
  // The title's gallery: a picture the scenario showed counts as seen.
  void (*mark_seen)(const char16_t* name) = nullptr;
};
ScenarioHooks& ScenarioHooksInstance();
