/*
 * Runs the walk, dash and retreat actions in a corridor one cell wide and checks positions,
 * facing, recorded paths and dash orders. All of them work in the before-compute phase, which
 * run() calls with the user as its own single target. A walk only writes a plan into the user's
 * combatant, while a dash moves units at once. The order under test is a member of the fixture, so
 * tests that run several cases reset it or swap it.
 */
#include "battle/logic/actions/movement_actions.h"

#include "battle/logic/actions/outcome_kit.h"
#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/make_action.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/step_board.h"
#include "battle/system/battle_system.h"
#include "battle/unit/hug.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

constexpr std::int32_t east = 2;
constexpr std::int32_t west = 6;

// The distance goes into the first parameter; a negative one means backwards.
info::skillinf_t movement_record(std::int32_t kind, std::int32_t cells = 0, std::int32_t presented = 1)
{
  info::skillinf_t r = info::make_program_skill_record(kind);
  r.first_param = cells;
  r.int_params[0] = presented;
  return r;
}

class Movement : public range_kit::StepBoard {
 protected:
  // The base has to be set up before its board is drawn. Cells 1 to 8 of the middle row are open,
  // with wall on all sides, so nobody can step around anyone.
  void SetUp() override
  {
    StepBoard::SetUp();
    system = &board({"##########", "#00000000#", "##########"});
  }

  std::shared_ptr<test_unit_t> player_at(horizontal_t<int> cell, std::int32_t dir)
  {
    auto unit = put(*system, cell, type_word_player);
    unit->type = unit_type_player;
    unit->dir = dir;
    return unit;
  }

  std::shared_ptr<test_unit_t> valet_at(horizontal_t<int> cell, std::uint32_t order)
  {
    auto unit = put(*system, cell, type_word_valet);
    unit->type = unit_type_valet;
    // The number gives the valet its place in the turn chain, so it is set before the unit is
    // registered.
    unit->key = {order, false};
    system->register_unit(unit);
    return unit;
  }

  // Runs the record's before phase for the user with one target, itself.
  bool run(const std::shared_ptr<unit::unit_t>& user, const info::skillinf_t& record,
           combatant_t* participant = nullptr)
  {
    // A walk leaves its plan in the acting combatant. A test that wants to read the plan passes
    // its own; otherwise this local one is used and its plan is lost on return.
    combatant_t own(user);
    combatant_t& acting = participant ? *participant : own;
    skill_use_t use(&record, 0, {}, false);
    targets_t targets;
    targets.push_back(std::make_unique<combatant_t>(user));
    std::set<std::int32_t> appraised;
    std::unique_ptr<action_t> action = make_action(&order, &acting, &appraised, &use, &record, nullptr);
    auto* phase = dynamic_cast<has_global_before_compute_t*>(action.get());
    // A function that returns a value cannot use ASSERT, so the null check is made again in the
    // return below.
    EXPECT_NE(phase, nullptr);
    return phase && phase->before_compute(targets);
  }

  std::vector<std::string> dashes() const
  {
    std::vector<std::string> out;
    for (const auto& s : order.suborders)
      if (dynamic_cast<const act::dash_actor_t*>(s.get())) out.push_back(s->describe());
    return out;
  }

  system_t* system = nullptr;
  act::action_t order;
};

TEST_F(Movement, AWalkPlansSwapsThroughTwoValetsInACorridorAndMovesNobody)
{
  auto player = player_at({1, 1}, east);
  auto first = valet_at({2, 1}, 1);
  auto second = valet_at({3, 1}, 2);
  combatant_t participant(player);
  EXPECT_TRUE(run(player, movement_record(51, 2), &participant));
  ASSERT_NE(participant.values, nullptr);
  EXPECT_TRUE(participant.values->planned);
  EXPECT_EQ(participant.values->distance, 2);
  EXPECT_EQ(participant.values->start_x, 1);
  EXPECT_EQ(participant.values->start_y, 1);
  // Step by step: the player at 1 swaps with the first valet, which gets cell 1, and then from 2
  // with the second, which gets cell 2. The units themselves stay put, as the checks below show.
  EXPECT_EQ(participant.values->positions,
            (std::map<std::int32_t, horizontal_t<int>>{{first->id, {1, 1}}, {second->id, {2, 1}}}));
  EXPECT_EQ(player->cell, (horizontal_t<int>{1, 1}));
  EXPECT_EQ(first->cell, (horizontal_t<int>{2, 1}));
  EXPECT_EQ(second->cell, (horizontal_t<int>{3, 1}));
}

TEST_F(Movement, AFreeWalkKeepsNoSwapsAndAWalkGoingNowhereIsFalse)
{
  auto player = player_at({1, 1}, east);
  combatant_t participant(player);
  EXPECT_TRUE(run(player, movement_record(51, 3), &participant));
  ASSERT_NE(participant.values, nullptr);
  EXPECT_EQ(participant.values->distance, 3);
  EXPECT_TRUE(participant.values->positions.empty());
  EXPECT_EQ(player->cell, (horizontal_t<int>{1, 1}));

  player->dir = west;
  combatant_t blocked(player);
  EXPECT_FALSE(run(player, movement_record(51, 3), &blocked)) << "the wall is one step west";
  // A walk that cannot take a single step leaves no plan at all, not one with distance 0.
  EXPECT_EQ(blocked.values, nullptr);
}

