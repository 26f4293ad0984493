// The settings the radar and the haze read: three haze levels (alpha 0,
// one half and full); the radar keeps its default zooms.
#pragma once

#include "battle/kit/hud_kit.h"
#include "game_data/bt_config.h"
#include "game_data/tdx_fixture.h"
#include "game_data/world_fixture.h"

namespace effects_world {

inline void install()
{
  static const bool installed = [] {
    fixture::tv_array config(120, fixture::tv());
    fixture::set_config_checks(config);
    config[53] = fixture::tv(3);
    config[55] = fixture::tv(0.0);
    config[58] = fixture::tv(0.5);
    config[61] = fixture::tv(1.0);
    fixture::write_data_file("btConfig", fixture::document(fixture::tv(config)));
    tobiro::data::bt_config_reset();
    return true;
  }();
  (void)installed;
}

class EffectsFixture : public battle_kit::HudFixture {
 protected:
  static void SetUpTestSuite() { install(); }
  // Frames of 1/30 s for the given time.
  void run_for(double seconds)
  {
    for (int i = 0, n = int(seconds * 30.0 + 0.5); i < n; ++i) frame();
  }
};

}  // namespace effects_world
