// The room and field tables read from the data folder, and the floor build
// that picks from them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dungeon/floor_random.h"
#include "dungeon/room_tables.h"
#include "dungeon/stratum.h"
#include "game_data/bt_config.h"
#include "foundation/file_layer.h"
#include "platform/module.h"

namespace tobiro::stratum {
namespace {

// Writes a table as a 16-byte header (tag, total size, record size, record count) followed by the
// raw records, so the file holds the in-memory layout of Record. ASSERT_TRUE needs a void function
// and returns from this helper only; the caller carries on.
template <class Record>
void write_table(const char16_t* name, const std::vector<Record>& records)
{
  std::vector<std::uint8_t> bytes(16 + records.size() * sizeof(Record));
  const std::uint32_t header[4] = {0x31444C46u, static_cast<std::uint32_t>(bytes.size()),
                                   static_cast<std::uint32_t>(sizeof(Record)),
                                   static_cast<std::uint32_t>(records.size())};
  std::memcpy(bytes.data(), header, sizeof header);
  // An empty vector may hand out a null pointer, which memcpy must not get even for zero bytes.
  if (!records.empty()) std::memcpy(bytes.data() + 16, records.data(), records.size() * sizeof(Record));
  const std::u16string path = program_folder() + u"data/" + name + u".dat";
  ASSERT_TRUE(SaveFile(path.c_str(), bytes.data(), bytes.size(), false));
}

roominf_t room(std::uint32_t id, int fixed_w, int fixed_h, int rooms)
{
  roominf_t r;
  r.id = id;
  r.fixed_w = fixed_w;
  r.fixed_h = fixed_h;
  r.room_count_a = r.room_count_b = rooms;
  return r;
}

fieldinf_t field(const char* name, std::uint32_t terrain)
{
  fieldinf_t f;
  std::strncpy(f.name, name, sizeof f.name);
  f.terrain = terrain;
  return f;
}

// Left unsorted, with three variants of id 7 whose sizes differ, so a wrong order or a wrong
// variant shows up in the result.
std::vector<roominf_t> room_records()
{
  return {room(10, 30, 12, 8), room(7, 11, 11, 5), room(7, 12, 12, 6), room(7, 13, 13, 7)};
}

class RoomTablesTest : public ::testing::Test {
 protected:
  // The unload comes after both writes: tables cached by an earlier suite are dropped, and the
  // next lookup reads these files.
  static void SetUpTestSuite()
  {
    write_table(u"btRoom", room_records());
    write_table(u"btField", std::vector<fieldinf_t>{field("cave\\cave01", 4), field("", 9)});
    unload_floor_tables();
  }
  static constexpr std::uint32_t seed[4] = {0xA5A5A5A5u, 17, 0x1234u, 99};
};

std::vector<ROGUE::RogueTip> tiles_of(const stratum_holder& h) { return h.floor->map().tiles; }

// The sizes are compared first because memcmp reads as many bytes from b as a holds.
bool same_tiles(const std::vector<ROGUE::RogueTip>& a, const std::vector<ROGUE::RogueTip>& b)
{
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(ROGUE::RogueTip)) == 0;
}

// Each floor is built twice from one seed, once through the files and once straight from the
// records, and must agree tile for tile. Id 10 has one record, 7 needs a draw among three, 3 has
// to settle for a neighbour and 5000 finds nothing.
TEST_F(RoomTablesTest, GeneratedFloorsUseTheTableRecords)
{
  std::vector<roominf_t> records = room_records();
  // CreateRogueMap gets the records directly here, so they must be put in lookup order by hand.
  sort_roominf(records);
  for (std::uint32_t id : {10u, 7u, 3u, 5000u}) {
    stratum_holder built;
    // Starts at -1 so that the expected zeros prove build_stratum wrote the size, even for a
    // generated floor.
    horizontal_t<int> fixed{-1, -1};
    ASSERT_TRUE(build_stratum(built, seed, {}, build_mode::generated, id, &fixed)) << id;
    EXPECT_EQ(fixed, (horizontal_t<int>{0, 0}));
    stratum_holder expected;
    ASSERT_TRUE(build_with(expected, {}, [&](ROGUE::CRogueMap& m) {
      ROGUE::CreateRogueMap(m, std::span<const roominf_t>(records), id, seed);
    }));
    EXPECT_TRUE(same_tiles(tiles_of(built), tiles_of(expected))) << id;
  }
  stratum_holder default_floor;
  // The records ask for 5 to 8 rooms, so 9 shows that none of them was used. The size pointer may
  // be null.
  ASSERT_TRUE(build_stratum(default_floor, seed, {}, build_mode::generated, 5000, nullptr));
  EXPECT_EQ(default_floor.floor->room_count(), 9u);
}

// A battle configuration of its own for the random room's bounds, whatever
// table an archive mounted by an earlier test would supply.
class scoped_room_bounds {
 public:
  // The view being replaced is saved before the body runs. 91 values make index 90, the last
  // bound, readable; the view points into values_, so this object must outlive every build that
  // reads the bounds.
  scoped_room_bounds(int min_w, int min_h, int max_w, int max_h) : values_(91), saved_(data::detail::config_view)
  {
    values_[87] = data::config_value_t::make_signed(min_w);
    values_[88] = data::config_value_t::make_signed(min_h);
    values_[89] = data::config_value_t::make_signed(max_w);
    values_[90] = data::config_value_t::make_signed(max_h);
    data::detail::config_view = {values_.data(), static_cast<std::uint32_t>(values_.size()), true};
  }
  // Runs before values_ is destroyed, so the global view never points at freed memory.
  ~scoped_room_bounds() { data::detail::config_view = saved_; }
  // A copy would put the saved view back a second time, while the global view still pointed into
  // the first object's vector.
  scoped_room_bounds(const scoped_room_bounds&) = delete;
  scoped_room_bounds& operator=(const scoped_room_bounds&) = delete;

