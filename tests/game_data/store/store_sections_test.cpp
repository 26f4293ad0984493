// Decoding of the roster, inactive valet, streak stream, status and dungeon
// sections: one table of saved forms per section.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/store_hooks.h"
#include "game_data/store/value_tables.h"
#include "game_data/tdx_fixture.h"
#include "tlib/tdx_format.h"

namespace {

using namespace tobiro::data;
using fixture::tv;
using fixture::tv_array;
using fixture::tv_bytes;
using fixture::tv_object;
using bytes_t = std::vector<std::uint8_t>;

// The value a holder of the codec decodes from the saved bytes.
template <class Codec>
typename Codec::value_type decoded(const bytes_t& bytes)
{
  // Goes through the holder instead of calling the codec directly, so the tests cover the route
  // from assigned bytes to value. The result is returned by value because the holder ends with
  // this call.
  lazy_section_t<Codec> holder;
  holder.assign_bytes(bytes.data(), bytes.data() + bytes.size());
  return holder.get();
}

bytes_t doc(const tv& root) { return fixture::document(root); }

template <class Value>
struct row_t {
  const char* name;
  bytes_t bytes;
  std::function<void(Value&)> check;
};

// Codec can't be deduced from the rows, so callers name it, as in run<pc_codec>; that also fixes
// the row type and lets them pass a braced list. Each row gets its own decoded value, so nothing
// carries over from one row to the next.
template <class Codec>
void run(const std::vector<row_t<typename Codec::value_type>>& rows)
{
  for (const auto& r : rows) {
    // Adds the row's name to failures raised inside check. A failed ASSERT there leaves only that
    // check, and the remaining rows still run.
    SCOPED_TRACE(r.name);
    typename Codec::value_type v = decoded<Codec>(r.bytes);
    r.check(v);
  }
}

// Braced values are given in the order level, best, experience: {5, 9, 400} is level 5, best 9.
struct level_t {
  std::int32_t level, best, experience;
};
void expect_levels(const valet_map_t& m, std::int32_t id, level_t want)
{
  // Guards the lookup on the next line. On failure only this helper returns, and the calling check
  // goes on.
  ASSERT_TRUE(m.contains(id)) << id;
  const level_state& s = m.at(id).level_state;
  EXPECT_EQ(s.level, want.level);
  EXPECT_EQ(s.best_level, want.best);
  EXPECT_EQ(s.experience, want.experience);
}

TEST(StoreSections, PlayerLevelAndShortcutDecoding)
{
  const auto pc = [](std::int32_t level, std::int32_t best, std::int32_t experience) {
    return [=](level_state& s) {
      EXPECT_EQ(s.level, level);
      EXPECT_EQ(s.best_level, best);
      EXPECT_EQ(s.experience, experience);
    };
  };
  // The elements are level, best level and experience, with defaults 1, 1 and 0. Each is read
  // separately: true leaves the best level at 1 while "80" after it still gives 80. The best level
  // isn't raised to match, so [7] gives level 7 and best 1.
  run<pc_codec>({
      {"[7]", doc(tv_array{tv(7)}), pc(7, 1, 0)},
      {"[]", doc(tv_array{}), pc(1, 1, 0)},
      {"an object", doc(tv_object{{"0", tv(7)}}), pc(1, 1, 0)},
      {"three elements", doc(tv_array{tv(12), tv(15), tv(3400)}), pc(12, 15, 3400)},
      {"four elements", doc(tv_array{tv(12), tv(15), tv(3400), tv(0)}), pc(12, 15, 3400)},
      {"an unreadable field", doc(tv_array{tv(12), tv(true), tv("80")}), pc(12, 1, 80)},
  });
  // Pads with zeros up to the ten cells of a row. The list must not hold more than ten, as the
  // copy doesn't check.
  const auto row_of = [](std::initializer_list<std::int64_t> cells) {
    std::array<std::int64_t, 10> row{};
    std::copy(cells.begin(), cells.end(), row.begin());
    return row;
  };
  tv_array twelve;
  for (int i = 1; i <= 12; ++i) twelve.push_back(tv(i));
  run<shortcut_codec>({
      {"a single row", doc(tv_array{tv(tv_array{tv(4), tv(5)})}),
       [&](shortcut_block_t& b) {
         EXPECT_EQ(b[0], row_of({4, 5}));
         EXPECT_EQ(b[1], row_of({}));
       }},
      {"three rows, the second a number", doc(tv_array{tv_array{tv(1)}, tv(9), tv_array{tv(3)}}),
       [&](shortcut_block_t& b) {
         // The number in second place leaves row 1 at zero, and the third row isn't moved up to
         // fill it.
         EXPECT_EQ(b[0], row_of({1}));
         EXPECT_EQ(b[1], row_of({}));
       }},
      {"twelve cells keep ten", doc(tv_array{tv(twelve)}),
       [&](shortcut_block_t& b) {
         EXPECT_EQ(b[0], row_of({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
       }},
  });
}

// The roster is saved by column: ids, levels, best levels, experience, then three youkon columns.
// A column that is missing, too short or not an array leaves the defaults for the rows it can't
// supply.
TEST(StoreSections, ValetRosterDecoding)
{
  run<valet_codec>({
      {"an id of 0 uses up no row of the other columns",
       doc(tv_array{tv_array{tv(101), tv(0), tv(102)}, tv_array{tv(5), tv(7)}, tv_array{tv(9), tv(9)},
                    tv_array{tv(400), tv(600)}}),
       [](valet_map_t& m) {
         // Only kept ids count as rows. 102 stands third in the id column but is the second kept
         // id, so it takes the second cell of the other columns: 7, 9 and 600.
         EXPECT_EQ(m.size(), 2u);
         expect_levels(m, 101, {5, 9, 400});
         expect_levels(m, 102, {7, 9, 600});
       }},
      {"only the id column", doc(tv_array{tv(tv_array{tv(101)})}),
       [](valet_map_t& m) {
         expect_levels(m, 101, {1, 1, 0});
         EXPECT_EQ(m.at(101).youkon, (std::array<std::int32_t, 4>{}));
       }},
      {"a level column that is a number", doc(tv_array{tv_array{tv(101), tv(102)}, tv(5), tv_array{tv(3)}}),
       [](valet_map_t& m) {
         // Only the level column is lost. The best column is still read, giving 3 to 101, and ends
         // before 102, which keeps 1.
         expect_levels(m, 101, {1, 3, 0});
         expect_levels(m, 102, {1, 1, 0});
       }},
      {"repeated ids keep one entry, later rows overwrite",
       doc(tv_array{tv_array{tv(101), tv(101)}, tv_array{tv(5), tv(8)}, tv_array{}, tv_array{},
                    tv_array{tv(1), tv(2)}}),
       [](valet_map_t& m) {
         // Both 101s use up a row, so the second one writes level 8 over 5 and youkon 2 over 1.
         EXPECT_EQ(m.size(), 1u);
         expect_levels(m, 101, {8, 1, 0});
         EXPECT_EQ(m.at(101).youkon[1], 2);
       }},
      {"youkon columns and string cells",
       doc(tv_array{tv_array{tv("7")}, tv_array{}, tv_array{}, tv_array{}, tv_array{tv(10)}, tv_array{tv(true)},
                    tv_array{tv(5)}}),
       [](valet_map_t& m) {
         // The columns at positions 4, 5 and 6 fill youkon[1] to youkon[3]. No column feeds
         // youkon[0], which stays 0, and the unreadable true leaves youkon[2] at 0.
         EXPECT_EQ(m.at(7).youkon, (std::array<std::int32_t, 4>{0, 10, 0, 5}));
       }},
      {"an object", doc(tv_object{{"101", tv_array{}}}), [](valet_map_t& m) { EXPECT_TRUE(m.empty()); }},
      {"empty bytes", {}, [](valet_map_t& m) { EXPECT_TRUE(m.empty()); }},
  });
}

TEST(StoreSections, InactiveValetDecoding)
{
  run<build_codec>({
      {"keys read as the C library reads numbers",
       doc(tv_object{{"12abc", tv_array{tv(10), tv(1), tv(40), tv(30), tv(20), tv(300)}},
                     {"abc", tv_array{tv(1)}},
                     {"0", tv_array{tv(2)}},
                     {"13", tv(5)}}),
       [](inactive_valet_map_t& m) {
         // "12abc" reads as 12. "abc" and "0" give no usable key, and 13 is dropped because its
         // value is no array.
         ASSERT_EQ(m.size(), 1u);
         const inactive_valet_record_t& r = m.at(12);
         EXPECT_EQ(r.youriki, 10);
         EXPECT_EQ(r.youriki_rank, 1);
         // Elements 2 to 4 go to youkon[1] to youkon[3], and element 5 is the best value.
         EXPECT_EQ(r.youkon, (std::array<std::int32_t, 4>{0, 40, 30, 20}));
         EXPECT_EQ(r.best, 300);
       }},
      {"a short record and a repeated key",
       doc(tv_object{{"5", tv_array{tv(1), tv(2), tv(3)}}, {"05", tv_array{tv(9)}}}),
       [](inactive_valet_map_t& m) {
         // "5" and "05" are the same number. The roster lets later rows overwrite, but here the
         // first record wins, so youriki is 1 and not 9.
         const inactive_valet_record_t& r = m.at(5);
         EXPECT_EQ(r.youkon, (std::array<std::int32_t, 4>{0, 3, 0, 0}));
         EXPECT_EQ(r.best, 0);
         EXPECT_EQ(r.youriki, 1) << "the first record of a race number stays";
       }},
  });
  // With no records the result is still a complete document holding an empty object.
  EXPECT_EQ(build_codec::encode({}), doc(tv_object{}));
}

TEST(StoreSections, StreakStreamDecoding)
{
  // A stream is saved as three elements in a row: outcome, run length, state. Stopping after three
  // gives a save that holds the first stream only.
  tdx_writer_t w = tdx_writer_begin_array();
  tdx_writer_put_bool(w, true);
  tdx_writer_put_int(w, 4);
  tdx_writer_put_u64(w, 200);
  bytes_t three;
  w.finish(three);
  const streak_streams_t s = decoded<rdrp_codec>(three);
  EXPECT_TRUE(s[0].last_outcome);
  EXPECT_EQ(s[0].run_length, 4);
  EXPECT_EQ(s[0].state.value(), 200u) << "a small state reads back unchanged";
  EXPECT_FALSE(s[1].last_outcome);
  EXPECT_EQ(s[1].run_length, 0);
  // A state of 0 would stay 0 at every step, so a stream that isn't in the save needs a real seed.
  EXPECT_NE(s[1].state.value(), 0u) << "the second stream keeps its fresh seed";

  // A fresh seed's state takes eight payload bytes; saving and loading
  // continues the same sequence.
  streak_streams_t fresh;
  rdrp_codec::reset(fresh);
  // With the top bit and the lowest bit set, a state cut to fewer than eight bytes would not
  // survive.
  fresh[0].state.set(0x8000000000000001ull);
  const bytes_t saved = rdrp_codec::encode(fresh);
  streak_streams_t back = decoded<rdrp_codec>(saved);
  // Calling state() steps the generator and returns the low word. Each side is called once, after
  // encoding, so both take the same step from the saved state.
  EXPECT_EQ(back[0].state(), fresh[0].state());
  EXPECT_EQ(back[1].state(), fresh[1].state());
}

TEST(StoreSections, StatusDecoding)
{
  const bytes_t unit55 = doc(tv_array{tv(55.0)});
  // Element 0 of the root is the header; each later element is a pair of unit id and bytes. Those
  // bytes are a complete document of their own, decoded when get() is called on the unit. Unlike
  // inactive valets, a repeated unit takes the later entry.
  run<status_codec>({
      {"a short header", doc(tv_array{tv(tv_array{tv(100.5), tv(30)})}),
       [](status_t& s) {
         // The two values present are used, and tp, dp and the conditions keep their reset values.
         EXPECT_EQ(s.hp, 100.5);
         EXPECT_EQ(s.mp, 30);
         EXPECT_EQ(s.tp, 2147483647);
         EXPECT_EQ(s.dp, 0.0f);
         EXPECT_TRUE(s.conditions.empty());
       }},
      {"a header that is a number still reads the entries",
       doc(tv_array{tv(12), tv_array{tv(12)}, tv_array{tv(0), tv_bytes{unit55}}, tv(7),
                    tv_array{tv(13), tv_bytes{doc(tv_array{tv("55")})}}}),
       [](status_t& s) {
         EXPECT_EQ(s.hp, full_hp);
         ASSERT_EQ(s.units.size(), 2u) << "entries of unit 0 and numbers are skipped";
         // The entry for 12 has an id but no bytes. The unit still exists, in its reset state.
         const unit_state_t& u12 = s.units.at(12).get();
         EXPECT_EQ(u12.hp, full_hp);
         EXPECT_TRUE(u12.conditions.empty());
         EXPECT_EQ(u12.extra, 0);
         EXPECT_EQ(s.units.at(13).get().hp, 55.0);
       }},
      {"the second entry of a unit replaces the first",
       doc(tv_array{tv_array{}, tv_array{tv(4), tv_bytes{doc(tv_array{tv(1.0)})}}, tv_array{tv(4), tv_bytes{unit55}}}),
       [](status_t& s) { EXPECT_EQ(s.units.at(4).get().hp, 55.0); }},
      {"conditions and extra, further elements ignored",
       doc(tv_array{
           tv_array{tv(1.0), tv(2), tv(3), tv(0.5f), tv_array{tv(9), tv(0), tv(8)}, tv_array{tv(1)},
                    tv_array{tv(2.5), tv(1.0), tv(0.5)}, tv(99)},
           tv_array{tv(5), tv_bytes{doc(tv_array{tv(3.0), tv_array{tv(6)}, tv_array{}, tv_array{}, tv(-4), tv(1)})}}}),
       [](status_t& s) {
         EXPECT_EQ(s.dp, 0.5f);
         // condition_ids gives the ids in ascending order, while the slots keep the saved order, 9
         // and then 8.
         EXPECT_EQ(condition_ids(s.conditions), (std::vector<std::int32_t>{8, 9}));
         ASSERT_EQ(s.conditions.slots.size(), 2u);
         EXPECT_EQ(s.conditions.slots[0].entry.variant, 1);
         // The dropped id 0 still uses up its place: 8 stands at position 2 and takes the turns
         // there, 0.5, not the 1.0 at position 1. The roster columns work the other way round.
         EXPECT_EQ(s.conditions.slots[1].entry.turns, 0.5) << "turns follow their id's position";
         EXPECT_EQ(s.conditions.slots[1].entry.variant, 0) << "a missing variant reads 0";
         const unit_state_t& u = s.units.at(5).get();
         // A unit's document holds hp, the three condition arrays and then extra; the 1 after that
         // is ignored.
         EXPECT_EQ(u.extra, -4);
         EXPECT_EQ(condition_ids(u.conditions), (std::vector<std::int32_t>{6}));
       }},
      {"unit-state bytes that hold no document keep the reset state",
       doc(tv_array{tv_array{}, tv_array{tv(6), tv_bytes{{0x0F, 0xFF}}}}),
       [](status_t& s) { EXPECT_EQ(s.units.at(6).get().hp, full_hp); }},
  });
}

class DungeonSection : public testing::Test {
 protected:
  void SetUp() override
  {
    // Clears the integer entries that seed the streams, so that a dungeon reset inside a test gets
    // the same seeds as the one being decoded.
    reset_store();
    clock_seconds = 0.0;
  }
  struct test_clock : load_clock_t {
    double seconds() override { return clock_seconds; }
  } clock_;
  // Declared after clock_, so the clock exists before it is installed and outlives the
  // installation.
  const scoped_install<load_clock_t> installed_clock_{load_clock(), clock_};
  // Static so that the nested clock can read it without a fixture object. It keeps its value
  // between tests, which is why SetUp puts it back to 0.
  static inline double clock_seconds = 0.0;
};

TEST_F(DungeonSection, Decoding)
{
  dungeon_t fresh;
  dungeon_codec::reset(fresh);
  // Holds for array roots only while the clock is at 0, since loading otherwise advances streams 4
  // and 5.
  const auto same_streams = [&](const dungeon_t& d) {
    for (std::size_t n = 1; n <= dungeon_stream_count; ++n)
      EXPECT_EQ(d.streams[n - 1].state, fresh.streams[n - 1].state) << n;
  };
  tv_array full(53, tv(0u));
  full[14] = tv(false);
  full[25] = tv(-7);
  // Read in threes: (5, 10, 20), then (0, 1, 2) whose key 0 is refused, then a lone 6 whose
  // missing parts both become -1, seen as 0xFFFFFFFF in the unsigned first.
  full[29] = tv_array{tv(5), tv(10), tv(20), tv(0), tv(1), tv(2), tv(6)};
  full[31] = tv("ignored");
  full[43] = tv_array{tv(1), tv(2)};
  full[44] = tv("any marker");
  full[51] = tv(9);
  // A 54th element, one past the positions that are read, must do no harm.
  full.push_back(tv(1234));
  run<dungeon_codec>({
      {"only the head value", doc(tv_array{tv(7)}),
       [&](dungeon_t& d) {
         EXPECT_EQ(d.head_value, 7u);
         EXPECT_EQ(d.value_h, 4);
         EXPECT_TRUE(d.first_flag);
         EXPECT_EQ(d.mark_a, -2147483647 - 1);
         EXPECT_FALSE(d.extra_record);
         EXPECT_TRUE(d.appraisal.get().empty());
         same_streams(d);
       }},
      {"every position", doc(full),
       [&](dungeon_t& d) {
         EXPECT_FALSE(d.first_flag);
         EXPECT_EQ(d.mark_a, -7);
         EXPECT_EQ(d.value_h, 9);
         EXPECT_EQ(d.stream(30).state, 0u);
         ASSERT_EQ(d.pair_map.size(), 2u) << "the triple of key 0 is dropped";
         EXPECT_EQ(d.pair_map.at(5).first, 10u);
         EXPECT_EQ(d.pair_map.at(5).second, 20);
         EXPECT_EQ(d.pair_map.at(6).first, 0xFFFFFFFFu);
         EXPECT_EQ(d.pair_map.at(6).second, -1);
         // The saved array supplies the first two numbers and defaults fill the other six.
         EXPECT_EQ(d.extra_record, (std::array<std::int32_t, 8>{1, 2, -1, 1, 1, 0, 0, 0}));
       }},
      {"extra record null and 5",
       doc(tv_array{tv(0), tv(), tv(), tv(), tv(), tv(), tv(), tv(), tv(), tv(), tv(), tv(), tv(), tv(), tv(),
                    tv(),  tv(), tv(), tv(), tv(), tv(), tv(), tv(), tv(), tv(), tv(), tv(), tv(), tv(), tv(),
                    tv(),  tv(), tv(), tv(), tv(), tv(), tv(), tv(), tv(), tv(), tv(), tv(), tv(), tv(5)}),
       [&](dungeon_t& d) {
         // The 5 is at position 43. An array ending before that position leaves the record unset,
         // as the first row shows.
         EXPECT_EQ(d.extra_record, extra_record_start) << "a non-array element makes the start record";
         EXPECT_TRUE(d.pair_map.empty()) << "a null pair map leaves it empty";
         same_streams(d);
       }},
  });

  // An object leaves everything at the reset values, no stream advanced.
  clock_seconds = 12.34;
  // At 12.34 seconds an array root would move stream 4 by four steps and stream 5 by six, so
  // unchanged streams show that an object root is turned away before that.
  dungeon_t d = decoded<dungeon_codec>(doc(tv_object{{"0", tv(7)}}));
  EXPECT_EQ(d.head_value, 0u);
  same_streams(d);
}

TEST_F(DungeonSection, LoadClockAdvancesStreamsFourAndFive)
{
  dungeon_t fresh;
  dungeon_codec::reset(fresh);
  const struct {
    double seconds;
    std::uint64_t four, five;
  } cases[] = {{12.34, 4, 6}, {12.44, 5, 7}, {0.0, 0, 0}};
  for (const auto& c : cases) {
    clock_seconds = c.seconds;
    // Even an empty array counts as a load and advances the two streams.
    const dungeon_t d = decoded<dungeon_codec>(doc(tv_array{}));
    // stream() counts from 1 and streams[] from 0, so stream(4) is compared with streams[3]. The
    // copies leave fresh unstepped for the next case.
    dungeon_stream_t four = fresh.stream(4), five = fresh.stream(5);
    four.discard(c.four);
    five.discard(c.five);
    EXPECT_EQ(d.streams[3].state, four.state) << c.seconds;
    EXPECT_EQ(d.streams[4].state, five.state) << c.seconds;
    EXPECT_EQ(d.streams[5].state, fresh.streams[5].state);
  }
}

TEST_F(DungeonSection, StreamsAreSeededFromIntegerEntriesEightToEleven)
{
  dungeon_t a;
  dungeon_codec::reset(a);
  EXPECT_EQ(a.stream(1).state, 4294967295u) << "all four words 0";
  for (std::uint32_t i : {8u, 9u, 10u, 11u}) set_integer_value(i, static_cast<std::int32_t>(i * 1000));
  dungeon_t b, c;
  dungeon_codec::reset(b);
  dungeon_codec::reset(c);
  EXPECT_NE(b.stream(1).state, a.stream(1).state);
  // Two resets from the same entries must agree, so seeding uses up nothing that the next reset
  // depends on.
  for (std::size_t n = 0; n < dungeon_stream_count; ++n) EXPECT_EQ(b.streams[n].state, c.streams[n].state);
}

TEST_F(DungeonSection, AppraisalCodes)
{
  // Read as key and code pairs. true becomes -2, the unreadable "x" drops key 103, and key 0 is
  // refused. 300 is 256 + 44 and keeps 44.
  appraisal_map_t m = decoded<appraisal_codec>(doc(
      tv_array{tv(100), tv(true), tv(101), tv(-2), tv(102), tv(3), tv(103), tv("x"), tv(104), tv(300), tv(0), tv(5)}));
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m.at(100).value(), -2);
  EXPECT_EQ(m.at(101).value(), -2);
  EXPECT_EQ(m.at(102).value(), 3);
  EXPECT_EQ(m.at(104).value(), 44) << "300 keeps its low eight bits";
  // Writing uses the numeric form only, so the true saved for 100 goes out as -2.
  EXPECT_EQ(appraisal_codec::encode(m),
            doc(tv_array{tv(100), tv(-2), tv(101), tv(-2), tv(102), tv(3), tv(104), tv(44)}));
}

TEST_F(DungeonSection, RoundTripWritesWhatItReads)
{
  dungeon_t& d = dungeon_section_for_change();
  // These are also the values a cut-off triple reads as, so the next entry uses 200 and -300 to
  // show that real values come through.
  d.pair_map[3] = {0xFFFFFFFFu, -1};
  d.pair_map[4] = {200, -300};
  d.extra_record = extra_record_start;
  d.real_value = 2.5;
  d.floor_flags = 0x01000100u;
  d.appraisal.for_change()[7] = {5, 1};
  // A copy, because d refers to the store's own section, which the decode below replaces.
  const dungeon_t before = d;
  bytes_t blob;
  encode_game_data(blob);
  ASSERT_TRUE(decode_game_data(blob.data(), blob.data() + blob.size()));
  const dungeon_t& back = dungeon_section_get();
  EXPECT_EQ(back.pair_map.at(3).first, 0xFFFFFFFFu) << "-1 comes back as written";
  EXPECT_EQ(back.pair_map.at(4).first, 200u);
  EXPECT_EQ(back.pair_map.at(4).second, -300);
  EXPECT_EQ(back.extra_record, extra_record_start);
  EXPECT_EQ(back.real_value, 2.5);
  EXPECT_EQ(back.floor_flags, 0x01000100u);
  EXPECT_EQ(dungeon_section_for_change().appraisal.get().at(7).value(), -5);
  // Relies on the clock being at 0; any other load time could move streams 4 and 5.
  for (std::size_t n = 0; n < dungeon_stream_count; ++n) EXPECT_EQ(back.streams[n].state, before.streams[n].state);
}

}  // namespace
