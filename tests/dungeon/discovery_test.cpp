/*
 * Checks how a floor remembers the cells a player has discovered and how that memory travels as a
 * chunk of bytes. The floors come from fixed seeds, so two built from the same seed have the same
 * layout and one can read the chunk of the other. Marking, revealing and forgetting change the
 * tile flags and leave the kept chunk stale until backup_chunk writes it again. The tests compare
 * flags and bytes before and after such calls, including calls that must change nothing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dungeon/stratum.h"

namespace tobiro::stratum {
namespace {

using ROGUE::CRogueMap;

// A 60 x 60 floor of 5 x 5 blocks and 9 rooms.
const std::uint32_t seed_a[4] = {111, 22, 33, 44};

// Builds a floor without a room record and moves it out of the holder, so the caller owns it
// alone.
std::unique_ptr<implement_t> generated_floor(const std::uint32_t* seed)
{
  stratum_holder holder;
  EXPECT_TRUE(build_with(holder, {}, [&](CRogueMap& m) { ROGUE::CreateRogueMap(m, nullptr, seed); }));
  return std::move(holder.floor);
}

// Gives a well-formed chunk of a 21 x 15 floor, which must not fit the 60 x 60 floors of the other
// tests.
std::vector<std::uint8_t> single_room_chunk()
{
  stratum_holder holder;
  EXPECT_TRUE(build_with(holder, {}, [](CRogueMap& m) { ROGUE::CreateSingleRoomMap(m, 21, 15); }));
  return holder.floor->backup_chunk();
}

std::vector<std::uint32_t> all_flags(const implement_t& f)
{
  std::vector<std::uint32_t> out;
  for (const ROGUE::RogueTip& t : f.map().tiles) out.push_back(std::uint32_t(t.flags));
  return out;
}

std::uint32_t flags_at(const implement_t& f, int x, int y) { return f.map().tile(x, y).flags; }

// Overwrites four bytes with v, lowest byte first. The caller must keep at + 3 inside the vector.
void put_word(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v)
{
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(MapChunkTest, SizeFollowsTheCountsAndRoundTripsByteForByte)
{
  auto floor = generated_floor(seed_a);
  const CRogueMap& m = floor->map();
  ASSERT_EQ(m.BW * m.BH, 25);
  ASSERT_EQ(m.rooms.size(), 9u);
  ASSERT_EQ(m.W * m.H, 3600);
  // Marks some cells first, so that the round trip has flags to carry that a newly built floor
  // lacks.
  floor->mark_seen({m.W / 2, m.H / 2}, 3);
  const std::vector<std::uint8_t> first = floor->backup_chunk();
  EXPECT_EQ(first.size(), 91824u);

  auto rebuilt = generated_floor(seed_a);
  ASSERT_TRUE(rebuilt->read_chunk(first.data(), first.size()));
  EXPECT_EQ(all_flags(*rebuilt), all_flags(*floor));
  EXPECT_EQ(rebuilt->backup_chunk(), first);
}

TEST(MapChunkTest, BackupWritesAgainOnlyAfterDiscoveryChanged)
{
  auto floor = generated_floor(seed_a);
  const int cx = floor->map().W / 2, cy = floor->map().H / 2;
  floor->mark_seen({cx, cy}, 1);
  const std::vector<std::uint8_t> first = floor->backup_chunk();
  EXPECT_FALSE(floor->chunk_stale());
  // The address is kept, not the bytes: finding the same one after the repeated marking shows that
  // the buffer was reused.
  const std::uint8_t* cached = floor->backup_chunk().data();
  // The same cell and radius set no new flag, so the chunk must not become stale.
  floor->mark_seen({cx, cy}, 1);
  EXPECT_FALSE(floor->chunk_stale());
  EXPECT_EQ(floor->backup_chunk().data(), cached);

  // The unit's cell already known, but the wider square is new.
  floor->mark_seen({cx, cy}, 2);
  EXPECT_TRUE(floor->chunk_stale());
  EXPECT_NE(floor->backup_chunk(), first);

  floor->reveal_all();
  EXPECT_TRUE(floor->chunk_stale());
  // A copy is needed, because the chunk is written again after the map is forgotten.
  const std::vector<std::uint8_t> revealed = floor->backup_chunk();
  floor->forget_map();
  EXPECT_TRUE(floor->chunk_stale());
  EXPECT_NE(floor->backup_chunk(), revealed);
}

TEST(MapChunkTest, ChunksThatDoNotFitAreRefusedAndTheFloorStays)
{
  auto source = generated_floor(seed_a);
  source->reveal_all();
  const std::vector<std::uint8_t> good = source->backup_chunk();
  // Comes to 1672: 25 blocks of 60 bytes, 9 rooms of 16 bytes, and 28 bytes of single words. The
  // block count ends at byte 16, and the floor's width starts 8 bytes before this offset, which is
  // where the two patched copies are changed.
  const std::size_t tiles_at = 4 + 8 + 4 + 25 * 60 + 4 + 9 * 16 + 8;
  std::vector<std::uint8_t> huge_count = good;
  put_word(huge_count, 16 - 4, 0xffffffffu);
  std::vector<std::uint8_t> wider = good;
  put_word(wider, tiles_at - 8, 61);
  std::vector<std::uint8_t> longer = good;
  longer.push_back(0);
  struct refused {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // Each entry breaks the chunk in one way. The cut in the tiles falls at byte 1854, three bytes
  // into the eighth 25-byte tile, so a reader that checks only whole tiles or the header would be
  // caught.
  const std::vector<refused> cases = {
      {"empty", {}},
      {"version only", {good.begin(), good.begin() + 4}},
      {"cut in the blocks", {good.begin(), good.begin() + 100}},
      {"cut in the tiles", {good.begin(), good.begin() + long(tiles_at) + 4 + 25 * 7 + 3}},
      {"one byte short", {good.begin(), good.end() - 1}},
      {"one byte over", longer},
      {"block count past the end", huge_count},
      {"tile width not the floor's", wider},
      {"a single room's chunk", single_room_chunk()},
  };
  for (const refused& c : cases) {
    auto floor = generated_floor(seed_a);
    // Radius 0 marks a single cell. With that flag set, a refused read that wiped the floor or
    // restored part of it would differ from the flags saved here.
    floor->mark_seen({3, 3}, 0);
    const std::vector<std::uint32_t> before = all_flags(*floor);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(floor->read_chunk(c.bytes.data(), c.bytes.size())) << c.name;
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("map chunk: "), std::string::npos) << c.name;
    EXPECT_EQ(all_flags(*floor), before) << c.name;
  }
}

TEST(DiscoveryTest, MarkingSeesTheSquareClippedToTheFloor)
{
  auto floor = generated_floor(seed_a);
  const int w = floor->map().W, h = floor->map().H;
  // Radius 2 spans 5 x 5 cells, but from the corner only columns 0 to 2 and rows 0 to 2 lie on the
  // floor, hence 9 seen cells.
  floor->mark_seen({0, 0}, 2);
  int seen = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) seen += (flags_at(*floor, x, y) & ROGUE::flag_seen) != 0;
  EXPECT_EQ(seen, 9);
  EXPECT_EQ(flags_at(*floor, 0, 0), ROGUE::flag_stood | ROGUE::flag_seen);
  EXPECT_EQ(flags_at(*floor, 2, 2), ROGUE::flag_seen);

  const std::vector<std::uint32_t> before = all_flags(*floor);
  // Writing the chunk clears the stale state left by the first marking, so the check below judges
  // only the calls in between.
  floor->backup_chunk();
  // A centre off the floor marks nothing, although a radius of 3 around (-1, 0) would reach
  // columns 0 to 2.
  floor->mark_seen({-1, 0}, 3);
  floor->mark_seen({w, h - 1}, 3);
  floor->mark_cells_seen({no_cell});
  floor->mark_cells_seen({});
  EXPECT_EQ(all_flags(*floor), before);
  EXPECT_FALSE(floor->chunk_stale());

  // Listed cells are marked singly: (6, 7) touches both cells and still stays unseen. The no_cell
  // entry is skipped without ending the list.
  floor->mark_cells_seen({no_cell, grid_no_at(5, 6), grid_no_at(7, 8)});
  EXPECT_EQ(flags_at(*floor, 5, 6), ROGUE::flag_stood | ROGUE::flag_seen);
  EXPECT_EQ(flags_at(*floor, 7, 8), ROGUE::flag_stood | ROGUE::flag_seen);
  EXPECT_EQ(flags_at(*floor, 6, 7), 0u);
  EXPECT_TRUE(floor->chunk_stale());
}

TEST(DiscoveryTest, EnteringARoomSeesItOnceUntilTheMapIsForgotten)
{
  auto floor = generated_floor(seed_a);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Room numbers here are one higher than those enter_room takes, so 3 names the room entered
  // below as 2.
  ASSERT_TRUE(floor->map().room_tile_bounds(3, x0, y0, x1, y1));
  EXPECT_FALSE(floor->map().room_tile_bounds(99, x0, y0, x1, y1));
  // The refused lookup was given the same variables, so the bounds are fetched again before use.
  ASSERT_TRUE(floor->map().room_tile_bounds(3, x0, y0, x1, y1));
  floor->enter_room(2);
  EXPECT_EQ(floor->current_room(), 2);
  EXPECT_EQ(flags_at(*floor, x0, y0), ROGUE::flag_seen);
  EXPECT_EQ(flags_at(*floor, x1, y1), ROGUE::flag_seen);
  EXPECT_EQ(flags_at(*floor, x1 + 1, y1), 0u);

  floor->forget_map();
  // Forgetting also resets the current room. Entering room 2 again therefore counts as a new entry
  // and marks its tiles once more.
  EXPECT_EQ(floor->current_room(), -1);
  EXPECT_EQ(flags_at(*floor, x0, y0), 0u);
  floor->enter_room(2);
  EXPECT_EQ(flags_at(*floor, x1, y1), ROGUE::flag_seen);

  floor->reveal_all();
  for (std::uint32_t f : all_flags(*floor)) EXPECT_NE(f & ROGUE::flag_revealed, 0u);
}

}  // namespace
}  // namespace tobiro::stratum