TEST_F(Movement, ADashGoesBackwardsKeepingItsFacingAndStopsBeforeTheFocus)
{
  struct case_t {
    std::int32_t cells;
    h_rect_t<int> focus;
    horizontal_t<int> end;
    std::size_t steps;
  };
  // From x = 5 facing east: -2 ends at 3 and 2 at 7. With the focus on cell 2, -4 stops at 3 after
  // two steps. -9 is cut short by the wall and ends at 1 after four.
  const case_t cases[] = {
      {-2, {}, {3, 1}, 2},
      {2, {}, {7, 1}, 2},
      {-4, {2, 1, 3, 2}, {3, 1}, 2},
      {-9, {}, {1, 1}, 4},
  };
  for (const case_t& c : cases) {
    auto player = player_at({5, 1}, east);
    auto movement = std::make_shared<act::movement_record_t>();
    // Reset first, then filled in: assigning a fresh order would wipe the focus and the movement
    // record.
    order = {};
    order.focus = c.focus;
    order.movement = movement;
    EXPECT_TRUE(run(player, movement_record(20, c.cells)));
    EXPECT_EQ(player->cell, c.end) << c.cells;
    EXPECT_EQ(player->dir, east);
    EXPECT_EQ(order.user_area, player->area());
    // The path holds one entry for each cell actually covered, not for each cell asked for.
    EXPECT_EQ(movement->path.size(), c.steps);
    EXPECT_EQ(movement->path.back().area, player->area());
    // The order names the facing, so it reads dir 2 for a backwards dash too.
    EXPECT_EQ(dashes(), std::vector<std::string>{"dash " + std::to_string(player->id) + " dir 2 to " +
                                                 std::to_string(c.end.x) + ",1 player"});
    // The player of this case would otherwise stand in the way of the next one.
    system->registry.units().clear();
  }
}

TEST_F(Movement, APlayerDashingOntoValetsPushesThemBackOneByOne)
{
  auto player = player_at({1, 1}, east);
  auto first = valet_at({3, 1}, 1);
  auto second = valet_at({2, 1}, 2);
  // The player lands on the first valet at 3. Pushed back west, that valet finds 2 taken by the
  // second and goes on to 1, the cell the player has just left. The second never moves and so gets
  // no dash order.
  EXPECT_TRUE(run(player, movement_record(20, 2)));
  EXPECT_EQ(player->cell, (horizontal_t<int>{3, 1}));
  EXPECT_EQ(first->cell, (horizontal_t<int>{1, 1})) << "pushed onto the second, then on past it";
  EXPECT_EQ(second->cell, (horizontal_t<int>{2, 1}));
  EXPECT_EQ(dashes(), (std::vector<std::string>{"dash " + std::to_string(player->id) + " dir 2 to 3,1 player",
                                                "dash " + std::to_string(first->id) + " dir 4 to 1,1"}));
  const act::subject_t* subject = order.find_subject(first->id);
  ASSERT_NE(subject, nullptr);
  // Areas are left, top, right and bottom, with the last two exclusive, so this is the single cell
  // (3, 1).
  EXPECT_EQ(subject->moved_units.at(first->id).before, (h_rect_t<int>{3, 1, 4, 2})) << "where the use found it";
  EXPECT_EQ(subject->moved_units.at(first->id).after, (h_rect_t<int>{1, 1, 2, 2}));
}

TEST_F(Movement, AUserHoldingAnotherNeitherWalksNorDashes)
{
  auto player = player_at({3, 1}, east);
  auto held = put(*system, {4, 1}, 0x100);
  player->hug = unit::make_hug(*held, *player);
  // Kind 51 is the walk and 20 the dash; both are refused with the same line and without moving
  // the player.
  for (const std::int32_t kind : {51, 20}) {
    order = {};
    EXPECT_FALSE(run(player, movement_record(kind, 2))) << kind;
    EXPECT_EQ(player->cell, (horizontal_t<int>{3, 1}));
    EXPECT_EQ(log_texts(order, 3), std::vector<std::string>{"[80ffff][] cannot [ff80ff][] while holding on."});
  }
}

TEST_F(Movement, ARetreatSetsOnlyAnUnsetResultAndHoldsTheBattleWhileItsOrderLives)
{
  auto player = player_at({3, 1}, east);
  // -1 stands for a result not yet set and becomes 1; a result of 4 that is already there is kept.
  for (const auto& [before, after] : {std::pair{-1, 1}, {4, 4}}) {
    data::result_section_get().latest_result = before;
    {
      act::action_t retreat_order;
      // run() always writes to the fixture's order, so this local one takes its place for the call
      // and is swapped back out after it. It then owns the retreat's presentation and ends with
      // the block.
      std::swap(order, retreat_order);
      EXPECT_TRUE(run(player, movement_record(17)));
      std::swap(order, retreat_order);
      EXPECT_EQ(data::result_section_get().latest_result, after);
      ASSERT_FALSE(system->lifecycle.holds().empty());
      // The battle keeps only a weak hold, which is good for as long as something in the order
      // owns the token.
      EXPECT_FALSE(system->lifecycle.holds().back().expired());
    }
    EXPECT_TRUE(system->lifecycle.holds().back().expired()) << "the token goes with the presentation";
  }
}

}  // namespace
}  // namespace tobiro::battle::logic
