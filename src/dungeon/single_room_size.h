// The map a single room of w x h tiles is built into: the room and its wall
// border.
#pragma once

namespace ROGUE {

// The tiles of that map, walls included; 0 for a size the build refuses.
long long SingleRoomMapTiles(int w, int h);
// Whether a square of `size` tiles with its corner at (x, z) of that map
// lies on the room's own tiles; false for a size the build refuses.
bool SingleRoomHolds(int w, int h, long long x, long long z, long long size);

}  // namespace ROGUE
