/*
 * Installs small documents with bt_param_reset and reads them back as sections by id, as numbers
 * by key and as weighted id lists. The installed document is shared by the whole program, so each
 * case begins by replacing it and the test fixture drops it again afterwards.
 */
#include <gtest/gtest.h>

#include "game_data/bt_param.h"
#include "tdx_fixture.h"
#include "tlib/tdx_value.h"

using namespace tobiro::data;
using fixture::tv;
using fixture::tv_array;
using fixture::tv_object;

namespace {
struct BtParam : ::testing::Test {
  // Keeps the parameters of one case from reaching whichever test runs next.
  void TearDown() override { bt_param_reset(); }
};
}  // namespace

TEST_F(BtParam, SectionsByDecimalIdFirstMemberWins)
{
  // Section names count by the number they start with. "00012" and "12" are both 12, so the first
  // one, with life 1, is kept; " -3x" gives -3 despite the leading space and the trailing letter.
  bt_param_reset(fixture::document(tv_object{
      {"00012", tv_object{{"life", 1}}},
      {"12", tv_object{{"life", 2}}},
      {"7", 5},                         // not an object: ignored
      {"abc", tv_object{{"life", 3}}},  // id 0: ignored
      {" -3x", tv_object{{"life", 4}}},
  }));
  EXPECT_EQ(bt_param_number(bt_param_section(12), "life", 0), 1.0);
  EXPECT_EQ(bt_param_number(bt_param_section(-3), "life", 0), 4.0);
  EXPECT_EQ(bt_param_section(7).size(), 0u);
  EXPECT_EQ(bt_param_section(0).size(), 0u);
  // Equal addresses show that an ignored section and an absent one share one empty object, so a
  // lookup can return a reference in either case.
  EXPECT_EQ(&bt_param_section(7), &bt_param_section(99));
}

TEST_F(BtParam, NumbersFromScalarsAndArrays)
{
  bt_param_reset(fixture::document(tv_object{{"1", tv_object{
                                                       {"int", -4},
                                                       {"real", 2.5},
                                                       {"uint", std::uint32_t{4000000000u}},
                                                       {"mixed", tv_array{"x", 3, 4}},
                                                       {"text", "9"},
                                                       {"none", tv_array{"a", tv()}},
                                                       {"three", tv_array{1, 2, 3}},
                                                       {"gap", tv_array{1, "b", 7}},
                                                   }}}));
  const auto& s = bt_param_section(1);
  struct Case {
    const char* key;
    double value;
  };
  // An array yields its first number, so "mixed" skips "x" and gives 3. The string "9" is not
  // converted, and an array without numbers or an absent key gives the default -1.
  const Case plain[] = {{"int", -4},  {"real", 2.5}, {"uint", 4000000000.0}, {"mixed", 3},
                        {"text", -1}, {"none", -1},  {"absent", -1}};
  for (const auto& c : plain) EXPECT_EQ(bt_param_number(s, c.key, -1), c.value) << c.key;
  struct AtCase {
    const char* key;
    std::uint32_t index;
    double value;
  };
  // Index 5 in "three" lies past the end and takes the last element, 3. Index 1 in "gap" meets a
  // string and the read gives 7, and a scalar such as "real" ignores the index altogether.
  const AtCase at[] = {{"three", 5, 3}, {"three", 1, 2}, {"gap", 1, 7},   {"mixed", 3, 4},
                       {"none", 0, -1}, {"none", 9, -1}, {"real", 9, 2.5}};
  for (const auto& c : at)
    EXPECT_EQ(bt_param_number_at(
                  s, c.key, [&] { return c.index; }, -1),
              c.value)
        << c.key << "@" << c.index;
}

