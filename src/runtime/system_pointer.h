#pragma once
// The one place that reads the system pointer. The game installs the
// reader of the main window's pointer; without one the pointer stands still
// at the top left corner.
#include "foundation/service_slot.h"

namespace tobiro::input_info {

struct client_point_t {
  int x = 0;
  int y = 0;
};

class system_pointer_t {
 public:
  virtual ~system_pointer_t() = default;
  // The pointer in main-window client pixels.
  virtual client_point_t position() = 0;
};

class null_system_pointer_t : public system_pointer_t {
 public:
  client_point_t position() override { return {}; }
};
service_slot<system_pointer_t>& system_pointer();

// The pointer over the main window, in back-buffer pixels.
system_pointer_t& window_system_pointer();

}  // namespace tobiro::input_info
