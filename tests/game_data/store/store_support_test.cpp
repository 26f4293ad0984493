/*
 * Exercises the small helpers around the store: random number steps, reserve entries, item
 * selection, a unit type test and records built from the game tables. Most expectations are fixed
 * numbers, so a change in the arithmetic shows at once. The selection test works on the shared
 * store and resets it first, and the last test installs the battle world before it asks for table
 * data.
 */
#include <gtest/gtest.h>

#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/item_selection.h"
#include "game_data/store/reserve_entry.h"
#include "game_data/store/store_helpers.h"
#include "game_data/store/xorshift.h"
#include "game_data/battle_world.h"
#include "game_data/tdx_fixture.h"

namespace {

using namespace tobiro::data;
using tobiro::Xorshift::xorshift_t;

TEST(StoreSupport, XorshiftSteps)
{
  xorshift_t<32> a{1};
  a.step();
  // From 1, shifting left by 13 gives 0x2001, right by 17 changes nothing, and left by 5 gives
  // 0x42021.
  EXPECT_EQ(a.state, 0x42021u);
  xorshift_t<64> b;
  b.set(1);
  // The 64-bit shifts are 13 left, 7 right and 17 left: 0x2001, 0x2041, 0x40822041.
  EXPECT_EQ(b(), 0x40822041u) << "the low word after the step";
  b.set(1);
  b.discard(0);
  EXPECT_EQ(b.value(), 1u);

  // Shifts and xors of 0 give 0, so an unseeded generator stays stuck however often it steps.
  xorshift_t<32> zero32;
  zero32.discard(1000);
  xorshift_t<64> zero64;
  zero64.discard(1000);
  EXPECT_EQ(zero32.state, 0u);
  EXPECT_EQ(zero64.value(), 0u);
  EXPECT_EQ(zero64(), 0u);

  xorshift_t<64> seeded;
  seeded.reseed();
  xorshift128_state_t words{};
  tobiro::Xorshift::xorshift128_seed(words);
  EXPECT_TRUE(seeded.words[0] != 0 && seeded.words[1] != 0) << "the seed source gives non-zero words";
  EXPECT_TRUE(words.x != 0 && words.y != 0 && words.z != 0 && words.w != 0);
}

TEST(StoreSupport, WordDerivationReplacesZeroWords)
{
  // The call changes the words in place as well as returning one; afterwards none of the four is
  // 0.
  xorshift128_state_t s{1, 0, 1, 4294967295u};
  EXPECT_EQ(tobiro::Xorshift::xorshift128_derive_word(s), 1u);
  EXPECT_EQ(s.x, 1u);
  EXPECT_EQ(s.y, 1u);
  EXPECT_EQ(s.z, 521288629u);
  EXPECT_EQ(s.w, 521288629u);
}

TEST(StoreSupport, ReservedEntryFactoriesAndRemap)
{
  using fixture::tv;
  using fixture::tv_array;
  const std::vector<std::uint8_t> doc = fixture::document(tv_array{tv(4), tv(5), tv(6), tv(7), tv(8), tv(9)});
  tdx_cursor c = doc.data();
  const tdx_value_t root = tdx_parse(c, doc.data() + doc.size(), false);
  const auto& all = *root.array();

  struct row_t {
    std::int32_t kind;
    std::size_t available;
    std::vector<std::int32_t> values;
  };
  // Kind k reads up to 2 + k values. Kinds 1 and 2 fill what is missing with 0, while kind 3 puts
  // -1 in its last two places.
  const row_t rows[] = {
      {1, 6, {4, 5, 6, 0, 0}},   {2, 6, {4, 5, 6, 7, 0}}, {3, 6, {4, 5, 6, 7, 8}},
      {3, 3, {4, 5, 6, -1, -1}}, {2, 3, {4, 5, 6, 0, 0}}, {1, 1, {4, 0, 0, 0, 0}},
  };
  for (const row_t& r : rows) {
    auto cursor = all.cbegin();
    // The end is moved in to imitate a short save. The cursor stops there or after 2 + kind
    // values, whichever comes first.
    auto record = reserve_entry_make(r.kind, cursor, all.cbegin() + static_cast<std::ptrdiff_t>(r.available));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->kind, r.kind);
    EXPECT_EQ(std::vector<std::int32_t>(record->values, record->values + 5), r.values) << r.kind;
    EXPECT_EQ(cursor - all.cbegin(), static_cast<std::ptrdiff_t>(std::min<std::size_t>(r.available, 2u + r.kind)));
  }
  auto cursor = all.cbegin();
  EXPECT_EQ(reserve_entry_make(4, cursor, all.cend()), nullptr);

