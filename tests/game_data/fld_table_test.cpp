/*
 * Checks how table files are loaded, sorted and searched, and what a table holds when its file is
 * absent or damaged. The cases write a file through the fixture, build a table on its name and
 * then ask for count() or records(), which does the load; construction alone leaves needs_load
 * set. The outcome, even an empty table, is kept until fld_unload() makes the next use read the
 * file again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game_data/static_tables.h"
#include "tlib/log_capture.h"
#include "world_fixture.h"

using namespace tobiro;
using namespace tobiro::data;
using info::skillinf_t;
using info::unitinf_t;

// The tables here are instances of the game's table types under names that
// only this file writes, so each case controls its own files.

TEST(StaticTable, SortsStablyByIdAndRecordsFilePositions)
{
  fixture::write_table("tUnitOrder", "unit", R"([{"id": 5}, {"id": 3}, {"id": -7}, {"id": 40}])");
  unit_table_t units(u"tUnitOrder");
  EXPECT_TRUE(units.needs_load);
  const auto r = units.records();
  ASSERT_EQ(r.size(), 4u);
  // Each pair is an id and its zero-based place in the file. Id -7 was third in the file, so it
  // sorts first, as a signed number, but keeps order 2.
  const std::pair<std::int32_t, std::int32_t> expect[] = {{-7, 2}, {3, 1}, {5, 0}, {40, 3}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(r[i].id, expect[i].first);
    EXPECT_EQ(r[i].order, expect[i].second);
  }
  EXPECT_EQ(find_by_key(units.records(), 5), &r[2]);
  EXPECT_EQ(find_by_key(units.records(), 4), nullptr);
}

TEST(StaticTable, EqualIdsKeepFileOrder)
{
  fixture::write_table("tSkillOrder", "skill",
                       R"([{"skill_id": 7, "effect_kind": 1}, {"skill_id": 2, "effect_kind": 9},
                           {"skill_id": 7, "effect_kind": 2}, {"skill_id": 7, "effect_kind": 3},
                           {"skill_id": 1, "effect_kind": 8}])");
  skill_table_t skills(u"tSkillOrder");
  const auto same = equal_range_by_key(skills.records(), 7);
  ASSERT_EQ(same.size(), 3u);
  // Id 7 stands at places 0, 2 and 3 of the file. An unstable sort could return these three in
  // another order, and effect_kind would show it.
  const std::pair<std::int32_t, std::int32_t> expect[] = {{1, 0}, {2, 2}, {3, 3}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(same[i].effect_kind, expect[i].first);
    EXPECT_EQ(same[i].order, expect[i].second);
  }
  EXPECT_TRUE(equal_range_by_key(skills.records(), 4).empty());
}

TEST(StaticTable, FileOrderTablesAreNotSorted)
{
  fixture::write_table("tLevelOrder", "level", R"([{"experience": 300}, {"experience": 0}, {"experience": 100}])");
  fixture::write_table("tExpansionOrder", "expansion", R"([{"amount": 40}, {"amount": 10}, {"amount": 20}])");
  file_order_table_t<info::levelinf_t> levels(u"tLevelOrder");
  file_order_table_t<info::expansioninf_t> expansions(u"tExpansionOrder");
  ASSERT_EQ(levels.count(), 3u);
  EXPECT_EQ(levels.records()[0].experience, 300);
  EXPECT_EQ(levels.records()[2].experience, 100);
  ASSERT_EQ(expansions.count(), 3u);
  EXPECT_EQ(expansions.records()[0].amount, 40);
  EXPECT_EQ(expansions.records()[1].amount, 10);
}

TEST(StaticTable, MissingFileIsEmptyAndNotRetriedUntilUnloaded)
{
  fixture::remove_data_file("tMissing");
  sorted_table_t<unitinf_t> table(u"tMissing");
  EXPECT_EQ(table.count(), 0u);
  EXPECT_EQ(find_by_key(table.records(), 1), nullptr);
  fixture::write_table("tMissing", "unit", R"([{"id": 1}])");
  EXPECT_EQ(table.count(), 0u);  // the empty table stays until an unload
  fld_unload(table);
  EXPECT_TRUE(table.needs_load);
  EXPECT_EQ(table.count(), 1u);
  fixture::remove_data_file("tMissing");
  fld_unload(table);
  EXPECT_EQ(table.count(), 0u);  // a failed reload leaves it empty
}

TEST(StaticTable, MalformedFilesGiveEmptyOrShortenedTables)
{
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::size_t count;
    const char* log;
  };
  std::vector<std::uint8_t> promise_more = fixture::table_bytes("level", R"([{"experience": 1}, {"experience": 2}])");
  // Byte 12 is the low byte of the header's record count. The table keeps the two records really
  // present and logs a warning.
  promise_more[12] = 5;  // the header claims five records
  std::vector<std::uint8_t> trailing = fixture::table_bytes("level", R"([{"experience": 1}])");
  trailing.insert(trailing.end(), {1, 2, 3});  // not a whole record
  // Byte 4 holds the low byte of the file's length. It is brought up to date so that the case
  // tests the three leftover bytes and not a wrong length.
  trailing[4] = static_cast<std::uint8_t>(trailing.size());
  // Three 4-byte records fill 12 bytes, exactly one level record, so the data length alone would
  // not give the mismatch away; the recorded element size does.
  std::vector<std::uint8_t> wrong_size =
      fixture::table_bytes("expansion", R"([{"amount": 1}, {"amount": 2}, {"amount": 3}])");
  const Case cases[] = {
      {"tBadShort", {'F', 'L', 'D'}, 0, "tlib\\tdxFLD(129): error: unknown file format. tBadShort"},
      {"tBadMagic", {'X', 'L', 'D', '1', 8, 0, 0, 0}, 0, "tlib\\tdxFLD(175): error: unknown file version. tBadMagic"},
      {"tBadRecord", wrong_size, 0,
       "tlib\\tdxFLD(162): error: element size. request size:12 recorded size:4 tBadRecord"},
      {"tPromise", promise_more, 2,
       "tlib\\tdxFLD(167): warning: element count. read count:2 recorded count:5 tPromise"},
      {"tTrailing", trailing, 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::write_data_file(c.name, c.bytes);
    // The capture has to be in place before count(), because that call loads the file and writes
    // the message.
    log_capture log;
    const std::u16string name(c.name, c.name + std::strlen(c.name));
    file_order_table_t<info::levelinf_t> table(name.c_str());
    EXPECT_EQ(table.count(), c.count);
    const std::string text = log.take();
    // A null log leaves the captured text unchecked.
    if (c.log) {
      EXPECT_NE(text.find(c.log), std::string::npos) << text;
    }
  }
}

namespace {
// Declared ahead of its body because the table type names it, while the body calls nested_table(),
// which needs the table type.
struct nested_op;
using nested_table_t = fld_t<unitinf_t, info::fld_less<unitinf_t>, nested_op>;
nested_table_t& nested_table()
{
  // The load runs in count(), after this static is fully built. Entering the function again while
  // the static was still being constructed would be undefined behaviour.
  static nested_table_t table(u"tNested");
  return table;
}
int nested_loads = 0;
// Starts at a value the table cannot report here, so a 0 afterwards proves that the functor ran
// and saw an empty table.
std::size_t seen_inside = 99;
struct nested_op {
  void operator()(unitinf_t*, unitinf_t*) const
  {
    ++nested_loads;
    seen_inside = nested_table().count();  // a use of the table from its own load
  }
};
}  // namespace

TEST(StaticTable, NestedUseDuringItsOwnLoadNeitherBlocksNorReloads)
{
  fixture::write_table("tNested", "unit", R"([{"id": 2}, {"id": 1}])");
  EXPECT_EQ(nested_table().count(), 2u);
  EXPECT_EQ(nested_loads, 1);
  EXPECT_EQ(seen_inside, 0u);
  EXPECT_EQ(nested_table().count(), 2u);
  EXPECT_EQ(nested_loads, 1);
}
