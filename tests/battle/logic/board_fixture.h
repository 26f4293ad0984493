// A battle on a floor drawn in text, with units placed on it: '#' a wall, a
// digit a tile of that room + 1, a blank an open corridor cell.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/logic/range_fixture.h"
#include "battle/unit/unit_world.h"
#include "dungeon/drawn_tiles.h"
#include "dungeon/stratum.h"

namespace range_kit {

class BoardTest : public battle_kit::UnitFixture {
 protected:
  void TearDown() override
  {
    tobiro::battle::logic::release_bt_range();
    UnitFixture::TearDown();
  }

  static void install(const fixture::tv_object& root)
  {
    tobiro::battle::logic::install_bt_range(fixture::document(root));
  }

  // A running battle on the drawn floor, without units.
  tobiro::battle::system_t& board(const std::vector<std::string>& rows)
  {
    tobiro::battle::system_t& system = open_battle();
    system.registry.units().clear();
    system.registry.lowers().clear();
    system.strata.floor_holder().floor.reset();
    EXPECT_TRUE(tobiro::stratum::build_with(system.strata.floor_holder(), {},
                                            [&](ROGUE::CRogueMap& m) { draw_tiles(m, rows); }));
    return system;
  }

  // A full unit of the record, on the board.
  std::shared_ptr<battle_kit::test_unit_t> put(tobiro::battle::system_t& system, tobiro::horizontal_t<int> at,
                                               std::uint32_t type_word, int race = battle_kit::race_fighter)
  {
    auto unit = make_unit(race, at, &system, type_word);
    system.registry.units()[unit->id] = unit;
    return unit;
  }
};

}  // namespace range_kit
