// Where the stage gets its head-up display: the HUD's folder stands above
// the stage, so the stage makes its cockpit through the maker installed
// here. The null maker makes none, and the stage runs without a HUD.
#pragma once

#include <memory>

#include "foundation/service_slot.h"

namespace tobiro::Interface {

class cockpit_t;
class implement_t;

class cockpit_maker_t {
 public:
  virtual ~cockpit_maker_t() = default;
  virtual std::shared_ptr<cockpit_t> make(implement_t& stage) = 0;
};

// No cockpit is made.
class null_cockpit_maker_t : public cockpit_maker_t {
 public:
  std::shared_ptr<cockpit_t> make(implement_t&) override { return nullptr; }
};

service_slot<cockpit_maker_t>& cockpit_maker();

}  // namespace tobiro::Interface
