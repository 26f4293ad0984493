/*
 * Builds save blobs in memory, loads them into the global store, reads or changes sections and
 * looks at the members of the next save. Most sections travel as byte strings that each hold a
 * document of their own, while inf and dung2 are plain values in the root object. A section that
 * was merely read is saved with the bytes it was loaded with; a setter, a for_change accessor or
 * mark_changed leads to a new encoding. The store outlives a test, so the fixture resets it before
 * each one.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "fake_running_battle.h"
#include "game_data/game_mode.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/stored_sections.h"
#include "game_data/store/store_tdx.h"
#include "game_data/store/value_tables.h"
#include "game_data/tdx_fixture.h"
#include "tdx_members.h"
#include "tlib/tdx_format.h"

namespace {

using namespace tobiro::data;
using fixture::tv;
using fixture::tv_array;
using fixture::tv_object;
using bytes_t = std::vector<std::uint8_t>;

// A blob whose byte-string members hold the given section documents and
// whose other members are the given values.
bytes_t blob(const std::vector<std::pair<std::string, bytes_t>>& sections, const tv_object& inline_members = {})
{
  tdx_writer_t w = tdx_writer_begin_object();
  for (const auto& [key, value] : inline_members) {
    w.key(key.c_str());
    fixture::put(w, value);
  }
  for (const auto& [key, bytes] : sections) {
    w.key(key.c_str());
    // Written as a byte string, so the section's document is not parsed as part of the root, and
    // bytes that are no document can be planted as well.
    w.binary(bytes.data(), bytes.data() + bytes.size());
  }
  bytes_t out;
  w.finish(out);
  return out;
}

// Hands the result back instead of expecting success, because some tests load input that must be
// refused.
bool load(const bytes_t& b) { return decode_game_data(b.data(), b.data() + b.size()); }

bytes_t save()
{
  bytes_t out;
  EXPECT_TRUE(encode_game_data(out));
  return out;
}

class GameDataStore : public testing::Test {
 protected:
  void SetUp() override { reset_store(); }
};

TEST_F(GameDataStore, ReadOnlySectionsAreWrittenBackByteForByte)
{
  // Widths and tags that the store's own encoders would not choose.
  tdx_writer_t iv = tdx_writer_begin_array();
  tdx_writer_put_sized(iv, tdx_type_int, 3, 7);
  tdx_writer_put_sized(iv, tdx_type_uint, 2, 2);
  bytes_t ivalue;
  iv.finish(ivalue);
  // The ids are stored as 3, 1 but read as the ordered set {1, 3}. Getting 3, 1 back from the save
  // shows that the loaded bytes were used and not the decoded set; the 2.0 in cvalet, read as the
  // integer 2, does the same.
  const bytes_t exist = fixture::document(tv_array{tv(3u), tv(1u)});
  const bytes_t cvalet = fixture::document(tv_array{tv(4), tv(2.0)});
  // Neither rdrp nor status is read in this test, so their bytes need not make sense and must
  // still be saved unchanged.
  const bytes_t opaque = {0x01, 0x02, 0x03};
  ASSERT_TRUE(load(blob({{"ivalue", ivalue},
                         {"exist", exist},
                         {"cvalet", cvalet},
                         {"rdrp", opaque},
                         {"status", opaque},
                         {"battle", opaque}})));

  EXPECT_EQ(integer_section_get(), (std::vector<std::int32_t>{7, 2}));
  EXPECT_EQ(player_section_get(), (id_set_t{1, 3}));
  EXPECT_EQ(int_map_section_get(game_data_store().cvalet), (id_map_t{{4, 2}}));
  EXPECT_EQ(game_data_store().battle, opaque);

  auto saved = tdx_members(save());
  EXPECT_EQ(saved["ivalue"], ivalue);
  EXPECT_EQ(saved["exist"], exist);
  EXPECT_EQ(saved["cvalet"], cvalet);
  EXPECT_EQ(saved["rdrp"], opaque);
  EXPECT_EQ(saved["status"], opaque);
  EXPECT_FALSE(saved.contains("battle")) << "loaded battle bytes are never written back";
  EXPECT_FALSE(saved.contains("dungeon"));

  // Index 3 lies past the end of {7, 2}, so the table grows to {7, 2, 0, 9}, and the gap at index
  // 2 is what appears as a null below.
  set_integer_value(3, 9);
  // Reads the exist section once more, to show that a read does not mark it as changed.
  player_section_get();
  saved = tdx_members(save());
  EXPECT_EQ(saved["ivalue"], fixture::document(tv_array{tv(7), tv(2), tv(), tv(9)}))
      << "a changed section is encoded again, zeros as nulls";
  EXPECT_EQ(saved["exist"], exist);
}

TEST_F(GameDataStore, EveryStoredSectionIsReadAndWrittenUnderItsKey)
{
  std::vector<std::pair<std::string, bytes_t>> sections;
  tv_object inline_members;
  std::set<std::string> keys;
  int dung2_marker = 0;
  for_each_stored_section(game_data_store(), [&](const char* key, auto& section) {
    EXPECT_TRUE(keys.insert(key).second) << key << " is listed twice";
    // The visitor is instantiated for each section type, and not each has to offer key(); the
    // requires test drops the check where it is missing.
    if constexpr (requires { section.key(); }) {
      EXPECT_STREQ(section.key(), key) << "the holder logs under its key";
    }
    // Each section carries its own running number, so a value written under another section's key
    // is noticed. dung2 is not stored as a byte string, so its number goes inline and is checked
    // through the decoded object.
    if (std::string(key) == "dung2") {
      dung2_marker = static_cast<int>(keys.size());
      inline_members.emplace_back(key, tv_array{tv(dung2_marker)});
    } else
      sections.emplace_back(key, fixture::document(tv_array{tv(static_cast<int>(keys.size()))}));
  });
  // A section added to or taken from the store changes this count. With dung2 stored inline, 22
  // byte strings remain.
  EXPECT_EQ(keys.size(), 23u);
  ASSERT_TRUE(load(blob(sections, inline_members)));
  const bytes_t saved = save();
  std::map<std::string, bytes_t> written = tdx_members(saved);
  for (const auto& [key, bytes] : sections) EXPECT_EQ(written[key], bytes) << key;
  EXPECT_EQ(written.size(), sections.size()) << "nothing else is written as a byte string";
  EXPECT_EQ(dung2_object().fresh_use_counter, dung2_marker);
}

TEST_F(GameDataStore, SaveLoadRoundTripOfEverySectionBuiltHere)
{
  set_integer_value(2, -7);
  set_real_value(1, 0.25);
  set_string_entry(0, "abc");
  pc_section_for_change() = {5, 9, 1234};
  game_data_store().avalet.for_change() = {4, 8};
  game_data_store().bexp.for_change() = {{4, 100}};
  // 2^40 does not fit in 32 bits, so a narrowed value would be noticed.
  game_data_store().shortcut.for_change()[1][2] = 1LL << 40;
  result_section_get() = {3, 4, 5, true};
  // The record was assigned through its getter, and this call then has the save encode it.
  game_data_store().result.mark_changed();
  item_list_t& items = item_section_for_change(game_data_store().items);
  items.capacity = 30;
  item_t sword;
  sword.id = 77;
  sword.flags = 0x01 | 0x10 | 0x01000000;
  sword.owner_or_count = 12;
  // The sword uses the level and the owner, the potion the rot and the count, so both readings of
  // each shared field pass through the save. The negative level also tests the sign.
  sword.level_or_rot.level = -2;
  sword.appends[1] = 5;
  item_t potion;
  potion.id = 78;
  potion.owner_or_count = 3;
  potion.level_or_rot.rot = 0.5f;
  items.items = {sword, potion};
  set_game_mode(1, 2, 33, 1);

  // A copy, since the load below replaces the store's contents. The whole table is compared
  // because the reset also puts values at indices 5 and 13.
  const std::vector<std::int32_t> integers = integer_section_get();
  const bytes_t first = save();
  ASSERT_TRUE(load(first));
  EXPECT_EQ(integer_section_get(), integers);
  EXPECT_EQ(get_integer_value(2), -7);
  EXPECT_EQ(real_section_get(), (std::vector<double>{0.0, 0.25}));
  EXPECT_EQ(string_slot(0).view(), u8"abc");
  EXPECT_EQ(pc_section_get().experience, 1234);
  EXPECT_EQ(int_set_section_get(game_data_store().avalet), (id_set_t{4, 8}));
  EXPECT_EQ(shortcut_section_get()[1][2], 1LL << 40);
  const result_record_t r = result_section_get();
  EXPECT_EQ(r.latest_flags, 5u);
  EXPECT_TRUE(r.flag);
  const item_list_t& read = item_section_get(game_data_store().items);
  ASSERT_EQ(read.items.size(), 2u);
  EXPECT_EQ(read.capacity, 30u);
  EXPECT_EQ(read.items[0].flags, sword.flags);
  EXPECT_EQ(read.items[0].owner_or_count, 12);
  EXPECT_EQ(read.items[0].level_or_rot.level, -2);
  EXPECT_EQ(read.items[0].appends[1], 5);
  EXPECT_EQ(read.items[1].owner_or_count, 3);
  EXPECT_EQ(read.items[1].level_or_rot.rot, 0.5f);
  EXPECT_EQ(game_mode().mode_value, 33);
  EXPECT_EQ(game_mode().dungeon_level, 2);
  // Since the load there were reads but no changes, so a second save must repeat the first.
  EXPECT_EQ(save(), first);
}

TEST_F(GameDataStore, SectionReadingRules)
{
  struct row_t {
    const char* name;
    bytes_t blob;
    std::function<void()> check;
  };
  // The blobs are built up front, but each check runs right after its own load. A load resets the
  // store first, so no row sees what an earlier one left.
  const row_t rows[] = {
      {"result of [] reads 0", blob({{"result", fixture::document(tv_array{})}}),
       [] { EXPECT_EQ(result_section_get().latest_result, 0); }},
      {"absent result reads -1", blob({}), [] { EXPECT_EQ(result_section_get().latest_result, -1); }},
      {"result of [6] zeroes the rest", blob({{"result", fixture::document(tv_array{tv(6)})}}),
       [] {
         // A document that is present replaces the whole record, so elements it lacks read 0; when
         // the section is absent, the reset value -1 stays.
         EXPECT_EQ(result_section_get().latest_result, 6);
         EXPECT_EQ(result_section_get().latest_value, 0);
       }},
      {"delivery capacity is always -1",
       blob({{"delivery", fixture::document(tv_array{tv(20u), tv_array{tv(5), tv(0u), tv(2)}})}}),
       [] {
         const item_list_t& l = item_section_get(game_data_store().delivery);
         // The 20 at the head of the document is passed over, and the capacity is -1 seen as
         // unsigned.
         EXPECT_EQ(l.capacity, 0xFFFFFFFFu);
         EXPECT_EQ(l.items.size(), 1u);
       }},
      {"items starting with an array have capacity 0",
       blob({{"items", fixture::document(tv_array{tv_array{tv(5), tv(0u), tv(2)}, tv(9), tv_array{tv(6), tv(0u)}})}}),
       [] {
         const item_list_t& l = item_section_get(game_data_store().items);
         EXPECT_EQ(l.capacity, 0u);
         // With no number in front, the first array is already an item. The stray 9 is skipped,
         // which leaves ids 5 and 6.
         ASSERT_EQ(l.items.size(), 2u);
         EXPECT_EQ(l.items[1].id, 6);
       }},
      {"inf of three elements", blob({}, {{"inf", tv_array{tv(true), tv(5), tv(2)}}}),
       [] {
         EXPECT_EQ(game_mode().dungeon_kind, 0);
         EXPECT_EQ(game_mode().mode_value, 5);
         EXPECT_EQ(game_mode().mode_flag, 0);
       }},
      {"no inf keeps the reset mode", blob({}),
       [] {
         EXPECT_EQ(game_mode().mode_value, 0);
         EXPECT_EQ(game_mode().dungeon_level, 0);
       }},
      {"dung2 pairs of row width 3",
       blob({}, {{"dung2", tv_array{tv(1), tv_array{tv(3u), tv(4), tv(5u), tv(99), tv(0), tv(1u), tv(0), tv(7), tv(8u), tv(0)}}}}),
       [] {
         EXPECT_EQ(dung2_object().fresh_use_counter, 1);
         // The leading 3 is the row width, giving the rows (4, 5, 99), (0, 1, 0) and (7, 8, 0).
         // The first two values of a row form the pair, the third is dropped, and the row that
         // starts with 0 is left out.
         EXPECT_EQ(dung2_object().pairs, (std::vector<std::pair<std::int32_t, std::uint32_t>>{{4, 5}, {7, 8}}));
       }},
      {"dung2 pairs of row width 1 are ignored",
       blob({}, {{"dung2", tv_array{tv(1), tv_array{tv(1u), tv(4), tv(5u)}}}}),
       [] { EXPECT_TRUE(dung2_object().pairs.empty()); }},
      {"section member that is no byte string counts as absent", blob({}, {{"pc", tv_array{tv(9)}}}),
       [] { EXPECT_EQ(pc_section_get().level, 1); }},
  };
  for (const row_t& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(load(r.blob));
    r.check();
  }
}

TEST_F(GameDataStore, MarkingAnUnreadSectionChangedKeepsItsSavedValue)
{
  ASSERT_TRUE(load(blob({{"kill", fixture::document(tv_array{tv(5)})}})));
  // Marked before anything has read the section: the saved 5 must still be decoded, or the next
  // save would write the reset value over it.
  game_data_store().kill.mark_changed();
  EXPECT_EQ(int_set_section_get(game_data_store().kill), (id_set_t{5}));
  EXPECT_EQ(tdx_members(save())["kill"], fixture::document(tv_array{tv(5)}));
}

TEST_F(GameDataStore, IntegerTableZerosAreWrittenAsNulls)
{
  ASSERT_TRUE(load(blob({{"ivalue", fixture::document(tv_array{tv(), tv(7)})}})));
  EXPECT_EQ(integer_section_get(), (std::vector<std::int32_t>{0, 7}));
  // Forces a new encoding; without it the loaded bytes would be written back and would tell
  // nothing about how zeros are encoded.
  game_data_store().ivalue.mark_changed();
  EXPECT_EQ(tdx_members(save())["ivalue"], fixture::document(tv_array{tv(), tv(7)}));
}

TEST_F(GameDataStore, Dung2RoundTripKeepsEveryValueAsWritten)
{
  dung2_t& d = dung2_object();
  d.value_u = 200;
  d.value_s = -3;
  // The values need different widths: 300 is too large for one byte and -40000 too low for a
  // signed 16-bit number. The 4000000000 below is beyond a signed 32-bit one.
  d.queue = {-1, 300, -40000, 5};
  d.per_use_results[4] = {4000000000u, -6};
  d.per_use_flag = true;
  auto r3 = std::make_unique<reserve_t<3>>();
  r3->values[0] = 11;
  r3->values[4] = 6;
  d.reserved.emplace(3, std::move(r3));
  d.reserved.emplace(1, std::make_unique<reserve_t<1>>());
  // The same key is added twice on purpose: both entries must survive, which with key 3 makes
  // three.
  d.reserved.emplace(1, std::make_unique<reserve_t<1>>());
  const bytes_t first = save();
  ASSERT_TRUE(load(first));
  const dung2_t& back = dung2_object();
  EXPECT_EQ(back.value_u, 200u);
  EXPECT_EQ(back.value_s, -3);
  EXPECT_EQ(back.queue, (std::deque<std::int32_t>{-1, 300, -40000, 5}));
  EXPECT_EQ(back.per_use_results.at(4).first, 4000000000u);
  EXPECT_TRUE(back.per_use_flag);
  ASSERT_EQ(back.reserved.size(), 3u);
  EXPECT_EQ(back.reserved.count(1), 2u);
  EXPECT_EQ(back.reserved.find(3)->second->values[4], 6);
  EXPECT_EQ(save(), first);

  // This frees the object that back refers to, so back must not be used from here on. The new
  // record starts with all 32 bits of value_u set, and reading it back must give 4294967295, not
  // 255.
  game_data_store().dung2 = std::make_unique<dung2_t>();
  const bytes_t fresh = save();
  ASSERT_TRUE(load(fresh));
  EXPECT_EQ(dung2_object().value_u, 4294967295u) << "all bits set survives the single-byte form";
}

TEST_F(GameDataStore, BattleStateIsWrittenOnlyWhileABattleWritesIt)
{
  EXPECT_FALSE(tdx_members(save()).contains("battle"));
  // From here to the end of the test this battle is the running one; the check above ran without
  // it.
  fixture::fake_running_battle_t battle;
  battle.state_writer = [](tdx_writer_t& root) {
    root.key("turn");
    tdx_writer_put_int(root, 3);
    return true;
  };
  EXPECT_EQ(tdx_members(save())["battle"], fixture::document(tv_object{{"turn", tv(3)}}));
  // A false answer leaves the member out altogether instead of writing an empty object.
  battle.state_writer = [](tdx_writer_t&) { return false; };
  EXPECT_FALSE(tdx_members(save()).contains("battle"));
}

TEST_F(GameDataStore, UnusableInputResetsAndNeverTrustsLengths)
{
  set_integer_value(1, 5);
  // The root is an array where an object is needed, so the load fails, but the 5 set above is gone
  // all the same.
  const bytes_t not_object = fixture::document(tv_array{tv(1)});
  EXPECT_FALSE(load(not_object));
  EXPECT_EQ(get_integer_value(1), 0) << "the reset happens before the blob is read";
  EXPECT_FALSE(decode_game_data(nullptr, nullptr));

  // A byte-string member whose length runs past the end counts as absent.
  bytes_t good = blob({{"pc", fixture::document(tv_array{tv(4), tv(4), tv(0)})}});
  bytes_t cut(good.begin(), good.end() - 3);
  EXPECT_TRUE(load(cut));
  // The blob said level 4; reading 1 shows that the cut member was dropped whole and the reset
  // value kept, though the load itself succeeded.
  EXPECT_EQ(pc_section_get().level, 1);

  // Saved bytes that are no document leave the reset value.
  EXPECT_TRUE(load(blob({{"kill", bytes_t{0x37, 0xFF}}, {"items", bytes_t{0x0F}}})));
  EXPECT_TRUE(int_set_section_get(game_data_store().kill).empty());
  EXPECT_TRUE(item_section_get(game_data_store().items).items.empty());
}

TEST_F(GameDataStore, ResetStoreSetsTheNewGameValues)
{
  EXPECT_EQ(get_integer_value(13), 1);
  EXPECT_EQ(get_integer_value(5), 2);
  EXPECT_EQ(item_section_get(game_data_store().delivery).capacity, 0xFFFFFFFFu);
  EXPECT_EQ(pc_section_get().level, 1);
  EXPECT_EQ(result_section_get().latest_result, -1);
  // A reset section has no loaded bytes to give back, and reading pc above does not change that.
  EXPECT_FALSE(game_data_store().pc.bytes_current());
}

}  // namespace
