// The head-up display's titled command menu, opened by a function key in
// a battle. Stays empty: neither its title nor its commands are defined, so
// the key opens nothing.
#pragma once

#include <memory>

#include "foundation/service_slot.h"

namespace tobiro::battle {

class system_t;

class hud_menu_maker_t {
 public:
  virtual ~hud_menu_maker_t() = default;
  // The open menu, kept alive by its maker's core; empty when none was made.
  virtual std::shared_ptr<void> make(system_t& system) = 0;
};

// No menu is made.
class null_hud_menu_maker_t : public hud_menu_maker_t {
 public:
  std::shared_ptr<void> make(system_t&) override { return {}; }
};

service_slot<hud_menu_maker_t>& hud_menu_maker();

}  // namespace tobiro::battle
