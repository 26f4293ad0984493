// The map a single room of w x h tiles is built into: the room and its wall
// border.
#pragma once

namespace ROGUE {

// The tiles of that map, walls included; 0 for a size the build refuses.
long long SingleRoomMapTiles(int w, int h);

}  // namespace ROGUE
