/*
 * Checks the building blocks that turn passive entries and turn events into battle orders. The
 * first tests run visitors over hand-built entries without a battle: a visitor returns false so
 * that the walk goes on, and leaves its result in variables the caller owns. The later tests run
 * on the turn board fixture and use its system and player. They cover two forms an effect can
 * take, orders appended to a list or suborders appended to one action. An order is read by casting
 * it to a reference of the expected type, so a wrong type throws and fails the test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battle/act/death_orders.h"
#include "battle/kit/battle_world.h"
#include "battle/act/hud_orders.h"
#include "battle/act/stage_orders.h"
#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/engine/trap_ignition.h"
#include "battle/logic/passive_visitors.h"
#include "battle/system/command_queues.h"
#include "battle/system/lower_objects.h"
#include "battle/turn/ai/enemy_memory.h"
#include "battle/turn/callbacks/order_sinks.h"
#include "battle/turn/procedure/refocus.h"
#include "battle/turn/callbacks/trigger_callbacks.h"
#include "battle/turn/orders/unit_group.h"
#include "battle/turn/turn_board.h"
#include "battle/unit/battle_memory.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/unit_passive_queries.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using turn_kit::TurnBoard;
namespace act = tobiro::battle::act;
namespace logic = tobiro::battle::logic;

// The visitors read these fields by position: target1 is the argument or mask, target2 and target3
// hold a value or a limit and an allowance, factor holds the real number. INT_MIN is the default
// because the side visitor takes it in target2 as "no particular value": such an entry answers for
// 7, while one with target2 = 8 does not.
info::passiveinf_t entry(std::int32_t arg, std::int32_t int0 = INT_MIN, std::int32_t int1 = INT_MIN, float real1 = 0.0f)
{
  info::passiveinf_t e{};
  e.kind = 1;
  e.target1 = arg;
  e.target2 = int0;
  e.target3 = int1;
  e.factor = real1;
  return e;
}

TEST(PassiveVisitors, RangeVisitorsKeepLoAndHiApart)
{
  struct case_t {
    const char* what;
    std::vector<info::passiveinf_t> entries;
    // Used only with a nonzero side_mask, where it is matched against the entry's target2.
    std::int32_t value;
    std::uint32_t side_mask;  // 0: the plain visitor
    double lo, hi;
  };
  const case_t cases[] = {
      {"one negative value moves only lo", {entry(0, INT_MIN, INT_MIN, -0.5f)}, 0, 0, -0.5, 0.0},
      {"zero leaves both", {entry(0, INT_MIN, INT_MIN, 0.0f)}, 0, 0, 0.0, 0.0},
      {"the extremes of both signs",
       {entry(0, INT_MIN, INT_MIN, 0.25f), entry(0, INT_MIN, INT_MIN, -0.25f), entry(0, INT_MIN, INT_MIN, 0.5f),
        entry(0, INT_MIN, INT_MIN, -0.75f)},
       0,
       0,
       -0.75,
       0.5},
      {"argument 1 answers side bit 0", {entry(1, INT_MIN, INT_MIN, 0.5f)}, 7, 1, 0.0, 0.5},
      {"argument 3 answers side bit 1", {entry(3, 7, INT_MIN, -0.5f)}, 7, 2, -0.5, 0.0},
      {"argument 1 is not asked by side bit 1", {entry(1, INT_MIN, INT_MIN, 0.5f)}, 7, 2, 0.0, 0.0},
      {"another value is skipped", {entry(1, 8, INT_MIN, 0.5f)}, 7, 1, 0.0, 0.0},
  };
  for (const case_t& c : cases) {
    double lo = 0.0, hi = 0.0;
    for (const info::passiveinf_t& e : c.entries) {
      // A new visitor is built for each entry, so the running bounds have to live outside it in lo
      // and hi. The result gets its own variable because commas inside braces would split the
      // argument of the test macro.
      const bool stops = c.side_mask == 0 ? logic::range_visitor_t{lo, hi}(e)
                                          : logic::side_range_visitor_t{c.value, c.side_mask, lo, hi}(e);
      EXPECT_FALSE(stops) << c.what;
    }
    // The factors are sums of powers of two, so widening them from float to double loses nothing
    // and the comparison is exact.
    EXPECT_DOUBLE_EQ(lo, c.lo) << c.what;
    EXPECT_DOUBLE_EQ(hi, c.hi) << c.what;
  }
}

// The liftable kinds are 0x8, 0x10, 0x20, 0x100, 0x200, 0x400 and 0x800, together 0x0F38. Clearing
// touches only these bits, whatever the argument asks, while the gathering visitor ors in the
// argument unfiltered. That is why 0xC7 leaves the usable mask alone yet shows up whole in the
// forbidden one.
TEST(PassiveVisitors, RestrictionMasksClearOnlyTheLiftableKinds)
{
  struct case_t {
    const char* what;
    std::uint32_t start;
    std::vector<std::int32_t> args;
    std::uint32_t cleared;
    std::uint32_t ored;
  };
  // As a signed argument, -1 has every bit set and reads as 0xFFFFFFFF in the masks.
  const std::int32_t all = -1;
  const case_t cases[] = {
      {"one kind", 0x0F38, {0x8}, 0x0F30, 0x8},
      {"every bit asked leaves the others", 0xFFFFFFFFu, {all}, ~0x0F38u, 0xFFFFFFFFu},
      {"kinds forbidden one by one add up", 0x0F38, {0x008 | 0x010 | 0x020, 0x100 | 0x200, 0x400 | 0x800}, 0, 0x0F38},
      {"bits 0x1, 0x2, 0x4, 0x40 and 0x80 stay", 0xC7, {0xC7}, 0xC7, 0xC7},
  };
  for (const case_t& c : cases) {
    // Both masks carry over between the arguments of one case. In the third case usable goes from
    // 0x0F38 to 0x0F00, 0x0C00 and then 0.
    std::uint32_t usable = c.start;
    std::uint32_t forbidden = 0;
    for (const std::int32_t arg : c.args) {
      EXPECT_FALSE(logic::restriction_clear_t{usable}(entry(arg))) << c.what;
      EXPECT_FALSE(logic::restriction_or_t{forbidden}(entry(arg))) << c.what;
    }
    EXPECT_EQ(usable, c.cleared) << c.what;
    EXPECT_EQ(forbidden, c.ored) << c.what;
  }
}

// An entry takes the smaller of its limit and the room, which is its allowance minus the current
// count, and never less than 0. With count 4, limit 3 and allowance 5 the room is 1, so 1 is taken
// and the count becomes 5.
TEST(PassiveVisitors, TheAllowanceTakesWhatRoomAndLimitLeave)
{
  struct case_t {
    const char* what;
    std::int32_t count;
    std::vector<info::passiveinf_t> entries;  // argument, limit, allowance
    std::int32_t count_after, taken, smallest;
  };
  const case_t cases[] = {
      {"a negative limit takes nothing but lowers the argument", 0, {entry(4, -1, 9)}, 0, 0, 4},
      {"the room is the smaller", 4, {entry(9, 3, 5)}, 5, 1, 9},
      {"the limit is the smaller", 0, {entry(9, 2, 5)}, 2, 2, 9},
      {"a full floor takes nothing", 6, {entry(9, 2, 5)}, 6, 0, 9},
      {"entries add up against one room", 0, {entry(3, 2, 5), entry(7, 2, 3)}, 3, 3, 3},
  };
  for (const case_t& c : cases) {
    // Starting at INT_MAX lets the first argument become the smallest, even when its entry takes
    // nothing.
    std::int32_t count = c.count, taken = 0, smallest = INT_MAX;
    // The count raised by one entry shrinks the room of the next: in the last case the first takes
    // 2 and the second, with allowance 3, finds room for only 1. The doubled parentheses keep the
    // commas in the braces from splitting the macro's argument.
    for (const info::passiveinf_t& e : c.entries)
      EXPECT_FALSE((logic::item_allowance_t{count, taken, smallest}(e))) << c.what;
    EXPECT_EQ(count, c.count_after) << c.what;
    EXPECT_EQ(taken, c.taken) << c.what;
    EXPECT_EQ(smallest, c.smallest) << c.what;
  }
}

TEST(PassiveVisitors, AnEntryCountedTwiceIsVisitedTwice)
{
  const info::passiveinf_t twice = entry(0x8, 1, 10);
  auto map = std::make_shared<data::passive_map_t>();
  // The 2u is how often the unit holds the passive. The walk calls the visitor that many times for
  // the one record.
  map->emplace(twice.kind, std::make_pair(data::passive_t{1, 0, &twice}, 2u));
  const data::passive_unit_t unit{map};

  // With limit 1 and allowance 10 each visit takes 1, so two visits give 2; a single visit would
  // stop at 1.
  std::int32_t count = 0, taken = 0, smallest = INT_MAX;
  EXPECT_FALSE(data::any_passive(unit, twice.kind, logic::item_allowance_t{count, taken, smallest}));
  EXPECT_EQ(taken, 2) << "a gathering visitor takes the entry's share twice";

  // Clearing bit 0x8 again changes nothing, so repeated visits matter to visitors that add up but
  // not to those that mask.
  std::uint32_t usable = 0x0F38;
  EXPECT_FALSE(data::any_passive(unit, twice.kind, logic::restriction_clear_t{usable}));
  EXPECT_EQ(usable, 0x0F30u) << "a mask visitor ends as with one visit";
}

class CallbackOrders : public TurnBoard {};

// An order may name a lone unit in its own field, where 0 means none, and a group in the list.
// Joining both, lone unit first, lets the tests compare either form with the ids they passed in.
std::vector<std::int32_t> units_of(const act::toppable_t& order)
{
  std::vector<std::int32_t> ids = order.units;
  if (order.unit != 0) ids.insert(ids.begin(), order.unit);
  return ids;
}

TEST_F(CallbackOrders, TheListSinkNamesOneUnitAloneAndSeveralAsAGroup)
{
  act::order_list_t orders;
  list_order_sink_t sink(*system, orders);
  // No unit, one unit and a group: the number of ids decides which field the sink fills and
  // whether the order waits for all.
  const std::vector<std::vector<std::int32_t>> namings{{}, {5}, {5, 6}};
  for (const auto& ids : namings) sink.log_line(u"line", ids);
  ASSERT_EQ(orders.size(), namings.size());
  for (std::size_t i = 0; i < namings.size(); ++i) {
    const auto& log = dynamic_cast<const act::log_t&>(*orders[i]);
    EXPECT_EQ(*log.text, u"line");
    EXPECT_EQ(units_of(log), namings[i]) << i;
  }
  EXPECT_TRUE(act::after_all(dynamic_cast<const act::toppable_t&>(*orders[1]))) << "a unit alone waits for all";
  EXPECT_FALSE(act::after_all(dynamic_cast<const act::toppable_t&>(*orders[2]))) << "a group does not";

  // Unlike a log line for one unit, a removal of unit 7 does not wait for all when related units
  // are passed with it.
  sink.del_unit_actor(7, 0.5, {2, 3});
  const auto& erase = dynamic_cast<const act::del_unit_actor_t&>(*orders.back());
  EXPECT_EQ(erase.unit, 7);
  EXPECT_EQ(erase.units, (std::vector<std::int32_t>{2, 3}));
  EXPECT_FALSE(act::after_all(erase)) << "related units chain the removal";
}

// In the action form a line becomes a suborder with variant 8 and keeps its text; the call for
// unit 4 and the one with no units add one suborder each.
TEST_F(CallbackOrders, TheActionSinkWritesItsLinesAtTimePointEight)
{
  act::action_t action;
  action_order_sink_t sink(action);
  sink.log_line(u"gained", {4});
  sink.show_dp(12, {});
  ASSERT_EQ(action.suborders.size(), 2u);
  const auto& line = dynamic_cast<const act::show_log_t&>(*action.suborders[0]);
  EXPECT_EQ(line.variant, 8);
  EXPECT_EQ(line.text, u"gained");
}

// The token stands for the dropped object's handle. Ownership differs by form, so a caller may go
// on using its handle after the list form but not after the action form.
TEST_F(CallbackOrders, TheListFormsCopyTheDropTokenAndTheActionFormMovesIt)
{
  auto token = std::make_shared<int>(1);

  act::order_list_t orders;
  present_item_drop(orders, *system, player->id, 31, token);
  ASSERT_EQ(orders.size(), 1u);
  const auto& discard = dynamic_cast<const act::discard_t&>(*orders[0]);
  EXPECT_EQ(discard.unit, player->id);
  EXPECT_TRUE(discard.units.empty());
  EXPECT_FALSE(discard.chained);
  EXPECT_FALSE(act::after_all(discard)) << "it does not wait for the commands already running";
  ASSERT_EQ(discard.objects.size(), 1u);
  EXPECT_EQ(discard.objects[0], token);
  // One reference is the local token, the other sits in the discard order. This has to be checked
  // before the handle is copied again below.
  EXPECT_EQ(token.use_count(), 2) << "the caller's handle stays valid";

  act::action_t action;
  // A separate copy is handed over, so token stays usable for the comparison at the end.
  std::shared_ptr<void> handed = token;
  present_item_drop(action, *system, 31, std::move(handed));
  EXPECT_FALSE(handed) << "the action form takes the handle";
  ASSERT_EQ(action.suborders.size(), 1u);
  const auto& held = dynamic_cast<const act::discard_object_so&>(*action.suborders[0]);
  EXPECT_EQ(held.variant, 7);
  EXPECT_EQ(held.object, token);
}

// The ext flag marks a trap that has yet to ignite; igniting clears it, which is what makes a
// second call do nothing. The function returns false in all three calls, so success shows in the
// flag and the suborders, not in the result.
TEST_F(CallbackOrders, ATrapIgnitesOnce)
{
  auto trap = std::dynamic_pointer_cast<battle::ltrap_t>(
      system->population.add_lower(*data::find_unitinf(battle_kit::trap_plain), {5, 4}, 0, 0));
  ASSERT_TRUE(trap);
  trap->ext = true;
  battle::lower_t plain;

  act::action_t action;
  EXPECT_FALSE(logic::ignite_dormant_trap(action, plain));
  EXPECT_TRUE(action.suborders.empty()) << "only traps ignite";
  EXPECT_FALSE(logic::ignite_dormant_trap(action, *trap));
  EXPECT_FALSE(trap->ext);
  ASSERT_EQ(action.suborders.size(), 2u);
  const auto& ignite = dynamic_cast<const act::ignite_actor_t&>(*action.suborders[0]);
  EXPECT_EQ(ignite.unit, trap->id);
  EXPECT_TRUE(ignite.ignite);
  EXPECT_TRUE(ignite.with_sound);
  EXPECT_EQ(dynamic_cast<const act::show_log_t&>(*action.suborders[1]).variant, 8);

  EXPECT_FALSE(logic::ignite_dormant_trap(action, *trap));
  EXPECT_EQ(action.suborders.size(), 2u) << "a second walk finds the trap awake";
}

// The action form compares the cell stored with each moved unit with the cell it stands on now,
// and sets the enemy's flag only if they differ.
TEST_F(CallbackOrders, APartyUnitThatMovedMakesTheEnemiesReplan)
{
  auto foe = enemy({8, 4});
  auto ally = valet({5, 3});
  struct case_t {
    const char* what;
    std::int32_t cell_shift;
    bool replans;
  };
  for (const case_t& c : {case_t{"a valet standing where it stood", 0, false}, {"a valet that moved", 1, true}}) {
    // The flag is cleared before each call, or a value set by the previous one would pass for a
    // new request.
    player_moved(foe->ai_memory()) = false;
    unit_moves_t moves;
    // The stored cell is the one held before the move. A shift of 0 means the valet did not move,
    // a shift of 1 makes the two cells differ.
    moves.units[ally->id] = {ally, unit_cell(*ally) - c.cell_shift};
    act::action_t action;
    refocus_moved_units(moves, action, false);
    EXPECT_EQ(player_moved(foe->ai_memory()), c.replans) << c.what;

    player_moved(foe->ai_memory()) = false;
    act::order_list_t orders;
    refocus_moved_units_as_orders(moves, orders, false);
    EXPECT_FALSE(player_moved(foe->ai_memory())) << c.what << ": the order form never asks for it";
  }
}

// Two entries are queued so that the back can be told from the front. The player is both user and
// subject, and the entry refers to it weakly, hence the lock calls.
TEST_F(CallbackOrders, ATriggeredUseWaitsAtTheBackOfItsQueue)
{
  info::skillinf_t skill{};
  std::deque<std::unique_ptr<battle::triggered_use_entry_t>> queue;
  queue_triggered_use(*player, queue, 11, nullptr);
  queue_triggered_use(*player, queue, 12, &skill);
  ASSERT_EQ(queue.size(), 2u);
  const battle::triggered_use_entry_t& last = *queue.back();
  EXPECT_EQ(last.user.lock(), player);
  EXPECT_EQ(last.subject.lock(), player);
  EXPECT_EQ(last.id, 12);
  // The entry keeps the address of the skill record, not a copy, so the record has to outlive the
  // queue.
  EXPECT_EQ(last.value, &skill);
  EXPECT_EQ(last.kind, 265);
}

// A flag starts a use only if the player also holds the passive that goes with it. The third case
// has both flags but only the second passive, so one use runs and an empty first pick does not end
// the search.
TEST_F(CallbackOrders, CellPassivesRunAFreshUseForEachFlagThePlayerHolds)
{
  struct case_t {
    const char* what;
    std::vector<int> passives;
    bool first, second;
    std::int32_t uses;
  };
  const case_t cases[] = {
      {"both flags, both passives", {battle_kit::passive_seen_anew, battle_kit::passive_sees_anew}, true, true, 2},
      {"the first flag alone", {battle_kit::passive_seen_anew, battle_kit::passive_sees_anew}, true, false, 1},
      {"the second is tried when the first picked nothing", {battle_kit::passive_sees_anew}, true, true, 1},
      {"no flag", {battle_kit::passive_seen_anew}, false, false, 0},
  };
  for (const case_t& c : cases) {
    // Passives would otherwise pile up from case to case and change the number of uses.
    player->passives->clear();
    for (const int owner : c.passives) player->add_passives(owner);
    // The counter belongs to shared dungeon data and keeps growing, so only the difference over
    // the call tells how many uses ran.
    const std::int32_t before = data::dung2_object().fresh_use_counter2;
    act::order_list_t orders;
    present_cell_passives(orders, *player, c.first, c.second);
    EXPECT_EQ(data::dung2_object().fresh_use_counter2 - before, c.uses) << c.what;
  }
}

}  // namespace
