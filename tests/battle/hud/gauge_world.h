// The texts and settings the gauges, captions and key texts read: the low
// HP ratio 0.25, the TP mark share 0.3, the DP percent divisor 100, and guide rows 315 to 329
// with one column per device.
#pragma once

#include "battle/kit/hud_kit.h"
#include "game_data/bt_text_fixture.h"
#include "game_data/tdx_fixture.h"
#include "game_data/world_fixture.h"

namespace gauge_world {

inline void install()
{
  static const bool installed = [] {
    fixture::tv_array config(120, fixture::tv());
    fixture::set_config_checks(config);
    config[26] = fixture::tv(0.25f);
    config[42] = fixture::tv(100);
    config[27] = fixture::tv(0.3f);
    fixture::write_data_file("btConfig", fixture::document(fixture::tv(config)));
    using bt_text_fixture::array;
    std::vector<std::pair<int, bt_text_fixture::value>> rows;
    for (int id = 315; id <= 329; ++id) {
      const std::string n = std::to_string(id);
      rows.push_back({id, array{"row" + n, "book" + n, "key" + n, "pad" + n}});
    }
    fixture::write_data_file("btText", bt_text_fixture::document({{"0", bt_text_fixture::numbered(rows)}}));
    return true;
  }();
  (void)installed;
}

// A HUD stage over the gauge world.
class GaugeFixture : public battle_kit::HudFixture {
 protected:
  static void SetUpTestSuite() { install(); }
};

}  // namespace gauge_world
