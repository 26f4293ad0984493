/*
 * Checks the callbacks a turn hands to the rest of the battle: flushing collected scope changes,
 * refocusing after moves, the stay and step commands, and lookups on actions, traps and
 * difficulty. Scope changes are gathered in one object and flushed into an order list or an
 * action, while a separate shown state remembers what the screen already has, so a repeated value
 * sends nothing. Commands are built first and run later, filling an order list and noting
 * themselves on the player. Most tests after the scope ones share the fixture's system and player,
 * so some put state back or reset it between cases.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/act/actor_suborders.h"
#include "battle/act/marker_suborders.h"
#include "battle/act/movement_orders.h"
#include "battle/act/screen_orders.h"
#include "battle/act/stage_orders.h"
#include "battle/act/visibility_suborders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/engine/step_primitives_move_order.h"
#include "battle/system/lower_objects.h"
#include "battle/turn/callbacks/aura_callbacks.h"
#include "battle/turn/callbacks/floor_object_tests.h"
#include "battle/turn/procedure/player_commands.h"
#include "battle/turn/procedure/refocus.h"
#include "battle/turn/callbacks/scope_orders.h"
#include "battle/turn/callbacks/subject_search.h"
#include "battle/turn/callbacks/turn_use_services.h"
#include "game_data/records/floor_records.h"
#include "battle/logic/actions/pending_reactions.h"
#include "battle/turn/orders/unit_group.h"
#include "battle/turn/turn_board.h"
#include "battle/unit/battle_memory.h"
#include "game_data/records/skill_records.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using turn_kit::TurnBoard;
namespace act = tobiro::battle::act;
using tobiro::battle::logic::scoped_t;
using tobiro::battle::logic::shown_state_t;

// The kinds of the orders, in list order, with "+" for a chained order and
// "*" for one that waits for all.
std::vector<std::string> shape_of(const act::order_list_t& orders)
{
  std::vector<std::string> shape;
  for (const auto& order : orders) {
    const auto& top = dynamic_cast<const act::toppable_t&>(*order);
    // The first matching cast names the order. A kind not listed becomes "other", which no
    // expected shape contains, so an unexpected order fails the comparison.
    std::string kind = dynamic_cast<const act::hides_t*>(&top)          ? "hides"
                       : dynamic_cast<const act::discard_t*>(&top)      ? "discard"
                       : dynamic_cast<const act::marker_blind_t*>(&top) ? "blind"
                       : dynamic_cast<const act::marker_t*>(&top)       ? "markers"
                                                                        : "other";
    if (top.chained) kind += "+";
    if (act::after_all(top)) kind += "*";
    shape.push_back(kind);
  }
  return shape;
}

// Hides, blind and markers are chained or wait for all as the caller asks, but a discard is
// chained in both cases. Blind and markers are sent only when they differ from the shown state,
// or, for markers, when forced.
TEST(ScopeOrders, FlushesHidesDiscardsBlindAndMarkersAsTheirCasesAsk)
{
  struct call_t {
    bool hide;
    bool discard;
    std::set<std::int32_t> marked;
    bool chain;
    std::int32_t blind;
    bool force;
    std::vector<std::string> shape;
  };
  // The calls of a case run in order against one shown state, which starts with the given blind
  // value and marked set. In the second case blind 1 differs from 0 and is sent, then equals the
  // stored 1 and is not.
  struct case_t {
    const char* what;
    shown_state_t shown;
    std::vector<call_t> calls;
  };
  const case_t cases[] = {
      {"nothing collected, the same blind and clean marks", {2, {}}, {{false, false, {}, false, 2, false, {}}}},
      {"the same blind value twice",
       {0, {}},
       {{false, false, {}, false, 1, false, {"blind*"}}, {false, false, {}, false, 1, false, {}}}},
      {"forced markers equal to the shown set",
       {2, {4, 5}},
       {{false, false, {4, 5}, false, 2, true, {"markers*"}}, {false, false, {4, 5}, false, 2, false, {}}}},
      {"an empty marked set clears the shown one",
       {2, {4}},
       {{false, false, {}, false, 2, false, {}}, {false, false, {4}, false, 2, false, {"markers*"}}}},
      {"with chain", {2, {}}, {{true, true, {7}, true, 1, false, {"hides+", "discard+", "blind+", "markers+"}}}},
      {"without chain the discard is still chained",
       {2, {}},
       {{true, true, {7}, false, 1, false, {"hides*", "discard+", "blind*", "markers*"}}}},
  };
  for (const case_t& c : cases) {
    // Declared outside the call loop so that each call sees what the one before it left. In the
    // fourth case an empty set sends nothing but clears the shown {4}, so marking 4 again counts
    // as a change and is sent.
    shown_state_t shown = c.shown;
    for (const call_t& call : c.calls) {
      // The changes only point at the shown state, so a new collection for each call still updates
      // the same one.
      scoped_t changes;
      changes.shown_state = &shown;
      if (call.hide) changes.hides.emplace_back(4, 0.5, std::weak_ptr<void>());
      if (call.discard) changes.discards.push_back(std::make_shared<int>(1));
      changes.marked = call.marked;
      act::order_list_t orders;
      push_scope_orders(orders, std::move(changes), 9, call.chain, call.blind, call.force);
      EXPECT_EQ(shape_of(orders), call.shape) << c.what;
      // Reading the object after the move is intended: the flush has to leave its three
      // collections empty, so that no change can be sent twice.
      EXPECT_TRUE(changes.marked.empty() && changes.hides.empty() && changes.discards.empty()) << c.what;
      for (const auto& order : orders) {
        const auto& top = dynamic_cast<const act::toppable_t&>(*order);
        EXPECT_EQ(top.unit, 9) << c.what;
        EXPECT_TRUE(top.units.empty() && top.fresh && top.context == nullptr && top.aux == 0) << c.what;
      }
    }
  }
}

// The suborders come in the same sequence as in the list form: hides, discards, blind, markers.
// Here the blind argument is a mode, where 1 switches the blind on and 0 leaves it as it is.
TEST(ScopeOrders, TheActionFormHidesAtPointFiveAndHoldsDiscardsToPointFour)
{
  shown_state_t shown{2, {}};
  scoped_t changes;
  changes.shown_state = &shown;
  changes.hides.emplace_back(4, 0.5, std::weak_ptr<void>());
  changes.discards.push_back(std::make_shared<int>(1));
  changes.marked = {4};
  act::action_t action;
  push_scope_suborders(action, std::move(changes), 1);
  ASSERT_EQ(action.suborders.size(), 4u);
  EXPECT_EQ(dynamic_cast<act::hides_so&>(*action.suborders[0]).time_point, 5);
  EXPECT_EQ(dynamic_cast<act::discard_objects_so&>(*action.suborders[1]).anchor, 4);
  EXPECT_TRUE(dynamic_cast<act::marker_blind_so&>(*action.suborders[2]).blind);
  EXPECT_EQ(dynamic_cast<act::marker_so&>(*action.suborders[3]).units, (std::set<std::int32_t>{4}));
  EXPECT_EQ(shown.blind, 1);

  // A second, empty collection on the same shown state leaves the mode as the only thing that
  // could add a suborder.
  scoped_t moved;
  moved.shown_state = &shown;
  act::action_t quiet;
  push_scope_suborders(quiet, std::move(moved), 0);
  EXPECT_TRUE(quiet.suborders.empty()) << "mode 0 sends no blind switch";
  EXPECT_EQ(shown.blind, 1) << "and leaves the shown one";
}

class TurnCallbacks : public TurnBoard {};

// A player without the passive gets the neutral factors 1 and 1, so the aura data is valid even
// when nothing modifies it.
TEST_F(TurnCallbacks, AurasCarryThePassive119FactorsOrOneAndOne)
{
  const auto spec = aura_of(*player);
  EXPECT_EQ(spec.kind, 2);
  EXPECT_EQ(spec.a, 1.0f);
  EXPECT_EQ(spec.b, 1.0f);

  act::action_t action;
  push_aura_suborder(action, *player, true);
  ASSERT_EQ(action.suborders.size(), 1u);
  const auto& aura = dynamic_cast<act::change_aura_so&>(*action.suborders[0]);
  EXPECT_EQ(aura.unit, player->id);
  EXPECT_TRUE(aura.on);

  act::order_list_t orders;
  make_change_aura(orders, *player, false, true);
  ASSERT_EQ(orders.size(), 1u);
  const auto& order = dynamic_cast<act::change_aura_t&>(*orders[0]);
  EXPECT_EQ(order.unit, player->id);
  EXPECT_FALSE(order.aura_flag);
  EXPECT_TRUE(act::after_all(order));
}

// The result is 1 when the player is among the moves, -1 when only others moved and the refresh is
// left to the caller, and 0 when nothing remains to be done. The list form and the action form
// have to agree on it.
TEST_F(TurnCallbacks, RefocusTellsWhetherThePlayerMovedOrTheViewIsLeftToTheCaller)
{
  auto npc = enemy({6, 3});
  auto gone = enemy({7, 3});
  const std::int32_t npc_cell = unit_cell(*npc);
  const std::int32_t player_cell = unit_cell(*player);
  unit_moves_t npc_only;
  // Each entry pairs a unit with an earlier cell; one less than the present cell makes the unit
  // count as moved.
  npc_only.units[npc->id] = {npc, npc_cell - 1};
  unit_moves_t with_player = npc_only;
  with_player.units[player->id] = {player, player_cell - 1};
  unit_moves_t expired;
  expired.units[gone->id] = {gone, 0};
  // The unit expires only once both the registry and the local handle let go of it. Its id is read
  // for the erase before the handle is reset.
  system->registry.units().erase(gone->id);
  gone.reset();

  struct case_t {
    const char* what;
    const unit_moves_t* moves;
    bool refresh;
    std::int32_t result;
  };
  const unit_moves_t none;
  // Naming the type on the first row is enough for the compiler to deduce the list's type; the
  // other rows can then use plain braces.
  for (const case_t& c : {case_t{"no moves", &none, false, 0},
                          {"an expired unit only", &expired, false, 0},
                          {"the player among the moves", &with_player, false, 1},
                          {"npcs only, refreshed here", &npc_only, true, 0},
                          {"npcs only, left to the caller", &npc_only, false, -1}}) {
    act::order_list_t orders;
    EXPECT_EQ(refocus_moved_units_as_orders(*c.moves, orders, c.refresh), c.result) << c.what;
    act::action_t action;
    EXPECT_EQ(refocus_moved_units(*c.moves, action, c.refresh), c.result) << c.what << " (action)";
  }

  // Has to follow the table, whose cases need a player in the battle. Both the registry's note of
  // the player and its unit entry are removed.
  system->registry.forget_player();
  system->registry.units().erase(player->id);
  act::order_list_t orders;
  EXPECT_EQ(refocus_moved_units_as_orders(npc_only, orders, true), 0) << "no player unit in the battle";
}

// Building the command changes nothing the test looks at; calling it appends the order and notes
// the stay. The direction and the in-place flag come straight from the choice.
TEST_F(TurnCallbacks, StayAppendsOneStillOrderAndNotesTheStay)
{
  const stay_choice_t choice{3, true};
  const turn_command_t stay = stay_command(*player, &choice);
  act::order_list_t orders;
  std::shared_ptr<act::action_t> action;
  // A start value other than 0 shows that the command leaves the variable alone instead of
  // resetting it.
  std::int32_t flick = 7;
  EXPECT_FALSE(stay(orders, action, flick));
  ASSERT_EQ(orders.size(), 1u);
  const auto& still = dynamic_cast<act::still_t&>(*orders[0]);
  EXPECT_EQ(still.unit, player->id);
  EXPECT_EQ(still.direction, 3);
  EXPECT_TRUE(still.in_place);
  EXPECT_EQ(action, nullptr);
  EXPECT_EQ(flick, 7);
  ASSERT_TRUE(player->pc);
  EXPECT_EQ(player->pc->last_command.id, command_stay);
  // A stay has no record behind it, so the noted command carries only its id.
  EXPECT_EQ(player->pc->last_command.record, nullptr);
}

// Directions 0 to 8 are accepted as a range check on an unsigned number, so 0xFFFFFFFF, which is
// -1 when read as signed, is refused like 9. Direction 8 still gives a move order but keeps the
// cell, and direction 2 adds 1 to x.
TEST_F(TurnCallbacks, StepMovesUpToDirectionEightAndIgnoresLargerOnes)
{
  struct case_t {
    std::uint32_t direction;
    std::size_t orders;
    horizontal_t<int> cell;
  };
  const horizontal_t<int> start = player->cell;
  for (const case_t& c :
       {case_t{9, 0, start}, {0xFFFFFFFFu, 0, start}, {8, 1, start}, {2, 1, {start.x + 1, start.y}}}) {
    // A step changes the player's cell as soon as the command runs, so each case is put back on
    // the start cell.
    player->set_position(start);
    // Dropping the old notes proves that the command noted below comes from this case.
    player->pc.reset();
    const turn_command_t step = step_command(*player, &c.direction);
    act::order_list_t orders;
    std::shared_ptr<act::action_t> action;
    std::int32_t flick = 0;
    EXPECT_FALSE(step(orders, action, flick)) << c.direction;
    ASSERT_EQ(orders.size(), c.orders) << c.direction;
    if (c.orders) {
      const auto& move = dynamic_cast<act::move_t&>(*orders[0]);
      EXPECT_EQ(move.cell_x, c.cell.x) << c.direction;
      EXPECT_EQ(move.cell_y, c.cell.y) << c.direction;
    }
    EXPECT_EQ(player->cell, c.cell) << c.direction;
    // The step is noted even when its direction was refused and no order was made.
    ASSERT_TRUE(player->pc);
    EXPECT_EQ(player->pc->last_command.id, command_step) << c.direction;
  }
}

// Two questions have to be answered yes: a participant fits the side mask, and the action's skill
// is one the entry names. In the mask 1 stands for the same side, 2 for the other side and 4 for
// the player itself.
TEST_F(TurnCallbacks, Passive127AsksForASideOrThePlayerAndThenForTheSkill)
{
  act::action_t action;
  action.skill.skill_id = 0x22000010;
  auto self = std::make_unique<act::subject_t>();
  self->unit_id = player->id;
  self->unit_flags = player->flags[0];
  action.subjects.push_back(std::move(self));

  struct case_t {
    const char* what;
    // Mask 6 is 2 | 4. The player is the only subject at this point, so 2 alone fails and 6
    // matches through the 4.
    std::int32_t mask;
    std::int32_t skill;
    bool matches;
  };
  for (const case_t& c : {case_t{"mask 0", 0, 0x22000010, false},
                          {"the other side only", 2, 0x22000010, false},
                          {"the other side or the player itself", 6, 0x22000010, true},
                          {"the same side", 1, 0x22000010, true},
                          {"the same side with another skill", 1, 0x22000011, false}}) {
    info::passiveinf_t entry{};
    entry.target1 = c.mask;
    // INT32_MIN here names no skill and is no wildcard: the last row, whose target3 differs from
    // the action's skill by one, must not match.
    entry.target2 = INT32_MIN;
    entry.target3 = c.skill;
    entry.skill_id = INT32_MIN;
    EXPECT_EQ(passive127_matches(entry, action, *player), c.matches) << c.what;
  }

  // With an enemy added to the subjects, mask 2 now matches, though it failed in the table when
  // the player was alone.
  auto foe = enemy({6, 3});
  auto other = std::make_unique<act::subject_t>();
  other->unit_id = foe->id;
  // The two flag values are packed into one number, the second shifted up by eight bits.
  other->unit_flags = std::uint32_t{foe->flags[0]} | (std::uint32_t{foe->flags[1]} << 8);
  action.subjects.push_back(std::move(other));
  info::passiveinf_t entry{};
  entry.target1 = 2;
  // The skill may stand in target2 as well: target3 is 0 here, and one matching field is enough.
  entry.target2 = 0x22000010;
  EXPECT_TRUE(passive127_matches(entry, action, *player)) << "a participant of the other side";
}

// A unit can appear more than once in an action. For the ids 4, 5, 4 the answer for 4 is index 2,
// not index 0. The pointer returned is borrowed, since the action owns its subjects.
TEST_F(TurnCallbacks, TheLastSubjectOfAUnitIsTheOneAddedLastAndNoneIsNull)
{
  act::action_t action;
  for (const std::int32_t id : {4, 5, 4}) {
    auto subject = std::make_unique<act::subject_t>();
    subject->unit_id = id;
    action.subjects.push_back(std::move(subject));
  }
  EXPECT_EQ(last_subject_of(action, 4), action.subjects[2].get());
  EXPECT_EQ(last_subject_of(action, 5), action.subjects[1].get());
  EXPECT_EQ(last_subject_of(action, 6), nullptr);
}

// The test goes by the object's type, so a trap with default values already passes.
TEST_F(TurnCallbacks, OnlyTrapsPassTheTrapTest)
{
  battle::ltrap_t trap;
  battle::lower_t plain;
  EXPECT_TRUE(is_trap(trap));
  EXPECT_FALSE(is_trap(plain));
}

// The request is not carried out at once but copied into a queue under other names: reacting
// becomes unit, other becomes target and code becomes extra. The units are held weakly, and the
// skill by its address.
TEST_F(TurnCallbacks, AUsesReactionRequestWaitsInTheTurnsQueue)
{
  auto foe = enemy({6, 3});
  info::skillinf_t counter{};
  battle::logic::reaction_request_t request;
  request.reacting = foe;
  request.other = player;
  request.skill = &counter;
  request.code = 123;
  turn_use_services().queue_reaction(request);
  // The queue is reached through a global accessor, so the count of 1 also relies on it being
  // empty when the test starts.
  ASSERT_EQ(battle::logic::pending_reactions().size(), 1u);
  const battle::logic::pending_reaction_t& queued = battle::logic::pending_reactions().front();
  EXPECT_EQ(queued.unit.lock(), foe);
  EXPECT_EQ(queued.target.lock(), player);
  EXPECT_EQ(queued.forced, 0);
  EXPECT_EQ(queued.skill, &counter);
  EXPECT_EQ(queued.extra, 123);
}

// The flags are read from the current difficulty at each call, so a change takes effect without
// building the services again.
TEST_F(TurnCallbacks, AUseTakesItsRuleFlagsFromTheBattlesDifficulty)
{
  // A copy is altered, which leaves the shared difficulty record as it was.
  info::difficultyinf_t freeing = *system->difficulty();
  freeing.rule_flags = 0x22;
  const info::difficultyinf_t* const chosen = system->difficulty();
  system->set_difficulty(&freeing);
  EXPECT_EQ(turn_use_services().rule_flags(), 0x22u) << "MP and TP cost nothing";
  // The battle has to get its own record back before the local copy goes out of scope, because it
  // was given only an address. The last check also shows that 0x22 was not kept.
  system->set_difficulty(chosen);
  EXPECT_EQ(turn_use_services().rule_flags(), std::uint32_t(chosen->rule_flags));
}

}  // namespace
