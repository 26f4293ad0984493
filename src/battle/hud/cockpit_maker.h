// The maker that gives every new battle stage its cockpit; the game and
// the HUD's tests install it.
#pragma once

#include "battle/stage/cockpit_maker_service.h"

namespace tobiro::Interface {

class hud_cockpit_maker_t final : public cockpit_maker_t {
 public:
  std::shared_ptr<cockpit_t> make(implement_t& stage) override;
};

cockpit_maker_t& hud_cockpit_maker();

}  // namespace tobiro::Interface
