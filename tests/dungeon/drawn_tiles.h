#pragma once
// Small floors drawn as text for the floor tests.
#include <string>
#include <vector>

#include "dungeon/rogue_map.h"

// Tiles from text: '#' wall, a digit d a tile of room d + 1, a blank a corridor.
inline void draw_tiles(ROGUE::CRogueMap& m, const std::vector<std::string>& rows)
{
  m.W = static_cast<int>(rows[0].size());
  m.H = static_cast<int>(rows.size());
  m.tiles.assign(static_cast<std::size_t>(m.W * m.H), ROGUE::RogueTip{});
  for (int y = 0; y < m.H; ++y) {
    for (int x = 0; x < m.W; ++x) {
      const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      ROGUE::RogueTip& t = m.tiles[static_cast<std::size_t>(x + y * m.W)];
      if (c == '#') continue;
      t.open = 1;
      t.source = 0;
      if (c == ' ') {
        t.kind = ROGUE::kind_open;
        t.room = -1;
      } else {
        t.kind = ROGUE::kind_room;
        t.room = c - '0' + 1;
      }
    }
  }
}
