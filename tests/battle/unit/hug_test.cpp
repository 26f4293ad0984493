/*
 * Builds holds between pairs of units and checks direction, geometry, roles and release. A hold is
 * made with the held unit first and the holder second, and both units can then be asked for it.
 * Its front point and rectangle are worked out from the hold's mark, its direction and the held
 * unit's size. The last test covers the related position proxies, which move a unit's effective
 * area without moving the unit.
 */
#include <gtest/gtest.h>

#include "battle/unit/hug.h"
#include "battle/unit/unit_world.h"

namespace tobiro::battle::unit {
namespace {

using namespace battle_kit;

using Hug = UnitFixture;

TEST_F(Hug, TheHoldFacesFromTheHolderTowardTheHeldUnit)
{
  const auto holder = make_unit(race_fighter, {4, 4});
  const auto held = make_unit(race_fighter, {4, 3});
  const auto [hug, facing] = make_hug_facing(*held, *holder);
  EXPECT_EQ(hug->dir, 0) << "north";
  // The held unit's facing is the opposite of the hold's direction: directions count in eighths of
  // a turn, so 0 becomes 4 and the two look at each other.
  EXPECT_EQ(facing, 4);
  EXPECT_EQ(hug_holder(*hug), holder);
  EXPECT_EQ(hug_held(*hug), held);
  EXPECT_EQ(hug_holder_of(*held), holder);

  struct case_t {
    horizontal_t<int> at;
    std::int32_t dir;
  };
  // Directions run clockwise from north, with z growing southward: {5, 4} lies east of {4, 4} and
  // gives 2, {3, 3} lies north-west and gives 7. A unit on the holder's own cell has no direction
  // and falls back to 0.
  for (const case_t& c : {case_t{{5, 4}, 2}, {{5, 5}, 3}, {{3, 5}, 5}, {{3, 3}, 7}, {{4, 4}, 0}}) {
    const auto other = make_unit(race_fighter, c.at);
    EXPECT_EQ(make_hug(*other, *holder)->dir, c.dir) << c.at.x << "," << c.at.y;
  }
}

TEST_F(Hug, TheHeldUnitStandsWhereItWasSeizedUntilTheHolderMoves)
{
  const auto holder = make_unit(race_fighter, {4, 4});
  const auto held = make_unit(race_double, {6, 4});
  const std::shared_ptr<hug_t> hug = make_hug(*held, *holder);
  EXPECT_EQ(hug->dir, 2);
  // Until mark_a is set the point is the held unit's own cell, not the one next to the holder,
  // which would be {5, 4}.
  EXPECT_EQ(hug_front_point(*hug), (horizontal_t<int>{6, 4}));
  // Direction 2 adds one to x, so a mark at {8, 9} gives {9, 9}; the held unit's two cells per
  // side then stretch the rectangle to {11, 11}.
  hug->mark_a = {8, 9};
  EXPECT_EQ(hug_front_point(*hug), (horizontal_t<int>{9, 9})) << "beside mark A, toward the held side";
  EXPECT_EQ(unit_front_rect(*hug), (h_rect_t<int>{9, 9, 11, 11})) << "with the held unit's size";

  const released_hug_t released = release_hug(*holder);
  EXPECT_EQ(released.front, (horizontal_t<int>{9, 9}));
  EXPECT_EQ(released.holder, holder);
  EXPECT_EQ(released.held, held);
  EXPECT_FALSE(in_hug(*holder));
  EXPECT_FALSE(in_hug(*held));
  // Releasing a unit that is in no hold is allowed and returns an empty result.
  EXPECT_EQ(release_hug(*holder).holder, nullptr);
}

TEST_F(Hug, AGoneHeldUnitLeavesAOneCellRectangle)
{
  const auto holder = make_unit(race_fighter, {4, 4});
  auto held = make_unit(race_double, {5, 4});
  const std::shared_ptr<hug_t> hug = make_hug(*held, *holder);
  // The hold doesn't keep the held unit alive. Once it is gone its size is unknown, so a single
  // cell is used instead of two by two.
  held.reset();
  EXPECT_EQ(unit_front_rect(*hug), (h_rect_t<int>{5, 4, 6, 5}));
}

TEST_F(Hug, ANewHoldReleasesTheOldOneAndHeldCountsBeforeHolding)
{
  const auto a = make_unit(race_fighter, {1, 1});
  const auto b = make_unit(race_fighter, {2, 1});
  const auto c = make_unit(race_fighter, {3, 1});
  make_hug(*b, *a);
  // The role is 1 for a held unit, -1 for a holder and 0 for neither.
  EXPECT_EQ(hug_role(*b), 1);
  make_hug(*c, *a);
  EXPECT_EQ(hug_role(*b), 0) << "a's first hold is gone";
  EXPECT_EQ(hug_role(*a), -1);

  // c holds a hold and is held in another one at the same time.
  const auto seized = std::make_shared<hug_t>();
  // Both links are set by hand to put c in two holds at once. The answer 1 shows that being held
  // is asked before holding.
  c->hug = std::make_shared<hug_t>();
  c->hug_partner = seized;
  EXPECT_EQ(hug_role(*c), 1);
  EXPECT_TRUE(in_hug(*c));
}

TEST_F(Hug, TheEffectiveAreaFollowsTheTopLivePositionHolder)
{
  const auto u = make_unit(race_double, {1, 1});
  auto low = std::make_shared<horizontal_t<int>>(horizontal_t<int>{5, 5});
  auto top = std::make_shared<horizontal_t<int>>(horizontal_t<int>{9, 2});
  // The last entry is the top one. The unit doesn't own these positions: each lasts as long as its
  // shared pointer here.
  u->position_proxies = {low, top};
  EXPECT_EQ(u->effective_area(), (h_rect_t<int>{9, 2, 11, 4}));
  top.reset();
  EXPECT_EQ(u->effective_area(), (h_rect_t<int>{5, 5, 7, 7}));
  // Asking for the area also removed the entry whose position had gone.
  EXPECT_EQ(u->position_proxies.size(), 1u);
  low.reset();
  EXPECT_EQ(u->effective_area(), u->area());
}

}  // namespace
}  // namespace tobiro::battle::unit
