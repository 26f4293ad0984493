#pragma once
// What the shell's start-up and frame driver call in the layers above it.
// The shell sits below the back ends, the scenario and the modes, so they
// are reached through these hooks, which the program fills before start-up.
// A hook left empty is a service the program does not have: it is skipped.
#include "platform/win_types.h"
#include "shell/display_modes.h"

#include <functional>

class GlWindow;
struct window_menu_state;

struct shell_services {
  // Start-up, in the order start-up calls them.
  std::function<bool()> create_direct3d;
  // What the Direct3D object allows, for the presentation parameters.
  std::function<display_checks_t()> display_checks;
  std::function<void()> initialize_sound;               // after "[DirectSound]"
  std::function<HRESULT(GlWindow&)> create_device;       // after "[Direct3D]"
  std::function<void(GlWindow&)> initialize_input;       // after "[Input]"
  std::function<bool()> initialize_text;                 // text rasterising; false ends start-up
  std::function<void()> start_script;                    // the start script at its first label
  // Shut-down, in reverse order of the set-up above.
  std::function<void()> release_scenario;
  std::function<void()> release_text;
  std::function<void()> release_input;
  std::function<void()> release_device;
  std::function<void()> release_sound;

  // The frame.
  std::function<HRESULT()> test_cooperative_level;
  std::function<void(double)> add_input_time;
  std::function<void()> poll_pad_shortcut;               // polls; true edge of pad button 9 opens the system menu
  std::function<void(double)> update_before_processes;   // sprites, planes, pop-up menus, widgets
  std::function<HRESULT()> begin_scene;
  std::function<bool()> script_frame_exists;
  std::function<void()> clear_to_black;
  std::function<void()> draw_after_processes;            // overlay planes, sprites, menus, balloons
  std::function<bool()> system_menu_page_open;
  std::function<HRESULT()> end_scene;
  std::function<HRESULT()> present;
  std::function<void()> reset_device;
  // The device's shader versions while shaders may draw; false without a
  // device or with the graphics layer's shader switch off.
  std::function<bool(uint32_t& vertex, uint32_t& pixel)> shader_versions;
  std::function<HRESULT(bool enable)> set_dialog_box_mode;
  // Window messages for the input object; true when it consumed one.
  std::function<bool(UINT, WPARAM, LPARAM)> filter_input_message;
  std::function<void(uint32_t mask, bool acquire)> set_input_acquire;
  std::function<void(bool clear)> sync_input_state;
  // The screen disguise: true while one is active.
  std::function<bool()> disguise_active;
  // The parts of the window menu's state that the layers above the shell
  // own (scenario flags, system menu, message window, pop-up menus).
  std::function<void(window_menu_state&)> fill_window_menu_state;
  // A sound effect of the window's commands ("se001"…) at full volume.
  std::function<void(const char16_t* name)> play_sound_effect;
  // The paused state reaches the music and the looping sounds.
  std::function<void(bool paused)> pause_sound;
};

// The program's services; filled before start-up.
shell_services& services();
