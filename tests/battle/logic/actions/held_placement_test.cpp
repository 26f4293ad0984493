/*
 * Checks how a unit held by another follows its holder, which one-cell units a trap of kind 5
 * turns away, and how moves are noted on an order. Placing a held unit reports the unit and its
 * former area through a callback, and the noting variant turns such a report into order and
 * subject data. Moves are also collected in a list that outlives a single board, so tests that
 * count its entries empty it before and after. Areas are half-open: 1,1,2,2 is the single cell
 * 1,1.
 */
#include "battle/logic/actions/held_placement.h"

#include <vector>

#include "battle/logic/actions/action.h"
#include "battle/logic/actions/moved_units.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/step_board.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/hug.h"

namespace tobiro::battle::logic {
namespace {

using range_kit::StepBoard;

using HeldPlacement = StepBoard;

// Puts the trap straight into the registry's lower objects under the grid number of its cell. The
// id counter is advanced here by hand, so two traps don't share an id.
void lay_trap(system_t& system, int record_id, horizontal_t<int> at)
{
  auto trap = std::make_shared<ltrap_t>(
      lower_init_t{&system, system.registry.id_counter()++, data::find_unitinf(record_id), at}, 0, false, trap_lasts);
  system.registry.lowers().emplace_back(std::int32_t(grid_no_of(at)), trap);
}

TEST_F(HeldPlacement, OnlyAOneCellUnitOnAKind5TrapIsTurnedAway)
{
  auto& system = board({"#######", "#00000#", "#00000#", "#00000#", "#######"});
  lay_trap(system, battle_kit::trap_counted, {1, 1});  // kind 5
  lay_trap(system, battle_kit::trap_plain, {3, 1});    // kind 3
  struct case_t {
    h_rect_t<int> area;
    bool turned_away;
  };
  // The first two areas both cover the kind 5 trap at 1,1; the second is two cells wide and
  // therefore passes. The third is one cell on a trap of kind 3, the last one cell without a trap.
  for (const case_t& c :
       {case_t{{1, 1, 2, 2}, true}, {{1, 1, 3, 3}, false}, {{3, 1, 4, 2}, false}, {{2, 1, 3, 2}, false}})
    EXPECT_EQ(on_trap_of_kind_5(system, c.area), c.turned_away) << c.area.left << "," << c.area.right;

  auto unit = put(system, {2, 2}, 0x100);
  combatant_t participant(unit);
  EXPECT_FALSE(participant_on_trap(participant));
  unit->set_position({1, 1});
  EXPECT_TRUE(participant_on_trap(participant)) << "asked again after the unit moved";
  // The participant keeps its answer for the cell the unit stands on. Taking the trap away doesn't
  // renew it; a move of the unit does.
  system.registry.lowers().clear();
  EXPECT_TRUE(participant_on_trap(participant)) << "kept while the unit stays";
}

TEST_F(HeldPlacement, AOneCellHolderTakesTheHeldUnitOntoItsOwnCell)
{
  auto& system = board({"#######", "#00000#", "#00000#", "#######"});
  auto holder = put(system, {2, 1}, 0x100);
  auto held = put(system, {3, 1}, 0x100);
  unit::make_hug(*held, *holder);
  // Moving the holder doesn't take the held unit along: it remains at 3,1 until place_held runs.
  holder->set_position({1, 2});

  std::vector<std::pair<std::int32_t, h_rect_t<int>>> heard;
  // The callback runs after the move, so the unit already has its new area and the old one has to
  // be handed over separately.
  const on_moved_t note = [&](unit::unit_t& moved, const h_rect_t<int>& before) {
    heard.emplace_back(moved.id, before);
  };
  place_held(*holder, note);
  EXPECT_EQ(held->area(), (h_rect_t<int>{1, 2, 2, 3}));
  EXPECT_EQ(holder->hug->mark_a, (horizontal_t<int>{1, 2})) << "the front point follows the holder";
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, held->id);
  EXPECT_EQ(heard[0].second, (h_rect_t<int>{3, 1, 4, 2}));

