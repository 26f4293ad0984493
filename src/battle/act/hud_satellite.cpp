/*
 * Hands satellite effects on to the cockpit's panel and drops them while the stage has no cockpit.
 */
#include "battle/act/effect_flight_parts.h"
#include "battle/hud/cockpit.h"
#include "battle/stage/stage_interface.h"

namespace tobiro::battle::act {
namespace {

class hud_satellite_shower_t final : public satellite_shower_t {
 public:
  void show(Interface::interface_t& stage, const satellite_t& s) override
  {
    if (Interface::cockpit_t* cockpit = stage.impl->cockpit_ptr)
      cockpit->satellite(s.race, s.position, s.angle, s.motion, s.face_count, s.duration, s.fade_in, s.fade_out);
  }
};

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
satellite_shower_t& hud_satellite_shower()
{
  static hud_satellite_shower_t shower;
  return shower;
}

}  // namespace tobiro::battle::act
