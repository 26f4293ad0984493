#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "dungeon/rogue_map.h"
#include "dungeon/room_records.h"

namespace ROGUE {
namespace {

using tobiro::stratum::roominf_t;

std::array<std::uint32_t, 4> seed_of(std::uint32_t n) {
  return {n * 2654435761u + 1u, n ^ 0x9E3779B9u, n + 0x7F4A7C15u, 0xDEADBEEFu - n};
}

std::uint64_t tile_hash(const CRogueMap& m) {
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](std::uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  mix(static_cast<std::uint32_t>(m.W));
  mix(static_cast<std::uint32_t>(m.H));
  for (const RogueTip& t : m.tiles) {
    mix(static_cast<std::uint32_t>(t.source));
    mix(static_cast<std::uint32_t>(t.kind));
    mix(static_cast<std::uint32_t>(t.room));
    mix(t.open);
  }
  return h;
}

// Number of open tiles reachable from the first open tile, and all open tiles.
std::pair<int, int> reachable_open_tiles(const CRogueMap& m) {
  std::vector<char> seen(m.tiles.size(), 0);
  int total = 0;
  int start = -1;
  for (int i = 0; i < static_cast<int>(m.tiles.size()); ++i) {
    if (m.tiles[static_cast<std::size_t>(i)].open) {
      ++total;
      if (start < 0) start = i;
    }
  }
  if (start < 0) return {0, 0};
  std::vector<int> stack{start};
  seen[static_cast<std::size_t>(start)] = 1;
  int reached = 0;
  while (!stack.empty()) {
    const int at = stack.back();
    stack.pop_back();
    ++reached;
    const int x = at % m.W;
    const int y = at / m.W;
    const int nx[4] = {x - 1, x + 1, x, x};
    const int ny[4] = {y, y, y - 1, y + 1};
    for (int k = 0; k < 4; ++k) {
      if (nx[k] < 0 || ny[k] < 0 || nx[k] >= m.W || ny[k] >= m.H) continue;
      const int n = nx[k] + ny[k] * m.W;
      if (seen[static_cast<std::size_t>(n)] || !m.tiles[static_cast<std::size_t>(n)].open) continue;
      seen[static_cast<std::size_t>(n)] = 1;
      stack.push_back(n);
    }
  }
  return {reached, total};
}

TEST(RogueMapTest, EveryOpenTileIsReachableOverManySeeds) {
  for (std::uint32_t n = 0; n < 1000; ++n) {
    CRogueMap m;
    const auto seed = seed_of(n);
    ASSERT_NO_THROW(CreateRogueMap(m, nullptr, seed.data())) << n;
    ASSERT_EQ(m.rooms.size(), 9u);
    const auto [reached, total] = reachable_open_tiles(m);
    ASSERT_EQ(reached, total) << "seed " << n;
  }
}

}  // namespace
}  // namespace ROGUE