 private:
  std::vector<data::config_value_t> values_;
  data::detail::config_view_t saved_;
};

TEST_F(RoomTablesTest, SingleRoomSizes)
{
  const scoped_room_bounds bounds(11, 7, 16, 9);
  xorshift128_state_t engine{seed[0], seed[1], seed[2], seed[3]};
  // Height is drawn before width; the other order would give both different numbers from the same
  // seed. Id 10 has a single record, so picking it uses up no draw.
  const int h = random_between(engine, 7, 9);
  const int w = random_between(engine, 11, 16);
  struct size_case {
    build_mode mode;
    std::uint32_t id;
    horizontal_t<int> size;
  };
  // Without a record both sized modes fall back to 21 x 15, and mode 3 gives that size even though
  // id 10 exists.
  for (const size_case& c : {size_case{build_mode::fixed_size, 10, {30, 12}},
                             {build_mode::fixed_size, 5000, {21, 15}},
                             {build_mode::random_fixed_size, 10, {w, h}},
                             {build_mode::random_fixed_size, 5000, {21, 15}},
                             {build_mode{3}, 10, {21, 15}}}) {
    stratum_holder holder;
    horizontal_t<int> size{};
    ASSERT_TRUE(build_stratum(holder, seed, {}, c.mode, c.id, &size));
    EXPECT_EQ(size, c.size) << static_cast<int>(c.mode) << "/" << c.id;
    // The floor is larger than the room by 4 columns and 5 rows: 30 x 12 gives 34 x 17.
    EXPECT_EQ(holder.floor->width(), static_cast<std::uint32_t>(c.size.x + 4));
    EXPECT_EQ(holder.floor->height(), static_cast<std::uint32_t>(c.size.y + 5));
    EXPECT_TRUE(holder.floor->corridors().empty());
  }
}

TEST_F(RoomTablesTest, FieldTableLookupsAndDefault)
{
  // Differs from the stored name in case only; the next lookup misses and gets the empty-named
  // record's 9.
  const fieldinf_t cave = find_fieldinf("Cave\\Cave01");
  const fieldinf_t other = find_fieldinf("nowhere");
  const std::uint32_t cave_terrain = cave.terrain, other_terrain = other.terrain,
                      default_terrain = default_fieldinf().terrain;
  EXPECT_EQ(cave_terrain, 4u);
  EXPECT_EQ(other_terrain, 9u);
  EXPECT_EQ(default_terrain, 9u);
  // Unloading reads the files again on the next use.
  unload_floor_tables();
  const std::uint32_t reloaded = default_fieldinf().terrain;
  EXPECT_EQ(reloaded, 9u);
}

}  // namespace
}  // namespace tobiro::stratum
