// Requests for the automatic save from menus that sit below the battle.
// Until the battle installs its saver at start-up, a request only marks a
// save as pending and the floor-labelled save does nothing.
#pragma once

#include "foundation/service_slot.h"

namespace tobiro::battle {

class autosave_requests_t {
 public:
  virtual ~autosave_requests_t() = default;
  // now false only marks the save pending; a save that runs clears the
  // mark, and with finish the scenario completes its automatic save.
  virtual void request(bool now, bool finish) = 0;
  // The save labelled with the current floor's name, made on the way out
  // of a running battle.
  virtual void save_with_floor_label() = 0;
};

// Outside a battle a request only marks the save pending; there is no floor
// to label a save with.
class null_autosave_requests_t : public autosave_requests_t {
 public:
  void request(bool now, bool finish) override;
  void save_with_floor_label() override {}
};

service_slot<autosave_requests_t>& autosave_requests();

}  // namespace tobiro::battle
