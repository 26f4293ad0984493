#pragma once
// The display modes the game can use and the presentation parameters the
// device is created and reset with.
#include "platform/d3d9_types.h"

#include <string>
#include <vector>

class IDirect3D9Ex;

struct display_mode_t {
  uint32_t width = 0, height = 0, refresh_rate = 0;
  D3DFORMAT format = D3DFMT_UNKNOWN;
  int32_t adapter = 0;
};

// What the checks of the Direct3D object found: bit 0 a 32-bit full-screen
// back buffer is possible, bit 1 windowed rendering on the desktop's format;
// and whether the discard swap effect may be used.
struct display_checks_t {
  IDirect3D9Ex* d3d = nullptr;
  uint32_t capability_flags = 3;
  bool discard_swap = true;
};

// The presentation parameters and the adapter of the device.
inline D3DPRESENT_PARAMETERS present_parameters{};
inline uint32_t present_adapter = 0;

// The list order: bits per pixel, fit to 1280x720, width, height, refresh
// rate, adapter.
bool CompareDisplayModes(const display_mode_t& a, const display_mode_t& b);

// Every usable mode (window flag: the window sizes smaller than the desktop
// on adapter 0), unordered.
void EnumerateDisplayModes(const display_checks_t& checks, std::vector<display_mode_t>& list, bool window);

// Fills the presentation parameters from the display settings.
void BuildPresentParameters(const display_checks_t& checks);

// The lists of the display page: every usable full-screen mode, and the
// sizes offered for the chosen mode (window sizes in window mode, else a
// copy of the full-screen list), both in `CompareDisplayModes` order.
struct display_lists_t {
  std::vector<display_mode_t> fullscreen;
  std::vector<display_mode_t> offered;
  int32_t best_adapter = 0;
  double screen_aspect = 16.0 / 9.0;
};

// Reads the display settings, builds the presentation parameters and the
// two lists. The launcher calls it to learn whether any size is usable.
display_lists_t RefreshDisplayPage(const display_checks_t& checks);

// The text of one entry of the settings page's resolution list: the size
// (with the adapter and refresh rate in full-screen mode), "not possible in
// full screen" for window sizes adapter 0 cannot show full screen, and a
// note when the aspect differs from 16:9 by more than 0.01.
std::u16string resolution_entry_text(const display_mode_t& mode, bool window_mode, const display_lists_t& lists);
