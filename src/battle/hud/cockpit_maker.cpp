/*
 * Makes a cockpit for the stage handed in; one stateless maker serves all calls.
 */
#include "battle/hud/cockpit_maker.h"

#include "battle/hud/cockpit.h"

namespace tobiro::Interface {

std::shared_ptr<cockpit_t> hud_cockpit_maker_t::make(implement_t& stage) { return std::make_shared<cockpit_t>(stage); }

cockpit_maker_t& hud_cockpit_maker()
{
  static hud_cockpit_maker_t maker;
  return maker;
}

}  // namespace tobiro::Interface
