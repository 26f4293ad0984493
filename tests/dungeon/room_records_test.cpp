/*
 * Checks which record an id or a name finds in the room and field tables, using small tables built
 * in memory. Room ids go through rooms_with_ids, which numbers and sorts them, and then to
 * pick_roominf with a random engine that is drawn from when several records share the id. Field
 * records pass through normalize_fieldinf, which reorders and renames them, before find_fieldinf
 * looks names up. The variant test borrows the global xorshift128 state and puts it back. The last
 * test covers the controller codes and backup keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "dungeon/floor_constants.h"
#include "dungeon/room_records.h"
#include "support/data_name_cases.h"

namespace tobiro::stratum {
namespace {

// fixed_w carries each record's position in ids, so after the sort a test can still tell which of
// several equal ids it got.
std::vector<roominf_t> rooms_with_ids(std::initializer_list<std::uint32_t> ids)
{
  std::vector<roominf_t> records;
  int serial = 0;
  for (std::uint32_t id : ids) {
    roominf_t r;
    r.id = id;
    r.fixed_w = serial++;  // tells variants apart
    records.push_back(r);
  }
  sort_roominf(records);
  return records;
}

TEST(RoomRecordsTest, PickByIdWithFallbacks)
{
  struct pick_case {
    std::initializer_list<std::uint32_t> ids;
    std::uint32_t wanted;
    // Signed and wider than an id, so -1 cannot collide with a real one such as 0xFFFFFFF0.
    std::int64_t found_id;  // -1: none
  };
  // A missing id takes the next higher one (12 finds 15), but 999 passes over 2000 and drops back
  // to 5, and 1500 finds neither neighbour. The last row sets a very large id beside 4: compared
  // as signed, it would sort first.
  const pick_case cases[] = {
      {{10, 15}, 12, 15},         {{10, 15}, 10, 10},       {{3, 5, 2000}, 999, 5}, {{1000, 2000}, 1500, -1},
      {{1000, 2000}, 2000, 2000}, {{10, 1000}, 1000, 1000}, {{1000}, 5, -1},        {{}, 5, -1},
      {{0xFFFFFFF0u, 4}, 4, 4},
  };
  for (const pick_case& c : cases) {
    const auto records = rooms_with_ids(c.ids);
    xorshift128_state_t engine{1, 2, 3, 4};
    const roominf_t* r = pick_roominf(records, c.wanted, engine);
    if (c.found_id < 0) {
      EXPECT_EQ(r, nullptr) << c.wanted;
    } else {
      ASSERT_NE(r, nullptr) << c.wanted;
      EXPECT_EQ(r->id, static_cast<std::uint32_t>(c.found_id));
    }
  }
}

TEST(RoomRecordsTest, VariantsDrawOnceSingleRecordDrawsNothing)
{
  const auto three = rooms_with_ids({7, 3, 7, 9, 7});
  xorshift128_state_t engine{11, 22, 33, 44};
  xorshift128_state_t expected_engine = engine;
  // random_int draws from the global engine, so the copy is swapped in for one draw and then
  // swapped out. expected_engine is left holding the state after that draw.
  std::swap(expected_engine, xorshift128_global());
  const int expected_variant = random_int(0, 2);
  std::swap(expected_engine, xorshift128_global());
  const xorshift128_state_t global_before = xorshift128_global();

  const roominf_t* r = pick_roominf(three, 7, engine);
  ASSERT_NE(r, nullptr);
  // Variants keep their file order (serials 0, 2, 4).
  EXPECT_EQ(r->fixed_w, 2 * expected_variant);
  // Equal bytes mean pick_roominf advanced its engine just as random_int(0, 2) did; the next check
  // shows it left the global engine alone.
  EXPECT_EQ(std::memcmp(&engine, &expected_engine, sizeof engine), 0);
  EXPECT_EQ(std::memcmp(&global_before, &xorshift128_global(), sizeof global_before), 0);

  const auto single = rooms_with_ids({3, 7, 9});
  xorshift128_state_t untouched{11, 22, 33, 44};
  ASSERT_NE(pick_roominf(single, 7, untouched), nullptr);
  EXPECT_EQ(untouched.x, 11u);
  EXPECT_EQ(untouched.w, 44u);
}

fieldinf_t field(const char* name, std::uint32_t terrain, double parameter)
{
  fieldinf_t f;
  std::strncpy(f.name, name, sizeof f.name);
  f.terrain = terrain;
  f.parameter = parameter;
  return f;
}

TEST(RoomRecordsTest, FieldLookups)
{
  // The NAN parameter must come back from a lookup as 2.5, the value of the record with the empty
  // name. The record with terrain 0x2DFFFFFF loses its name for ":", which sorts after "" and
  // before letters.
  std::vector<fieldinf_t> records = {field("cave\\cave01", 3, NAN), field("", 0, 2.5),
                                     field("anything", 0x2DFFFFFFu, 1.0), field("Forest\\f", 4, 7.0)};
  normalize_fieldinf(records);
  EXPECT_STREQ(records[0].name, "");
  EXPECT_STREQ(records[1].name, ":");

  struct lookup_case {
    const char* name;
    std::uint32_t terrain;
    double parameter;
  };
  // Case is ignored, and an unknown name yields the empty-named record. The last name only begins
  // with a stored one, so it gets the default too.
  for (const lookup_case& c : {lookup_case{"CAVE\\CAVE01", 3, 2.5},
                               {"cave\\Cave01", 3, 2.5},
                               {"forest\\F", 4, 7.0},
                               {"missing", 0, 2.5},
                               {"", 0, 2.5},
                               {":", 0x2DFFFFFFu, 1.0},
                               {"cave\\cave01xxxxx", 0, 2.5}}) {
    const fieldinf_t f = find_fieldinf(records, c.name);
    // Copies: the record is packed.
    const std::uint32_t terrain = f.terrain;
    const double parameter = f.parameter;
    EXPECT_EQ(terrain, c.terrain) << c.name;
    EXPECT_EQ(parameter, c.parameter) << c.name;
  }
  // With no empty-named record to fall back on, a miss reads terrain 0, not A's 1.
  const std::vector<fieldinf_t> no_default = {field("A", 1, 1.0)};
  const std::uint32_t fallback = find_fieldinf(no_default, "B").terrain;
  const std::uint32_t zero_record = default_fieldinf({}).terrain;
  EXPECT_EQ(fallback, 0u);
  EXPECT_EQ(zero_record, 0u);
}

TEST(RoomRecordsTest, FieldNamesCompareAsDataNames)
{
  const utf8_ansi_code_page utf8;
  for (const data_name_case& c : data_name_cases) {
    const std::string a = utf8_ansi_code_page::narrow(c.a);
    SCOPED_TRACE(a);
    // The default has terrain 0, so 9 can only come from the two spellings matching.
    std::vector<fieldinf_t> records = {field("", 0, 2.5), field(a.c_str(), 9, 1.0)};
    normalize_fieldinf(records);
    const std::uint32_t terrain = find_fieldinf(records, utf8_ansi_code_page::narrow(c.b)).terrain;
    EXPECT_EQ(terrain, c.same ? 9u : 0u);
  }
}

// The last backslash parts folder from name; without one, the whole path serves as both.
TEST(RoomRecordsTest, FieldPathParts)
{
  const field_path_parts bare = split_field_path("cave");
  EXPECT_EQ(bare.folder, "cave");
  EXPECT_EQ(bare.name, "cave");
  const field_path_parts nested = split_field_path("a\\b\\c");
  EXPECT_EQ(nested.folder, "a\\b");
  EXPECT_EQ(nested.name, "c");
  EXPECT_EQ(nested.key, "a\\b\\c");
}

// A bare name is doubled into folder and name, while the empty path stays empty instead of
// becoming a lone backslash.
TEST(RoomRecordsTest, FieldKeys)
{
  for (const auto& [path, key] :
       {std::pair{"cave", "cave\\cave"}, {"cave\\c01", "cave\\c01"}, {"a\\b\\c", "a\\b\\c"}, {"", ""}}) {
    EXPECT_EQ(field_key(path), key);
  }
}

}  // namespace
}  // namespace tobiro::stratum

namespace tobiro::stratum {
namespace {

TEST(FloorConstantsTest, ControllerCodesAndBackupKeys)
{
  const auto& codes = controller_codes();
  // is_sorted accepts equal neighbours, which the doubled 21 and 25 need.
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 21), 2);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 25), 2);
  EXPECT_EQ(codes.front(), 1);
  EXPECT_EQ(codes.back(), 183);
  EXPECT_EQ(std::count_if(codes.begin(), codes.end(), [](int c) { return c >= 112 && c <= 126; }), 15);
  EXPECT_STREQ(backup_keys().thunder_storm.c_str(), "thunder_storm");
  EXPECT_STREQ(backup_keys().seeds.c_str(), "seeds");
}

}  // namespace
}  // namespace tobiro::stratum
