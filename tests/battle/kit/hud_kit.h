// A battle stage whose implementation made its cockpit through the HUD's
// maker, and a record of the screen effects the cockpit starts and ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/act/effect_flight_parts.h"
#include "battle/hud/actor_keyed_effects.h"
#include "battle/hud/cockpit.h"
#include "battle/hud/cockpit_maker.h"
#include "battle/hud/screen_effects.h"
#include "foundation/service_slot.h"
#include "battle/kit/stage_kit.h"

namespace battle_kit {

// Each darkening is a token the recorder keeps alive until it is ended.
struct screen_effects_recorder_t : tobiro::Interface::screen_effects_t {
  std::shared_ptr<tobiro::Interface::dark_t> make_dark(tobiro::Interface::implement_t&, float level) override;
  void end_dark(tobiro::Interface::dark_t& dark) override;
  std::vector<std::shared_ptr<float>> darks;
  std::vector<std::string> lines;
};

struct hud_maker_installed_t {
  hud_maker_installed_t();
  ~hud_maker_installed_t();

  scoped_install<tobiro::Interface::cockpit_maker_t> maker{tobiro::Interface::cockpit_maker(),
                                                           tobiro::Interface::hud_cockpit_maker()};
  screen_effects_recorder_t effects;
  scoped_install<tobiro::Interface::screen_effects_t> effects_installed{tobiro::Interface::screen_effects(), effects};
  scoped_install<tobiro::battle::act::satellite_shower_t> satellites{tobiro::battle::act::satellite_shower(),
                                                                     tobiro::battle::act::hud_satellite_shower()};
  scoped_install<tobiro::Interface::keyed_effects_t> keyed{tobiro::Interface::keyed_effects(),
                                                           tobiro::Interface::actor_keyed_effects()};
};

class HudFixture : protected hud_maker_installed_t, public StageFixture {
 protected:
  HudFixture();
  tobiro::Interface::cockpit_t& cockpit;
};

}  // namespace battle_kit
