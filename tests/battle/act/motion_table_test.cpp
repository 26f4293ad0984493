/*
 * Builds small motion documents in memory, reads them into a table and checks the records that
 * come out, then does the same with the demo document. A document maps motion and variant numbers,
 * written as text keys, to an array: an optional leading number, a name, then entries that either
 * set the current time or add a part at that time. Parts are filed by anchor and offset, in one
 * map for plain parts and further maps for conditional ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <typeindex>

#include "battle/act/motion_table.h"
#include "battle/act/timed_parts.h"
#include "battle/act/effect_flight_parts.h"
#include "battle/act/staging_parts.h"
#include "game_data/tdx_fixture.h"
#include "game_data/world_fixture.h"
#include "tdx_json.h"

namespace {

namespace act = tobiro::battle::act;
using fixture::tv;
using fixture::tv_array;
using fixture::tv_object;

act::motion_table_t table_of(const tv& root)
{
  // The bytes go away when this function returns, so the records must not point into them.
  const std::vector<std::uint8_t> bytes = fixture::document(root);
  act::motion_table_t table;
  act::read_motion_document(table, bytes.data(), bytes.size());
  return table;
}

// The one record of motion 1, variant 0, holding the elements.
act::motion_t record_of(tv_array elements)
{
  act::motion_table_t table = table_of(tv_object{{"1", tv_object{{"0", tv(std::move(elements))}}}});
  const auto found = table.find(act::motion_key(1, 0));
  // A record that was not read comes back as a default one, so the caller's checks fail instead of
  // a missing entry being used.
  return found == table.end() ? act::motion_t{} : std::move(found->second);
}

// Sums over all anchors and offsets, so it tells how many parts there are but not where; tests
// that care about the place use at().
std::size_t count(const act::part_map_t& map)
{
  std::size_t n = 0;
  for (const auto& [anchor, offsets] : map)
    for (const auto& [offset, parts] : offsets) n += parts.size();
  return n;
}

// The first value of an entry packs the kind of part in its low bits with flags above, as in 3 |
// 0x10000.
tv word(std::uint32_t kind) { return tv(kind); }

TEST(MotionTable, LeadingNumberAndNameSlot)
{
  struct row_t {
    const char* name;
    tv_array elements;
    std::int32_t number;
    const char* motion;
    std::size_t parts;
  };
  // Names are stored in upper case. In the fourth row the first array is taken as the name, so one
  // of its two entries remains as a part.
  const row_t rows[] = {
      {"a real number is truncated", {tv(7.9), tv("atk"), tv_array{word(3), tv("se1")}}, 7, "ATK", 1},
      {"text first leaves the number 0", {tv("swing"), tv_array{word(3)}}, 0, "SWING", 1},
      {"a null name slot is not consumed", {tv(2), tv(), tv_array{word(3)}}, 2, "", 1},
      {"an array in the name slot is the name", {tv(2), tv_array{word(3)}, tv_array{word(3)}}, 2, "", 1},
      {"a number beyond 32 bits is held at the limit", {tv(1e12), tv("m")}, 2147483647, "M", 0},
      {"a leading number that is not a number reads 0", {tv(std::nan("")), tv("m")}, 0, "M", 0},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    const act::motion_t record = record_of(row.elements);
    EXPECT_EQ(record.number, row.number);
    EXPECT_EQ(record.motion, row.motion);
    EXPECT_EQ(count(record.parts), row.parts);
    // None of these documents gives a mode, and -1 marks that.
    EXPECT_EQ(record.mode, -1);
  }
}

TEST(MotionTable, TimeEntriesEndEntryAndPartMaps)
{
  // The current time starts at 0x100, 0.0 and moves with each time entry: to 0x400, 0.5, then
  // 0x100, 0.25, then 0x200, 0.0. The three plain parts are kind 3 at the first, kind 4 at the
  // second and kind 2 at the last. The flagged entries fall at 0x100, 0.25 and go to the
  // conditional maps instead.
  const act::motion_t record = record_of({
      tv("m"), tv_array{word(3)},               // before any time entry: 0x100, 0.0
      tv_array{word(0x400), tv(0.5)},           // time entry
      tv_array{word(4), tv(52)},                // at 0x400, 0.5
      tv_array{word(0x180), tv(0.25)},          // 0x80 with an anchor bit: a time entry
      tv_array{word(3 | 0x10000 | 0x4000000)},  // graded and listed, not plain
      tv_array{word(3 | 0x80000 | 0x100000)},   // moved only
      tv_array{word(0x20000 | 0x80)},           // the end entry
      tv_array{word(0x200), tv(std::nan(""))},  // an offset that is not a number is none
      tv_array{word(2)},                        // damage at 0x200, 0.0
      tv_array{word(99)},                       // a kind that makes no part
      tv(5),                                    // not an entry
      tv_array{},                               // an empty entry
  });
  EXPECT_EQ(count(record.parts), 3u);
  EXPECT_EQ(record.parts.at(0x100).at(0.0).size(), 1u);
  EXPECT_EQ(record.parts.at(0x400).at(0.5).size(), 1u);
  EXPECT_EQ(record.parts.at(0x200).at(0.0).size(), 1u);
  ASSERT_EQ(count(record.parts_if_graded), 1u);
  ASSERT_EQ(count(record.parts_if_listed), 1u);
  // One entry with two conditions makes two objects, so changing the part in one map leaves the
  // other alone.
  EXPECT_NE(record.parts_if_graded.at(0x100).at(0.25).front(), record.parts_if_listed.at(0x100).at(0.25).front())
      << "one part object per map";
  EXPECT_EQ(count(record.parts_if_moved), 1u);
  EXPECT_EQ(count(record.parts_if_still), 0u);
  // The end entry names no anchor and takes the time in force, 0x100 at 0.25. Of its word 0x20080
  // the 0x80 is not kept in the flags.
  EXPECT_EQ(record.end_anchor, 0x100u);
  EXPECT_EQ(record.end_offset, 0.25);
  EXPECT_EQ(record.end_flags, 0x20000u);
  EXPECT_TRUE(record.has_damage);
  EXPECT_FALSE(record.declares);
}

TEST(MotionTable, PartArgumentsTakeTheirDefaultsWhenMissingOrUnreadable)
{
  // The text "x" stands where the step expects a number, and its later arguments are missing. For
  // the sound, "loud" cannot be read as a volume and leaves 1.0.
  const act::motion_t record =
      record_of({tv("m"), tv_array{word(1 | 0x200000), tv(1.5f), tv("x")}, tv_array{word(3), tv("se9"), tv("loud")}});
  // Both parts land in the same list because no time entry precedes them, and they keep the order
  // of the document.
  const auto& parts = record.parts.at(0x100).at(0.0);
  ASSERT_EQ(parts.size(), 2u);
  const auto* step = dynamic_cast<const act::step_t*>(parts[0].get());
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->distance, 1.5f);
  EXPECT_TRUE(std::isnan(step->lateral));
  EXPECT_EQ(step->out_time, 0.1);
  EXPECT_EQ(step->until, 1);
  EXPECT_TRUE(step->user);
  EXPECT_TRUE(record.declares);
  const auto* se = dynamic_cast<const act::se_t*>(parts[1].get());
  ASSERT_NE(se, nullptr);
  EXPECT_EQ(se->sound, u"se9");
  EXPECT_EQ(se->volume, 1.0f);
}

TEST(MotionTable, DuplicateKeysMergeTheirEntries)
{
  // "1" and "01" read as the same motion, and "0" and "00" as the same variant. The later name
  // wins, while the parts of both are kept.
  act::motion_table_t table = table_of(tv_object{{"1", tv_object{{"0", tv_array{tv("a"), tv_array{word(3)}}}}},
                                                 {"01", tv_object{{"00", tv_array{tv("b"), tv_array{word(4)}}}}}});
  const act::motion_t* record = act::find_motion_in(table, 1, 0);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->motion, "B");
  EXPECT_EQ(count(record->parts), 2u);
}

TEST(MotionTable, LookUpFallsBackToVariantZeroOnly)
{
  act::motion_table_t table = table_of(
      tv_object{{"10", tv_object{{"0", tv_array{tv("shared")}}}}, {"11", tv_object{{"7", tv_array{tv("own")}}}}});
  // Motion 10 has just variant 0, which answers for variant 7. The fallback does not work the
  // other way round.
  ASSERT_NE(act::find_motion_in(table, 10, 7), nullptr);
  EXPECT_EQ(act::find_motion_in(table, 10, 7)->motion, "SHARED");
  EXPECT_EQ(act::find_motion_in(table, 11, 0), nullptr) << "variant 0 never finds another variant";
  EXPECT_EQ(act::find_motion_in(table, 11, 7)->motion, "OWN");
}

TEST(MotionTable, MissingOrMalformedDocumentGivesAnEmptyTable)
{
  // One table takes all three bad inputs in turn: random bytes, no data at all, and a well-formed
  // document whose root is an array. Not one of them may add a record.
  act::motion_table_t table;
  const std::uint8_t garbage[] = {0xff, 0x13, 0x00, 0x42};
  act::read_motion_document(table, garbage, sizeof garbage);
  act::read_motion_document(table, nullptr, 0);
  const auto array_root = fixture::document(tv_array{tv(1)});
  act::read_motion_document(table, array_root.data(), array_root.size());
  EXPECT_TRUE(table.empty());

  fixture::remove_data_file("btMotion");
  // The shared table may have been filled by an earlier use; releasing it makes the next call look
  // for the file, which is now gone.
  act::release_motion_table();
  EXPECT_TRUE(act::motion_table().empty());
  EXPECT_EQ(act::find_motion(1, 0), nullptr);
}

TEST(MotionTable, AnchorTimes)
{
  act::timing_record_t timing;
  timing.t0 = 0.2;
  timing.t1 = 0.6;
  timing.t2 = 1.2;
  timing.t6 = 0.9;
  timing.t3 = 1.5;
  struct row_t {
    std::uint32_t anchor;
    double offset;
    double seconds;
  };
  // A single anchor bit adds the offset to its time: 0x400 is t1, so 0.6 + 0.1 = 0.7, and 0x1000
  // is t2, so 1.2 - 0.2 = 1.0. Anchor 0 counts from t3: 1.5 + 0.5 = 2.0. With two bits set, as in
  // 0x500 and 0x600, the result is 0.6 for the offsets tried here.
  const row_t rows[] = {
      {0x100, 0.3, 0.3}, {0x400, 0.1, 0.7}, {0x800, 0.0, 0.9}, {0x1000, -0.2, 1.0},
      {0, 0.5, 2.0},     {0x500, 0.3, 0.6}, {0x500, 0.9, 0.6}, {0x600, 0.6, 0.6},
  };
  for (const row_t& row : rows)
    EXPECT_DOUBLE_EQ(act::anchor_time(timing, row.anchor, row.offset), row.seconds)
        << std::hex << row.anchor << " " << row.offset;
}

TEST(MotionTable, TheDemoDocumentPlaysEveryKindOfTimedPart)
{
  std::ifstream in(std::string(GAME_DATA_SOURCES) + "/btMotion.tdx.json", std::ios::binary);
  const tdx_json_result_t source = tdx_from_json(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(source.ok) << source.error;
  act::motion_table_t table;
  act::read_motion_document(table, source.bytes.data(), source.bytes.size());
  std::set<std::type_index> kinds;
  // All six maps are searched, because a kind may occur in the document just under a condition.
  for (const auto& [key, record] : table)
    for (const act::part_map_t* map : {&record.parts, &record.parts_if_graded, &record.parts_if_listed,
                                       &record.parts_if_unlisted, &record.parts_if_moved, &record.parts_if_still})
      for (const auto& [anchor, offsets] : *map)
        for (const auto& [offset, parts] : offsets)
          for (const auto& part : parts) {
            // typeid applied to a reference gives the type of the object itself, not of the base
            // the pointer is declared with.
            const auto& object = *part;
            kinds.insert(typeid(object));
          }
  // The sets must be equal, so the test fails both when the demo document loses a kind and when it
  // gains one not listed here. Change the document and this list together.
  const std::set<std::type_index> expected{
      typeid(act::step_t),       typeid(act::damage_t),       typeid(act::se_t),      typeid(act::hitmark_t),
      typeid(act::voice_t),      typeid(act::singly_t),       typeid(act::preload_t), typeid(act::effect_t),
      typeid(act::shake_t),      typeid(act::warp_t),         typeid(act::blow_t),    typeid(act::support_t),
      typeid(act::rise_t),       typeid(act::fall_t),         typeid(act::toss_t),    typeid(act::user_move_t),
      typeid(act::alpha_t),      typeid(act::valets_flash_t), typeid(act::recipro_t), typeid(act::scale_t),
      typeid(act::end_regard_t), typeid(act::resume_music_t), typeid(act::dark_t),    typeid(act::passive_anime_t),
      typeid(act::pause_bogey_t)};
  EXPECT_EQ(kinds, expected);
}

}  // namespace
