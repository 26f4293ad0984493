/*
 * Checks the exchange of places between a user and a neighbouring target, with units standing on a
 * board. swap() builds the action and the target list, then applies the action to the target's
 * subject in the shared order. Results are read from three places: the units' cells and
 * directions, the order that describes the move, and swap_verdict or swap_allowed, which judge a
 * pair without moving it.
 */
#include "battle/logic/actions/swap_action.h"

#include "battle/logic/actions/push_world.h"
#include "battle/logic/actions/floor_suborders.h"
#include "battle/unit/hug.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

class Swap : public push_kit::PushBoard {
 protected:
  bool swap(const std::shared_ptr<unit::unit_t>& user, const std::shared_ptr<unit::unit_t>& target,
            const info::skillinf_t& record)
  {
    auto action = action_for(user, record);
    auto targets = targets_of({target});
    // The subject is looked up by id and dereferenced at once, so the order must hold an entry for
    // the target by this point.
    return action->apply(*order.find_subject(target->id), *targets.front());
  }

  std::size_t dashes() const
  {
    std::size_t n = 0;
    for (const auto& s : order.suborders) n += dynamic_cast<const act::dash_actor_t*>(s.get()) != nullptr;
    return n;
  }
};

TEST_F(Swap, AOneCellUserAndATwoByTwoTargetEndOnEachOthersSide)
{
  // In the first case the user goes from x 2 to x 4, the target's far column, and the target
  // shifts to x 2-3, so the pair still covers x 2-4. In the second the user comes from x 5 and
  // ends on x 3 while the target takes x 4-5.
  struct case_t {
    horizontal_t<int> user;
    horizontal_t<int> user_after;
    horizontal_t<int> target_after;
    std::int32_t dir;
  };
  // The target covers x 3-4, y 2-3.
  for (const case_t c : {case_t{{2, 2}, {4, 2}, {2, 2}, 2}, case_t{{5, 3}, {3, 3}, {4, 2}, 6}}) {
    // Both cases share one board and one order; without this reset the first case's dash would be
    // counted again in the second.
    system->registry.units().clear();
    order = {};
    auto user = unit_at(c.user, type_word_player);
    auto target = unit_at({3, 2}, type_word_enemy, race_double);
    EXPECT_EQ(swap_verdict(*user, *target), 0);
    EXPECT_TRUE(swap(user, target, record_of(49, {0, 1})));
    EXPECT_EQ(user->cell, c.user_after) << c.user.x;
    EXPECT_EQ(target->cell, c.target_after) << c.user.x;
    EXPECT_EQ(user->dir, c.dir);
    // With eight directions, 4 is a half turn: a user facing 2 leaves the target facing 6, and 6
    // gives (6 + 4) % 8 = 2.
    EXPECT_EQ(target->dir, (c.dir + 4) % 8);
    EXPECT_EQ(order.find_subject(target->id)->direction, target->dir);
    EXPECT_EQ(order.find_subject(target->id)->area_end, target->area());
    EXPECT_TRUE(order.user_moved);
    EXPECT_EQ(order.new_area, user->area());
    EXPECT_EQ(dashes(), 1u);
  }
}

TEST_F(Swap, ATargetThatIsFixedFarOrLargerUserIsRefused)
{
  auto user = unit_at({1, 1}, type_word_player);
  auto far = unit_at({4, 1}, type_word_enemy);
  auto post = unit_at({1, 2}, type_word_enemy, race_marked);
  auto big = unit_at({5, 3}, type_word_enemy, race_double);
  // The big unit covers x 5-6, so this neighbour touches it and distance cannot be the cause of
  // the refusal.
  auto beside_big = unit_at({7, 3}, type_word_enemy);
  EXPECT_FALSE(swap_allowed(*user, *far));
  EXPECT_FALSE(swap_allowed(*user, *post));
  EXPECT_FALSE(swap_allowed(*user, *user));
  EXPECT_FALSE(swap_allowed(*big, *beside_big)) << "the user must stand on one cell";
  EXPECT_EQ(swap_verdict(*user, *post), 2);
  EXPECT_FALSE(swap(user, far, record_of(49)));
  EXPECT_EQ(user->cell, (horizontal_t<int>{1, 1}));
}

TEST_F(Swap, APlainExchangeWithoutDashAndARepelledTarget)
{
  auto user = unit_at({1, 1}, type_word_player);
  auto target = unit_at({2, 2}, type_word_enemy);
  EXPECT_TRUE(swap(user, target, record_of(49, {0, 0})));
  EXPECT_EQ(user->cell, (horizontal_t<int>{2, 2}));
  EXPECT_EQ(target->cell, (horizontal_t<int>{1, 1}));
  EXPECT_EQ(user->dir, 3);
  EXPECT_EQ(dashes(), 0u) << act::describe_order(order).back();

  const info::skillinf_t record = record_of(49);
  auto action = action_for(user, record);
  auto targets = targets_of({target});
  // The two still stand on touching diagonal cells, as the verdict of 0 below shows, so this flag
  // alone makes apply refuse.
  targets.front()->repelled = true;
  EXPECT_FALSE(action->apply(*order.find_subject(target->id), *targets.front())) << "out of reach";
  EXPECT_EQ(swap_verdict(*user, *target), 0);
}

TEST_F(Swap, AUnitTheUserHoldsComesAlongOntoTheUsersNewCell)
{
  // A holder's link is usable only while the holder is held itself, so the
  // user both holds a unit and is held by a third.
  auto user = unit_at({1, 1}, type_word_player);
  auto held = unit_at({1, 2}, type_word_enemy);
  auto target = unit_at({2, 1}, type_word_enemy);
  auto outer_holder = unit_at({0, 1}, type_word_enemy);
  unit::make_hug(*held, *user);
  auto outer = std::make_shared<unit::hug_t>();
  // In this link the user is the held side. A unit's hug is the link it holds by and hug_partner
  // the one it is held by, so the user carries both at once.
  outer->holder = unit::make_unit_link(*outer_holder);
  outer->held = unit::make_unit_link(*user);
  outer_holder->hug = outer;
  user->hug_partner = outer;
  EXPECT_TRUE(swap(user, target, record_of(49)));
  EXPECT_EQ(user->cell, (horizontal_t<int>{2, 1}));
  EXPECT_EQ(target->cell, (horizontal_t<int>{1, 1}));
  EXPECT_EQ(held->cell, user->cell) << "the held unit stands on its holder";
  EXPECT_EQ(user->hug->mark_a, user->cell);
  const auto moved = order.user_subject.moved_units.find(held->id);
  ASSERT_NE(moved, order.user_subject.moved_units.end()) << "the move is shown with the user";
  EXPECT_EQ(moved->second.after, held->area());
}

}  // namespace
}  // namespace tobiro::battle::logic
