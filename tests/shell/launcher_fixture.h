// The launcher and its settings page under test: displays of a fixed
// desktop with a few modes, the update check and the language dialog
// recorded instead of run.
#pragma once

#include "config_page_fixture.h"
#include "platform/d3d9.h"
#include "shell/launcher_displays.h"
#include "shell/launcher_settings_page.h"
#include "shell/local_text.h"

#include <string>

struct fixed_displays : launcher_displays {
  void refresh() override
  {
    ++refreshes;
    settings::read_rows(settings::read_step::display);
    BuildPresentParameters({nullptr, capability_flags, true});
    lists.fullscreen = modes;
    lists.offered = present_parameters.Windowed ? window_sizes : modes;
    lists.best_adapter = modes.empty() ? 0 : modes.back().adapter;
  }
  display_mode_t adapter_mode(int32_t adapter) override
  {
    display_mode_t mode = desktop_mode;
    mode.adapter = adapter;
    return mode;
  }
  display_size desktop() override { return desktop_size; }

  display_mode_t desktop_mode{1920, 1080, 60, D3DFMT_X8R8G8B8, 0};
  display_size desktop_size{1280, 720};
  std::vector<display_mode_t> modes = {{1280, 720, 60, D3DFMT_X8R8G8B8, 0}, {1920, 1080, 60, D3DFMT_X8R8G8B8, 0}};
  std::vector<display_mode_t> window_sizes = {{1280, 720, 0, D3DFMT_X8R8G8B8, 0}, {1600, 900, 0, D3DFMT_X8R8G8B8, 0}};
  int refreshes = 0;
};

// A value name for a failure message (the names are ASCII).
inline std::string ascii(const char16_t* name)
{
  return std::string(name, name + std::char_traits<char16_t>::length(name));
}

class LauncherPageTest : public ConfigPageTest {
 protected:
  LauncherPageTest()
  {
    page_.run_update_check = [this] {
      ++update_checks_;
      return update_answer_;
    };
    page_.show_language_dialog = [this] { return language_answer_; };
    page_.language_count = 2;
    page_.enumerate_pads = [] { return pad_entries{}; };
  }

  fixed_displays displays_;
  launcher_settings_page page_{displays_};
  int update_checks_ = 0;
  int update_answer_ = 0;
  int language_answer_ = 2;
};
