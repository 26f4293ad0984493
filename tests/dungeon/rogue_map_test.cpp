/*
 * Builds floors with CreateRogueMap and CreateSingleRoomMap and checks the finished maps: the same
 * seed gives the same tiles, open tiles can all be walked to, and records that cannot be built end
 * in std::domain_error. A seed of four 32-bit words goes in with a room record, which may be null.
 * Helpers derive seeds, fold a map into one hash and flood-fill its open tiles. Tiles are stored
 * row by row, so (x, y) is at x + y * W.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "dungeon/rogue_map.h"
#include "foundation/outcome_random.h"
#include "dungeon/room_records.h"

namespace ROGUE {
namespace {

using tobiro::stratum::roominf_t;

// Spreads a small counter over the four seed words, with unsigned wraparound. The result is never
// all zero, which the generator cannot work from: the second word is zero only for n = 0x9E3779B9,
// and there the third is not.
std::array<std::uint32_t, 4> seed_of(std::uint32_t n)
{
  return {n * 2654435761u + 1u, n ^ 0x9E3779B9u, n + 0x7F4A7C15u, 0xDEADBEEFu - n};
}

// Folds the size and tiles by xor then multiply, so values and their order both count. Signed
// fields pass through uint32_t, so a source of -1 enters as 0xffffffff without sign extension to
// 64 bits. The room lists are left out and need their own comparison.
std::uint64_t tile_hash(const CRogueMap& m)
{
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
std::pair<int, int> reachable_open_tiles(const CRogueMap& m)
{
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
      // The test is on x and y, not on the index: from the last column, x + 1 would otherwise land
      // on the first tile of the next row.
      if (nx[k] < 0 || ny[k] < 0 || nx[k] >= m.W || ny[k] >= m.H) continue;
      const int n = nx[k] + ny[k] * m.W;
      if (seen[static_cast<std::size_t>(n)] || !m.tiles[static_cast<std::size_t>(n)].open) continue;
      // Marked when pushed, not when popped, so a tile next to several reached ones enters the
      // stack once and is counted once.
      seen[static_cast<std::size_t>(n)] = 1;
      stack.push_back(n);
    }
  }
  return {reached, total};
}

// Every tile was drawn from a block of the grid or is an untouched wall, and
// room tiles carry a room of the map.
void expect_tiles_consistent(const CRogueMap& m)
{
  // The ASSERT macros leave only this helper, so a caller that wants to stop must ask
  // HasFatalFailure itself.
  ASSERT_EQ(m.tiles.size(), static_cast<std::size_t>(m.W) * static_cast<std::size_t>(m.H));
  for (const RogueTip& t : m.tiles) {
    // Copies: the tile record is packed.
    const int source = t.source, kind = t.kind, room = t.room, open = t.open;
    ASSERT_GE(source, -1);
    ASSERT_LT(source, m.BW * m.BH);
    // Room numbers start at 1 and 0 means none, so the highest equals rooms.size(). Tiles of other
    // kinds are held to the source range alone.
    if (kind == kind_room) {
      ASSERT_GE(room, 1);
      ASSERT_LE(room, static_cast<int>(m.rooms.size()));
      ASSERT_EQ(open, 1);
    } else if (kind == kind_solid) {
      ASSERT_EQ(room, 0);
      ASSERT_EQ(open, 0);
    }
  }
}

TEST(RogueMapTest, SameSeedSameFloorAndGoldenCatalogue)
{
  // Regression table: a change here changes every saved floor.
  struct golden {
    std::array<std::uint32_t, 4> seed;
    std::uint64_t hash;
  };
  const golden catalogue[] = {
      {{1, 2, 3, 4}, 0x33ace67987320f58ull},
      {{0x12345678u, 0x9abcdef0u, 0x0fedcba9u, 0x87654321u}, 0x30ec32fa02073955ull},
      {{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}, 0xe8fa8b87b85e95dcull},
      {{0, 0, 0, 1}, 0x3ed6fc3f5fc35ae4ull},
      {{2463534242u, 521288629u, 88675123u, 5783321u}, 0x888c2ce9b565d013ull},
      {{7, 7, 7, 7}, 0x5455882896572523ull},
  };
  for (const golden& g : catalogue) {
    // Building twice tells two failures apart: if a and b differ, something besides the seed
    // steers the build; if they agree but miss the table, the generator's result has changed.
    CRogueMap a, b;
    CreateRogueMap(a, nullptr, g.seed.data());
    CreateRogueMap(b, nullptr, g.seed.data());
    EXPECT_EQ(tile_hash(a), tile_hash(b));
    EXPECT_EQ(a.tile_rooms, b.tile_rooms);
    EXPECT_EQ(tile_hash(a), g.hash) << std::hex << tile_hash(a);
  }
  CRogueMap one, other;
  const std::uint32_t s1[4] = {1, 2, 3, 4};
  const std::uint32_t s2[4] = {1, 2, 3, 5};
  CreateRogueMap(one, nullptr, s1);
  CreateRogueMap(other, nullptr, s2);
  EXPECT_NE(tile_hash(one), tile_hash(other));
}

TEST(RogueMapTest, TheFloorDrawsOnlyFromTheOutcomeGenerator)
{
  const std::uint32_t seed[4] = {1, 2, 3, 4};
  // This must be a copy: xorshift128_global() hands out the live state, and a reference would
  // compare that state with itself.
  const xorshift128_state_t global_before = xorshift128_global();
  CRogueMap first;
  CreateRogueMap(first, nullptr, seed);
  EXPECT_EQ(std::memcmp(&global_before, &xorshift128_global(), sizeof global_before), 0);
  EXPECT_NE(xorshift128_outcome().x, seed[0]);  // the build drew from it
  random_int(0, 99);                            // a presentation draw in between
  CRogueMap second;
  CreateRogueMap(second, nullptr, seed);
  EXPECT_EQ(tile_hash(first), tile_hash(second));
}

TEST(RogueMapTest, EveryOpenTileIsReachableOverManySeeds)
{
  for (std::uint32_t n = 0; n < 1000; ++n) {
    CRogueMap m;
    const auto seed = seed_of(n);
    ASSERT_NO_THROW(CreateRogueMap(m, nullptr, seed.data())) << n;
    ASSERT_EQ(m.rooms.size(), 9u);
    ASSERT_EQ(m.label_regions(), 1);
    expect_tiles_consistent(m);
    if (::testing::Test::HasFatalFailure()) return;
    const auto [reached, total] = reachable_open_tiles(m);
    ASSERT_EQ(reached, total) << "seed " << n;
  }
}

TEST(RogueMapTest, RoomCountDrawnBetweenBoundsInEitherOrder)
{
  roominf_t rec;
  // The bounds are given high first, and the count must still fall between 6 and 10.
  rec.room_count_a = 10;
  rec.room_count_b = 6;
  for (std::uint32_t n = 0; n < 50; ++n) {
    CRogueMap m;
    const auto seed = seed_of(n);
    CreateRogueMap(m, &rec, seed.data());
    EXPECT_GE(m.rooms.size(), 6u);
    EXPECT_LE(m.rooms.size(), 10u);
  }
}

// Records the generator cannot or should not build end in the step's error
// within a bounded number of attempts; odd records that can be built end in
// a sound floor.
TEST(RogueMapTest, OddRecordsEndAndStayInsideTheGrid)
{
  // Each case edits a fresh default record, and builds says whether a sound floor or
  // std::domain_error is expected for every seed tried.
  struct odd_case {
    const char* what;
    void (*edit)(roominf_t&);
    bool builds;
  };
  const odd_case cases[] = {
      {"more rooms than blocks can hold", [](roominf_t& r) { r.room_count_a = r.room_count_b = 26; }, false},
      {"minimum room of three blocks",
       [](roominf_t& r) {
         r.room_w_min = r.room_h_min = 3;
         r.room_w_max = r.room_h_max = 3;
         r.room_count_a = r.room_count_b = 1;
       },
       true},
      {"zero minimum room width", [](roominf_t& r) { r.room_w_min = 0; }, false},
      {"empty block grid", [](roominf_t& r) { r.block_w = 0; }, false},
      {"negative block grid", [](roominf_t& r) { r.block_h = -3; }, false},
      {"huge block grid", [](roominf_t& r) { r.block_w = r.block_h = 100000; }, false},
      {"room minimum wider than any band", [](roominf_t& r) { r.room_tiles_w_min = r.room_tiles_h_min = 500; }, true},
      {"room minimum wider than a narrow band",
       [](roominf_t& r) {
         // Bands may be 7 to 40 tiles wide here, so a room minimum of 30 fits some and not others;
         // the floor must come out sound either way.
         r.block_tiles_w_min = 7;
         r.block_tiles_w_max = 40;
         r.room_tiles_w_min = 30;
       },
       true},
      {"huge bands", [](roominf_t& r) { r.block_tiles_w_min = r.block_tiles_h_min = 100000; }, false},
      {"negative tile sizes",
       [](roominf_t& r) {
         r.block_tiles_w_max = -5;
         r.room_tiles_h_min = -9;
       },
       true},
      {"maximum room below minimum",
       [](roominf_t& r) {
         r.room_w_max = 0;
         r.room_h_max = -1;
       },
       true},
      {"one block",
       [](roominf_t& r) {
         r.block_w = r.block_h = 1;
         r.room_count_a = r.room_count_b = 1;
       },
       true},
      {"no rooms", [](roominf_t& r) { r.room_count_a = r.room_count_b = 0; }, true},
  };
  for (const odd_case& c : cases) {
    roominf_t rec;
    c.edit(rec);
    for (std::uint32_t n = 0; n < 20; ++n) {
      CRogueMap m;
      const auto seed = seed_of(n);
      if (!c.builds) {
        EXPECT_THROW(CreateRogueMap(m, &rec, seed.data()), std::domain_error) << c.what;
        continue;
      }
      ASSERT_NO_THROW(CreateRogueMap(m, &rec, seed.data())) << c.what << " seed " << n;
      expect_tiles_consistent(m);
      const auto [reached, total] = reachable_open_tiles(m);
      EXPECT_EQ(reached, total) << c.what << " seed " << n;
    }
  }
}

// A record that needs more than ten thousand attempts to place its rooms
// on this seed is still built.
TEST(RogueMapTest, ValidRecordTakesTheAttemptsItNeeds)
{
  roominf_t rec;
  // The grid has 7 * 7 = 49 blocks, while twelve rooms of the largest size, 3 by 3, would need
  // 108. A draw with many large rooms therefore cannot fit, and the generator has to try again
  // until at least 12 rooms find a place.
  rec.block_w = rec.block_h = 7;
  rec.room_w_max = rec.room_h_max = 3;
  rec.room_count_a = 12;
  rec.room_count_b = 20;
  const std::uint32_t seed[4] = {2, 2 * 2654435761u, ~2u, 0x9e3779b9u ^ 2};
  CRogueMap m;
  ASSERT_NO_THROW(CreateRogueMap(m, &rec, seed));
  EXPECT_GE(m.rooms.size(), 12u);
  EXPECT_LE(m.rooms.size(), 20u);
  const auto [reached, total] = reachable_open_tiles(m);
  EXPECT_EQ(reached, total);
}

TEST(RogueMapTest, AllZeroSeedFailsInsteadOfLooping)
{
  CRogueMap m;
  const std::uint32_t zero[4] = {0, 0, 0, 0};
  // Written out instead of EXPECT_THROW because the message is checked too. A xorshift state of
  // all zeros yields only zeros, so drawing again cannot help and the build has to give up.
  try {
    CreateRogueMap(m, nullptr, zero);
    FAIL() << "an all-zero seed cannot place rooms";
  } catch (const std::domain_error& e) {
    EXPECT_STREQ(e.what(), "rouge map error.");
  }
}

TEST(RogueMapTest, FillTilesClipsToTheGrid)
{
  CRogueMap m;
  m.W = 4;
  m.H = 3;
  m.tiles.assign(12, RogueTip{});
  RogueTip floor;
  floor.kind = kind_open;
  floor.open = 1;
  // The corners come in reverse order and lie partly outside: x from -2 to 3 is cut to 0 to 3, and
  // y from 1 to 5 is cut to 1 to 2, ends included, so 8 of the 12 tiles open.
  m.FillTiles(3, 5, -2, 1, floor);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(int{m.tiles[static_cast<std::size_t>(x + y * 4)].open}, y >= 1 ? 1 : 0);
}

TEST(RogueMapTest, SingleRoomLayout)
{
  CRogueMap m;
  CreateSingleRoomMap(m, 21, 15);
  ASSERT_EQ(m.W, 25);
  ASSERT_EQ(m.H, 20);
  for (int y = 0; y < m.H; ++y) {
    for (int x = 0; x < m.W; ++x) {
      const RogueTip& t = m.tiles[static_cast<std::size_t>(x + y * m.W)];
      // The room starts 2 tiles from the left and top. With 21 + 4 = 25 columns and 15 + 5 = 20
      // rows, that leaves 2 wall columns on the right and 3 wall rows below.
      const bool inside = x >= 2 && x <= 22 && y >= 2 && y <= 16;
      const int kind = t.kind, room = t.room, source = t.source;
      EXPECT_EQ(kind, inside ? kind_room : kind_solid) << x << "," << y;
      EXPECT_EQ(room, inside ? 1 : 0);
      EXPECT_EQ(source, inside ? 1 : -1);
    }
  }
  // tile_rooms spans the whole map, walls included, while rooms counts in blocks: a single block
  // at (0, 0).
  EXPECT_EQ(m.tile_rooms, (std::vector<RogueRoom>{{0, 0, 25, 20}}));
  EXPECT_EQ(m.rooms, (std::vector<RogueRoom>{{0, 0, 1, 1}}));
  for (const auto& [w, h] : {std::pair{0, 5}, {5, -1}, {5000, 5}}) {
    CRogueMap bad;
    EXPECT_THROW(CreateSingleRoomMap(bad, w, h), std::domain_error);
  }
}

}  // namespace
}  // namespace ROGUE
