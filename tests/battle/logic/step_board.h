// Boards for the stepping rules: computer-controlled units beside the
// plain test units, roster keys, and a floor whose one room has doorways.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/board_fixture.h"
#include "battle/unit/npc_unit.h"

namespace range_kit {

class step_npc_t : public battle_kit::test_unit_on_t<tobiro::battle::unit::npc_unit_t> {
 public:
  using test_unit_on_t::test_unit_on_t;
  std::int32_t visibility_step(bool) override { return 0; }
};

class StepBoard : public BoardTest {
 protected:
  std::shared_ptr<step_npc_t> put_npc(tobiro::battle::system_t& system, tobiro::horizontal_t<int> at,
                                      std::uint32_t type_word, int race = battle_kit::race_fighter)
  {
    auto unit = std::make_shared<step_npc_t>(tobiro::battle::unit::make_unit_init(
        &system, serial, seeds, *tobiro::data::find_unitinf(race), at, 4, type_word));
    system.registry.units()[unit->id] = unit;
    return unit;
  }

  // The running battle on another drawn floor, its units gone.
  tobiro::battle::system_t& redraw(tobiro::battle::system_t& system, const std::vector<std::string>& rows)
  {
    system.registry.units().clear();
    system.strata.floor_holder().floor.reset();
    EXPECT_TRUE(tobiro::stratum::build_with(system.strata.floor_holder(), {},
                                            [&](ROGUE::CRogueMap& m) { draw_tiles(m, rows); }));
    return system;
  }

  // Gives the unit a place in the roster.
  static void roster(tobiro::battle::system_t& system, const tobiro::battle::unit_t& unit, std::uint32_t order,
                     bool flag = false)
  {
    system.registry.chain().chain_of_unit[unit.id] = {order, flag};
  }

  // The drawn floor with its rooms known to the floor; room 0 takes the
  // whole first block, whose sides open onto the doorway cells given.
  tobiro::battle::system_t& board_with_doorways(const std::vector<std::string>& rows,
                                                const std::vector<tobiro::horizontal_t<int>>& doorways = {})
  {
    int rooms = 1;
    for (const std::string& row : rows)
      for (const char c : row)
        if (c >= '0' && c <= '9') rooms = std::max(rooms, c - '0' + 1);
    tobiro::battle::system_t& system = board(rows);
    system.strata.floor_holder().floor.reset();
    EXPECT_TRUE(tobiro::stratum::build_with(system.strata.floor_holder(), {}, [&](ROGUE::CRogueMap& m) {
      draw_tiles(m, rows);
      m.BW = m.BH = 1;
      m.blocks.assign(1, ROGUE::RogueBlock{});
      m.blocks[0].kind = ROGUE::kind_room;
      for (std::size_t side = 0; side < doorways.size() && side < 4; ++side) {
        m.blocks[0].sides[side] = 2;
        m.blocks[0].doorways[side] = doorways[side];
      }
      m.rooms.assign(std::size_t(rooms), ROGUE::RogueRoom{});
      m.rooms[0] = {0, 0, 1, 1};
      // Each room's rectangle is the bounding box of its drawn tiles.
      m.tile_rooms.assign(std::size_t(rooms), ROGUE::RogueRoom{});
      for (int room = 0; room < rooms; ++room) {
        int x0 = m.W, y0 = m.H, x1 = -1, y1 = -1;
        for (int y = 0; y < m.H; ++y)
          for (int x = 0; x < m.W; ++x)
            if (rows[std::size_t(y)][std::size_t(x)] == '0' + room) {
              x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        if (x1 >= 0) m.tile_rooms[std::size_t(room)] = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
      }
    }));
    return system;
  }
};

}  // namespace range_kit
