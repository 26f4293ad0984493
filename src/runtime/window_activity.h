#pragma once
// Whether the main window is the active window, as the cores' input
// records see it. The game installs the window system's answer; without
// one no window is active.
#include "foundation/service_slot.h"

namespace tobiro::core {

class window_activity_t {
 public:
  virtual ~window_activity_t() = default;
  virtual bool main_window_active() = 0;
};

class null_window_activity_t : public window_activity_t {
 public:
  bool main_window_active() override { return false; }
};
service_slot<window_activity_t>& window_activity();

// The main window against the window system's active window.
window_activity_t& system_window_activity();

}  // namespace tobiro::core
