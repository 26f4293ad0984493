#pragma once
// What the launcher and its settings page learn of the displays: the mode
// lists of the last refresh, an adapter's current mode and the desktop
// size. The game reads them through the Direct3D object; tests give their
// own displays.
#include "shell/desktop_size.h"
#include "shell/display_modes.h"

#include <memory>

class launcher_displays {
 public:
  virtual ~launcher_displays() = default;
  // Reads the display settings again and rebuilds `lists`.
  virtual void refresh() = 0;
  // The adapter's current display mode.
  virtual display_mode_t adapter_mode(int32_t adapter) = 0;
  virtual display_size desktop() = 0;

  display_lists_t lists;
  // What the last refresh found possible: bit 1 windowed rendering on the
  // desktop's format (see display_checks_t).
  uint32_t capability_flags = 3;
};

// The displays as the installed device service's Direct3D object sees them.
std::unique_ptr<launcher_displays> device_displays();
