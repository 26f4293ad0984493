/*
 * Builds warp candidates that take a valet to its leader or to a stored cell, and checks their
 * destination, origin and links. The dung2 object is the shared source: follow reads the cell kept
 * under the leader's record id, to_stored reads value_u and value_s. A cell is one number, row
 * times width plus column, so on this 10 by 8 floor 79 is the last cell and 80 is already outside.
 */
#include <gtest/gtest.h>

#include <climits>

#include "battle/logic/relocation.h"
#include "battle/unit/unit_world.h"
#include "dungeon/grid.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/dung2.h"
#include "game_data/store/game_data_store.h"

namespace {

using namespace tobiro;
using battle::logic::edge_point_t;
using battle::logic::warpable_t;

class RelocationCandidates : public battle_kit::UnitFixture {
 protected:
  void SetUp() override
  {
    UnitFixture::SetUp();
    // The floor size is global, so it is saved here and put back in TearDown for the tests that
    // follow.
    saved_width = stratum::current_floor_width();
    saved_height = stratum::current_floor_height();
    stratum::set_current_floor_size(10, 8);
    leader = make_unit(battle_kit::race_enemy, {6, 2});
    leader->dir = 3;
    valet = make_unit(battle_kit::race_valet, {1, 5});
    valet->dir = 6;
  }
  void TearDown() override
  {
    stratum::set_current_floor_size(saved_width, saved_height);
    UnitFixture::TearDown();
  }

  static void expect_point(const edge_point_t& p, int x, int y, int value)
  {
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
    EXPECT_EQ(p.value, value);
  }

  std::uint32_t saved_width = 0;
  std::uint32_t saved_height = 0;
  std::shared_ptr<battle_kit::test_unit_t> leader;
  std::shared_ptr<battle_kit::test_unit_t> valet;
};

TEST_F(RelocationCandidates, FollowingGoesWhereTheUsePutTheReferenceElseWhereItStands)
{
  // Nothing is stored for the leader yet, so its own cell and direction are the destination. The
  // second edge is where the valet stands.
  const warpable_t standing = warpable_t::follow(*leader, *valet);
  expect_point(standing.destination, 6, 2, 3);
  expect_point(standing.second_edge, 1, 5, 6);
  EXPECT_EQ(standing.link.lock(), leader);
  EXPECT_EQ(standing.mover.lock(), valet);
  EXPECT_EQ(standing.unrestricted, 0);
  EXPECT_EQ(standing.fixed, 1);
  EXPECT_EQ(standing.dung2, &data::dung2_object());

  // 37 is row 3, column 7, and the stored 5 replaces the leader's direction 3.
  data::dung2_object().set_cell(leader->record->id, 3 * 10 + 7, 5);
  expect_point(warpable_t::follow(*leader, *valet).destination, 7, 3, 5);
  // Row 8 does not exist, so both coordinates become INT_MIN, while the stored direction is still
  // passed on.
  data::dung2_object().set_cell(leader->record->id, 80, 5);
  expect_point(warpable_t::follow(*leader, *valet).destination, INT_MIN, INT_MIN, 5);
}

TEST_F(RelocationCandidates, TheStoredCellIsUnsetWhenItLiesOffTheFloor)
{
  struct case_t {
    std::uint32_t cell;
    int x;
    int y;
  };
  for (const case_t& c :
       {case_t{0, 0, 0}, case_t{79, 9, 7}, case_t{80, INT_MIN, INT_MIN}, case_t{0xFFFFFFFFu, INT_MIN, INT_MIN}}) {
    data::dung2_object().value_u = c.cell;
    data::dung2_object().value_s = 2;
    const warpable_t candidate = warpable_t::to_stored(*leader, *valet);
    expect_point(candidate.destination, c.x, c.y, 2);
    expect_point(candidate.second_edge, 1, 5, 6);
    EXPECT_EQ(candidate.fixed, 1);
    EXPECT_EQ(candidate.unrestricted, 0);
  }
}

TEST_F(RelocationCandidates, TheLinksDoNotKeepTheUnitsAlive)
{
  warpable_t candidate = warpable_t::follow(*leader, *valet);
  // Drops the fixture's pointer to the valet. The mover expires with it, while the leader is still
  // held by the fixture and its link stays valid.
  valet.reset();
  EXPECT_TRUE(candidate.mover.expired());
  EXPECT_FALSE(candidate.link.expired());
}

}  // namespace