  place_held(*holder, note);
  EXPECT_EQ(heard.size(), 1u) << "a unit already in place is not reported";
  place_held(*held, note);
  EXPECT_EQ(heard.size(), 1u) << "a unit holding nothing places nothing";
}

TEST_F(HeldPlacement, ALargerHolderTakesItsCellNearestTheFrontPointUpperLeftOnTies)
{
  auto& system = board({"########", "#000000#", "#000000#", "#000000#", "#000000#", "#000000#", "########"});
  struct case_t {
    horizontal_t<int> held_at;
    horizontal_t<int> placed;
  };
  // The holder covers 2..3 x 2..3; the front point's centre is half a
  // cell into the held unit's cell.
  for (const case_t& c : {case_t{{4, 2}, {3, 2}}, {{1, 4}, {2, 3}}, {{2, 1}, {2, 2}}, {{4, 4}, {3, 3}}}) {
    // The pair of the previous case would otherwise still stand on the same cells.
    system.registry.units().clear();
    auto holder = put(system, {2, 2}, 0x100, battle_kit::race_double);
    auto held = put(system, c.held_at, 0x100);
    unit::make_hug(*held, *holder);
    place_held(*holder, [](unit::unit_t&, const h_rect_t<int>&) {});
    EXPECT_EQ((horizontal_t<int>{held->area().left, held->area().top}), c.placed) << c.held_at.x << "," << c.held_at.y;
  }
}

TEST_F(HeldPlacement, AMoveOfAShownUnitUpdatesItsAreaAndOfAnyOtherKeepsItsFirstArea)
{
  auto& system = board({"#######", "#00000#", "#00000#", "#######"});
  moved_units().clear();
  auto user = put(system, {1, 1}, 0x01);
  auto target = put(system, {2, 1}, 0x100);
  auto bystander = put(system, {4, 1}, 0x100);
  act::action_t order;
  // The order's user and its subjects count as shown units. The bystander is neither, so its moves
  // go into the subject's map.
  order.user_id = user->id;
  order.user_area = user->area();
  order.subjects.push_back(make_subject(*target));
  act::subject_t& subject = *order.subjects.back();

  // The target holds the bystander; the hold takes it onto the target.
  unit::make_hug(*bystander, *target);
  place_held_noting(order, subject, *target);
  EXPECT_EQ(bystander->area(), target->area());
  bystander->set_position({3, 2});
  // This second call passes the target's area as the one before, yet the entry keeps 4,1 from the
  // first move and updates only where the unit is now.
  note_unit_moved(order, subject, *bystander, target->area());
  ASSERT_EQ(subject.moved_units.size(), 1u);
  EXPECT_EQ(subject.moved_units[bystander->id].before, (h_rect_t<int>{4, 1, 5, 2})) << "the area before its first move";
  EXPECT_EQ(subject.moved_units[bystander->id].after, (h_rect_t<int>{3, 2, 4, 3}));

  const h_rect_t<int> target_before = target->area();
  target->set_position({2, 2});
  note_unit_moved(order, subject, *target, target_before);
  user->set_position({1, 2});
  note_unit_moved(order, subject, *user, {1, 1, 2, 2});
  EXPECT_EQ(subject.area, (h_rect_t<int>{2, 2, 3, 3}));
  EXPECT_EQ(order.user_area, (h_rect_t<int>{1, 2, 2, 3}));
  EXPECT_EQ(subject.moved_units.size(), 1u) << "shown units are not kept in the map";
  // Four entries for three units: the bystander was moved by the hold and once more by hand.
  EXPECT_EQ(moved_units().size(), 4u) << "every move joins the list";
  moved_units().clear();
}

TEST_F(HeldPlacement, AMovedUnitIsListedAsAWeakReference)
{
  auto& system = board({"####", "#00#", "####"});
  moved_units().clear();
  {
    auto unit = put(system, {1, 1}, 0x100);
    add_moved_unit(*unit);
    ASSERT_EQ(moved_units().size(), 1u);
    EXPECT_EQ(moved_units()[0].lock(), unit);
    // The registry's reference goes here and the local one at the end of the block. The list entry
    // doesn't keep the unit alive, so whoever reads the list has to lock it and expect null.
    system.registry.units().clear();
  }
  EXPECT_TRUE(moved_units()[0].expired());
  moved_units().clear();
}

}  // namespace
}  // namespace tobiro::battle::logic