TEST_F(BtParam, DeliverableLists)
{
  // In a deliverable object the key is the weight and the value is one id or an array of ids. Keys
  // that are not finite positive numbers drop out, including "1e999", which overflows a double; an
  // id of 0 and an empty array add no entry.
  bt_param_reset(fixture::document(tv_object{
      {"1", tv_object{{"deliverable", tv_array{tv_object{{"10", 16777217},
                                                         {"30", tv_array{16777218, 16777219}},
                                                         {"0", 5},
                                                         {"-2", 5},
                                                         {"x", 5},
                                                         {"inf", 5},
                                                         {"1e999", 5},
                                                         {"4", 0},
                                                         {"6", tv_array{}},
                                                         {"8", tv_array{0, 16777220}}}}}}},
      {"2", tv_object{{"deliverable", tv_array{tv_object{{"1", 5}}, 3}}}},
      {"3", tv_object{{"deliverable", tv_array{tv_object{{"10", 16777217}, {"30", tv_array{16777218, 16777219}}}}}}},
  }));
  // The weight 30 belongs to two ids. Split, each gets 30 / 2 = 15 and the total is 10 + 15 + 15 =
  // 40; unsplit, each gets the full 30 and the total is 70.
  const struct {
    bool split;
    double w0, w1, w2, total;
  } examples[] = {{true, 10, 15, 15, 40}, {false, 10, 30, 30, 70}};
  for (const auto& e : examples) {
    const weighted_ids_t l = deliverable_list(bt_param_section(3), 0, e.split);
    ASSERT_EQ(l.entries.size(), 3u);
    EXPECT_EQ(l.entries[0].weight, e.w0);
    EXPECT_EQ(l.entries[1].weight, e.w1);
    EXPECT_EQ(l.entries[2].weight, e.w2);
    EXPECT_EQ(l.total, e.total);
  }
  const weighted_ids_t split = deliverable_list(bt_param_section(1), 0, true);
  ASSERT_EQ(split.entries.size(), 4u);
  // The last weight is 8 / 2 = 4: the zero id in that array produces no entry but still counts in
  // the divisor.
  const double split_weights[] = {10, 15, 15, 4};
  const std::int32_t ids[] = {16777217, 16777218, 16777219, 16777220};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(split.entries[i].weight, split_weights[i]);
    EXPECT_EQ(split.entries[i].id, ids[i]);
  }
  EXPECT_EQ(split.total, 44.0);
  const weighted_ids_t whole = deliverable_list(bt_param_section(1), 0, false);
  ASSERT_EQ(whole.entries.size(), 4u);
  EXPECT_EQ(whole.entries[1].weight, 30.0);
  EXPECT_EQ(whole.total, 10.0 + 30 + 30 + 8);

  // Index past the end takes the last element, which here is not an object.
  EXPECT_TRUE(deliverable_list(bt_param_section(2), 4, false).entries.empty());
  EXPECT_EQ(deliverable_list(bt_param_section(2), 0, false).entries.size(), 1u);
  // Section 4 does not exist, which reads as an empty list.
  EXPECT_TRUE(deliverable_list(bt_param_section(4), 0, false).entries.empty());
}

TEST_F(BtParam, ASectionsOwnListLeavesOutTheNamedId)
{
  bt_param_reset(fixture::document(tv_object{
      {"7", tv_object{{"10", 16777217}, {"30", tv_array{16777218, 16777217}}, {"deliverable", tv_array{}}, {"0", 9}}},
  }));
  // Here the section's own members form the list, with unsplit weights; "deliverable" is no number
  // and "0" no usable weight, so both fall away. The first case keeps a repeated id as two
  // entries, 10 + 30 + 30 = 70. The second sets bit 0x800000 in the key, still reaches section 7,
  // and drops both entries of 16777217, leaving 30.
  const struct {
    std::int32_t key;
    std::int32_t without;
    std::vector<std::int32_t> ids;
    double total;
  } cases[] = {{7, 0, {16777217, 16777218, 16777217}, 70}, {7 | 0x800000, 16777217, {16777218}, 30}, {8, 0, {}, 0}};
  for (const auto& c : cases) {
    const weighted_ids_t list = bt_param_list_without(c.key, c.without);
    std::vector<std::int32_t> ids;
    for (const auto& e : list.entries) ids.push_back(e.id);
    EXPECT_EQ(ids, c.ids) << c.key << " " << c.without;
    EXPECT_EQ(list.total, c.total) << c.key << " " << c.without;
  }
}

TEST_F(BtParam, UndecodableDocumentHasNoSections)
{
  // Bytes that do not decode, and no bytes at all, leave a document without sections; reads then
  // fall back to their defaults instead of failing.
  bt_param_reset(std::vector<std::uint8_t>{0x09, 0x47, 0xFF});
  EXPECT_EQ(bt_param_section(1).size(), 0u);
  bt_param_reset(std::vector<std::uint8_t>{});
  EXPECT_EQ(bt_param_number(bt_param_section(1), "x", 5), 5.0);
}
