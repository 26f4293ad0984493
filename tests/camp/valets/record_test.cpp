/*
 * Checks the rows of the barn's two record views as plain data, with no camp or menu running. Each
 * test fills the valet roster, and where needed the saved records, then asks record_rows for view
 * 0 by race or view 1 by group. The rows it gets are passed on to the label, value and colour
 * functions. The rows reflect the store at the time of the call, so they have to be asked for
 * again after a change.
 */
#include "camp/valets/record_rows.h"

#include <gtest/gtest.h>

#include "game_data/store/game_data_store.h"
#include "game_data/store/valet_growth.h"
#include "camp/facilities/facilities.h"
#include "skills_world.h"

namespace {

using namespace tobiro;
using camp::record_kind_t;
using namespace skills_world;

class Records : public testing::Test {
 protected:
  void SetUp() override { install(); }
};

TEST_F(Records, RosterViewWithoutValetsIsGreyPlaceholders)
{
  const std::vector<camp::record_row_t> rows = camp::record_rows(0);
  ASSERT_EQ(rows.size(), 5u) << "one row per roster race record";
  for (const camp::record_row_t& row : rows) {
    EXPECT_EQ(row.kind, record_kind_t::unknown);
    EXPECT_EQ(camp::record_colour(row.kind), camp::kGrey);
    // The placeholder is as wide as the numbers: 11 + 7 + 6 makes 24, three columns of eight.
    EXPECT_EQ(camp::record_value_label(row), std::u16string(11, u' ') + u"Unknown" + std::u16string(6, u' '));
  }

  add_valet(fox, 2);
  // The race view calls an owned valet recorded, where the group view below calls it in the party.
  EXPECT_EQ(camp::record_rows(0)[0].kind, record_kind_t::recorded);
  EXPECT_EQ(camp::record_label(camp::record_rows(0)[0]), u"Fox");
}

TEST_F(Records, GroupViewHasOneRowPerGroup)
{
  add_valet(fox, 2);
  add_valet(vixen);  // same group as the fox
  add_valet(owl);
  add_valet(stray);
  data::set_valet_youriki(fox, 40);
  // The saved record's level comes from its experience, 150 giving 2, and its last figure is the
  // sum 0 + 1 + 2 + 3 = 6.
  data::record_section_get()[110] = {150, 40, 0, {0, 1, 2, 3}};
  // A living member takes precedence over this record, whose youriki is 0: the row shows the fox's
  // own 40.
  data::record_section_get()[100] = {150, 0, 0, {}};  // the fox's group is in the party

  const std::vector<camp::record_row_t> rows = camp::record_rows(1);
  // Fox and vixen share one row, which the fox stands for. A group without a member carries the
  // group's number in place of a valet and is inactive, whether it has a saved record, as 110
  // does, or none, as 120.
  const struct {
    std::int32_t valet;
    record_kind_t kind;
    bool inactive;
  } expected[] = {{stray, record_kind_t::in_party, false},
                  {fox, record_kind_t::in_party, false},
                  {110, record_kind_t::recorded, true},
                  {owl, record_kind_t::in_party, false},
                  {120, record_kind_t::unknown, true}};
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].valet, expected[i].valet);
    EXPECT_EQ(rows[i].kind, expected[i].kind);
    EXPECT_EQ(rows[i].inactive, expected[i].inactive);
  }
  EXPECT_EQ(camp::record_value_label(rows[1]), u"       2      40       0");
  EXPECT_EQ(camp::record_label(rows[2]), u"Boars");
  EXPECT_EQ(camp::record_value_label(rows[2]), u"       2      40       6") << "level from the saved experience";
  EXPECT_EQ(camp::record_colour(rows[1].kind), camp::kYellow);
  EXPECT_EQ(camp::record_colour(rows[2].kind), camp::kWhite);
}

}  // namespace
