// The map chunk: a byte image of a generated map that carries the tiles'
// discovery flags across a save. A saved battle rebuilds the floor from its
// seed and then reads the chunk over it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dungeon/rogue_map.h"

namespace ROGUE {

// Reads a chunk over the map. The chunk must fill its length exactly and
// describe a floor of the map's block and tile sizes and room counts;
// otherwise it is refused with a log line and the map is left as it was.
bool read_map_chunk(const std::uint8_t* data, std::size_t size, CRogueMap& map);

}  // namespace ROGUE