  reserve_t<2> r;
  r.values[0] = 4;
  // A value that isn't among the map's keys stays as it is.
  r.remap({{5, 50}});
  EXPECT_EQ(r.values[0], 4);
  r.remap({{4, 40}});
  EXPECT_EQ(r.values[0], 40);
}

TEST(StoreSupport, ItemSelection)
{
  reset_store();
  item_list_t& list = item_section_for_change(game_data_store().strage);
  list.items.resize(2);
  list.items[1].id = 31;
  item_selection_t local;
  select_item(local, game_data_store().strage, 1);
  ASSERT_NE(selected_item(local), nullptr);
  EXPECT_EQ(selected_item(local)->id, 31);
  local.temporary = std::make_unique<item_t>();
  local.temporary->id = 99;
  EXPECT_EQ(selected_item(local)->id, 99) << "a made item comes first";
  // Index 2 is just past the two items. Selecting again also discards the made item, which would
  // otherwise still come first.
  select_item(local, game_data_store().strage, 2);
  EXPECT_EQ(selected_item(local), nullptr);
  EXPECT_EQ(local.temporary, nullptr);

  // Without a selection argument these calls use the shared selection, which local doesn't touch.
  select_item(game_data_store().strage, 0);
  EXPECT_NE(selected_item(), nullptr);
  reset_store();
  EXPECT_EQ(selected_item(), nullptr) << "a new game clears the selection";
}

TEST(StoreSupport, TypeSixOrPlainWeapon)
{
  struct row_t {
    std::int32_t type;
    std::int32_t kind_bits;
    bool expected;
  };
  // Type 6 passes whatever its bits, type 7 only without bit 0x10, and type 8 not even with no
  // bits set.
  const row_t rows[] = {{6, 0x10, true}, {7, 0, true}, {7, 0x10, false}, {7, 0x20, true}, {8, 0, false}};
  for (const row_t& r : rows) {
    tobiro::info::unitinf_t unit{};
    unit.type = r.type;
    unit.kind_bits = r.kind_bits;
    EXPECT_EQ(is_type6_or_plain_type7(unit), r.expected) << r.type << "/" << r.kind_bits;
  }
}

TEST(StoreSupport, LevelRecordAtAndItemRecordsFromTheTables)
{
  // Must come first, as the experience and item lookups below need its tables.
  fixture::install_battle_world();
  const level_state made = level_record_at(3);
  EXPECT_EQ(made.level, 3);
  EXPECT_EQ(made.best_level, 3);
  EXPECT_EQ(made.experience, exp_for_level(3));
  EXPECT_EQ(level_record_at(1).experience, 0);

  using fixture::tv;
  using fixture::tv_array;
  const std::vector<std::uint8_t> doc = fixture::document(tv_array{tv(33554435), tv(1u)});
  tdx_cursor c = doc.data();
  const tdx_value_t root = tdx_parse(c, doc.data() + doc.size(), false);
  item_t item;
  item.read(*root.array());
  ASSERT_NE(item.record, nullptr);
  // The saved array holds no 7, so the type comes from the record that read() looked up.
  EXPECT_EQ(item.record->type, 7);
}

}  // namespace
