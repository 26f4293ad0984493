/*
 * Runs whole turns through run_turn and checks who steps, in which order, and what the turn
 * counts. The fixture supplies a command that records its call, may change the board through
 * during_command, and hands over player_action. The scripted unit turns log their calls as "id
 * pPHASE mMODE", so one list shows both the schedule and its cycles. Reactions travel through a
 * global queue, which is served once after the command and again after the steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/act/toppable.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/logic/actions/use_order.h"
#include "battle/turn/procedure/floor_pick_up.h"
#include "battle/turn/procedure/pending_command_check.h"
#include "battle/turn/procedure/run_turn.h"
#include "battle/turn/ai/turn_skill_uses.h"
#include "battle/turn/turn_board.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using turn_kit::TurnBoard;
namespace act = tobiro::battle::act;
namespace unit = tobiro::battle::unit;
using strings = std::vector<std::string>;

struct pending_command_t : pending_command_check_t {
  bool has_pending_command(battle::system_t&) override { return true; }
};

// Every facing reaches; notes each reaction's unit.
struct reaching_uses_t : null_turn_skill_uses_t {
  bool can_hit_with_facing(const unit::unit_t&, const unit::unit_t&, const info::skillinf_t&, std::int32_t) override
  {
    return true;
  }
  // Notes the unit's id, negated when the reaction is fresh, so one number carries both facts. The
  // order of the list is the order of the reactions.
  void use_reaction(act::order_list_t&, unit::unit_t& unit, unit::unit_t&, const info::skillinf_t&, std::int32_t,
                    std::int32_t, bool, bool fresh) override
  {
    used.push_back(unit.id * (fresh ? -1 : 1));
  }
  std::vector<std::int32_t> used;
};

const info::skillinf_t& strike()
{
  // Static, because queued reactions keep the address of this record and use it after the call
  // that queued them.
  static const info::skillinf_t record = [] {
    info::skillinf_t r{};
    r.skill_id = battle_kit::skill_a;
    return r;
  }();
  return record;
}

std::size_t turn_ends(const act::order_list_t& orders)
{
  return std::size_t(std::count_if(orders.begin(), orders.end(),
                                   [](const auto& o) { return dynamic_cast<act::turnend_t*>(o.get()) != nullptr; }));
}

const act::turnend_t& last_turn_end(const act::order_list_t& orders)
{
  return dynamic_cast<const act::turnend_t&>(*orders.back());
}

class RunTurn : public TurnBoard {
 protected:
  // Runs one turn and checks what holds for all of them: exactly one turn end, in last place. Note
  // that the two flags are taken in the opposite order to run_turn, which wants valets_only first.
  act::order_list_t turn(bool resume = false, bool valets_only = false)
  {
    commands = 0;
    // The command leaves one marker order and returns true. Tests that count orders therefore
    // include this marker and the turn end.
    const turn_command_t command = [&](act::order_list_t& orders, std::shared_ptr<act::action_t>& action,
                                       std::int32_t&) {
      ++commands;
      if (during_command) during_command();
      orders.push_back(turn_kit::marker_order(player->id));
      action = player_action;
      return true;
    };
    act::order_list_t orders = run_turn(*player, command, valets_only, resume);
    EXPECT_EQ(turn_ends(orders), 1u);
    EXPECT_NE(dynamic_cast<act::turnend_t*>(orders.back().get()), nullptr);
    return orders;
  }

  int commands = 0;
  std::function<void()> during_command;
  std::shared_ptr<act::action_t> player_action;
};

TEST_F(RunTurn, CountsTheTurnUnlessResumedOrACommandIsPending)
{
  const auto foe = enemy({6, 3});
  const std::string e = std::to_string(foe->id);
  pending_command_t pending;
  struct case_t {
    bool resume;
    bool pending;
    int commands;
    bool pc_turn;
    bool npc_turn;
    bool stepped;
  };
  // A resumed turn skips the command and the player's count but still steps the enemies. A pending
  // command does the reverse only in part: the command runs, yet neither count moves and nobody
  // steps.
  for (const case_t& c : {case_t{false, false, 1, true, true, true},
                          {true, false, 0, false, true, true},
                          {false, true, 1, false, false, false}}) {
    turns.calls.clear();
    std::optional<scoped_install<pending_command_check_t>> held;
    if (c.pending) held.emplace(pending_command_check(), pending);
    // Held by value, because the turn changes the live block and the counts are compared as
    // differences.
    const battle::turn_block_t before = system->turns.block();
    const act::order_list_t orders = turn(c.resume);
    EXPECT_EQ(commands, c.commands) << c.resume << c.pending;
    EXPECT_EQ(last_turn_end(orders).pc_turn, c.pc_turn) << c.resume << c.pending;
    EXPECT_EQ(last_turn_end(orders).reset_move, c.npc_turn) << c.resume << c.pending;
    EXPECT_EQ(system->turns.block().turn_count - before.turn_count, c.pc_turn ? 1u : 0u);
    EXPECT_EQ(system->turns.block().npc_turn_count - before.npc_turn_count, c.npc_turn ? 1u : 0u);
    // The foe has no script and does nothing, so it is asked in phase 1 and once more in phase 2.
    EXPECT_EQ(turns.calls, (c.stepped ? strings{e + " p1 m0", e + " p2 m0"} : strings{})) << c.resume << c.pending;
  }
}

TEST_F(RunTurn, ALandingThatMustBeResolvedFirstRunsTheValetsShortEntryAndNoWorldStep)
{
  struct stopping_pick_up_t : floor_pick_up_t {
    pick_up_result_t pick_up_floor_items(unit::unit_t&) override { return {{}, {}, true}; }
  } stopping;
  scoped_install<floor_pick_up_t> use{floor_pick_up(), stopping};
  const auto follower = valet({3, 3});
  enemy({6, 3});
  system->conditions().alert = battle::condition_record_t{5, 0.0f, 0};
  const battle::turn_block_t before = system->turns.block();
  // The move is what makes this a landing. The stopping pick-up stays installed for the second
  // turn below, which runs in full because the player does not move.
  during_command = [&] { player->set_position({2, 1}); };
  const act::order_list_t orders = turn();
  // Phase 0 is the short entry: the valet steps once and the enemy on the board is not asked.
  EXPECT_EQ(turns.calls, (strings{std::to_string(follower->id) + " p0 m0"}));
  EXPECT_TRUE(last_turn_end(orders).pc_turn);
  EXPECT_FALSE(last_turn_end(orders).reset_move);
  EXPECT_EQ(system->turns.block().turn_count - before.turn_count, 1u);
  EXPECT_EQ(system->turns.block().npc_turn_count, before.npc_turn_count) << "no npc turn is counted";
  ASSERT_TRUE(system->conditions().alert);
  EXPECT_EQ(system->conditions().alert->a, 5) << "the world does not advance";

  during_command = nullptr;
  turns.calls.clear();
  const act::order_list_t staying = turn();
  EXPECT_TRUE(last_turn_end(staying).reset_move) << "a turn without a move is a full one";
  // The full turn lets the world advance, so the count falls from 5 to 4.
  EXPECT_EQ(system->conditions().alert->a, 4);
}

TEST_F(RunTurn, UnitsListedToStepAtOnceStepBeforeTheScheduleWhenTheirRecordAllowsIt)
{
  const auto quick = enemy({6, 3});
  const auto slow = enemy({8, 3});
  info::unitinf_t quick_record = *quick->record;
  quick_record.flags69 |= 0x40;
  quick->record = &quick_record;
  // The list names the slow unit first, then an id that belongs to no unit, then the quick one.
  // Only the quick unit's record has the bit, so the other two entries are passed over, and the
  // list is empty after the turn.
  system->turns.set_immediate_steps({slow->id, 999, quick->id});
  turns.scripts[quick->id] = {1};
  turn();
  ASSERT_FALSE(turns.calls.empty());
  EXPECT_EQ(turns.calls.front(), std::to_string(quick->id) + " p1 m0");
  // A single phase 1 call means that the slow unit had its regular step and no additional one at
  // once.
  EXPECT_EQ(std::count(turns.calls.begin(), turns.calls.end(), std::to_string(slow->id) + " p1 m0"), 1);
  EXPECT_FALSE(system->turns.has_immediate_steps());
}

TEST_F(RunTurn, ADecidedBattleStepsNobody)
{
  enemy({6, 3});
  // A result is already set before the turn, so the command still runs but the schedule does not.
  data::result_section_get().latest_result = 1;
  const act::order_list_t orders = turn();
  EXPECT_TRUE(turns.calls.empty());
  // The command's marker and the turn end, with nothing between them.
  EXPECT_EQ(orders.size(), 2u);
}

TEST_F(RunTurn, TheShortScheduleStepsOnlyTheValetsOnce)
{
  const auto follower = valet({3, 2});
  enemy({6, 3});
  // With the start still pending, the short schedule also settles it: the log below holds one
  // "end" entry for the valet and none for the enemy.
  system->turns.block().valet_turn_start_pending = true;
  const act::order_list_t orders = turn(false, true);
  EXPECT_EQ(turns.calls, (strings{std::to_string(follower->id) + " p0 m0"}));
  EXPECT_EQ(turns.starts, (strings{"end " + std::to_string(follower->id) + " c1"}));
  EXPECT_TRUE(last_turn_end(orders).reset_move);
}

TEST_F(RunTurn, AHastedEnemyActsAgainInItsExtraCycle)
{
  const auto hasted = enemy({6, 3});
  hasted->add_passives(battle_kit::passive_27_zero);
  const auto plain = enemy({8, 4});
  // One answer per expected step: two for the hasted enemy and one for the other.
  turns.scripts[hasted->id] = {1, 1};
  turns.scripts[plain->id] = {1};
  const std::uint32_t serial = battle::logic::action_serial;
  const act::order_list_t orders = turn();
  const std::string h = std::to_string(hasted->id);
  const std::string p = std::to_string(plain->id);
  // Mode 1 marks the hasted unit's step in the regular cycle and mode 2 its step in the extra one;
  // the plain enemy has mode 0 and is absent from the extra cycle.
  EXPECT_EQ(turns.calls, (strings{h + " p1 m1", p + " p1 m0", h + " p1 m2"}));
  EXPECT_EQ(turns.starts, (strings{"start " + h + " c1", "start " + p + " c1", "start " + h + " c2"}));
  // One serial per step and one for the reset.
  EXPECT_EQ(battle::logic::action_serial - serial, 4u);
  // The marker and the turn end account for two, which leaves three orders for the three steps.
  EXPECT_EQ(orders.size(), 5u);
}

TEST_F(RunTurn, ASlowedEnemyTakesOnlyItsFloorEffectsWhenTheExtraCycleStarts)
{
  const auto hasted = enemy({6, 3});
  hasted->add_passives(battle_kit::passive_27_zero);
  const auto slowed = enemy({8, 4});
  slowed->add_passives(battle_kit::passive_27_two);
  const std::string h = std::to_string(hasted->id);
  const std::string s = std::to_string(slowed->id);
  // The second round repeats the turn while time stands. The slowed enemy is still reported, now
  // with "held", and in neither round does it get a second "start".
  for (const bool time_stands : {false, true}) {
    if (time_stands) system->conditions().stw = 1;
    // Set again in each round so that both begin with the enemies' start pending.
    system->turns.block().enemy_turn_start_pending = true;
    turns.starts.clear();
    turns.scripts[hasted->id] = {1, 1};
    turn();
    EXPECT_EQ(turns.starts, (strings{"start " + h + " c1", "start " + s + " c1", "start " + h + " c2",
                                     "slowed " + s + (time_stands ? " held" : "")}));
  }
}

TEST_F(RunTurn, NobodyToResetEndsTheEnemiesAndSkipsTheValetsExtraCycle)
{
  const auto idle_valet = valet({3, 2});
  const auto idle_enemy = enemy({6, 3});
  turn();
  const std::string v = std::to_string(idle_valet->id);
  const std::string e = std::to_string(idle_enemy->id);
  // Units that did nothing are asked again in every later entry of their
  // group, so the entries of the extra cycles would show.
  EXPECT_EQ(turns.calls, (strings{v + " p1 m0", v + " p2 m0", v + " p3 m0", e + " p1 m0", e + " p2 m0"}));
}

TEST_F(RunTurn, AStepAnsweringTwoGetsASecondStepUnlessTheUnitIsDown)
{
  // The first step answers 2 in both rounds; only the hit points left afterwards differ. With 100
  // the valet steps again in phase 2, logged with a dash, and with 0.5 it counts as down and gets
  // no second step.
  for (const double hp : {100.0, 0.5}) {
    const auto follower = valet({3, 2});
    turns.calls.clear();
    turns.scripts[follower->id] = {2, 1};
    turns.hp_after[follower->id] = hp;
    turn();
    const std::string v = std::to_string(follower->id);
    if (hp >= 1.0)
      EXPECT_EQ(turns.calls, (strings{v + " p1 m0", v + " p2 m0 -"}));
    else
      EXPECT_EQ(turns.calls, (strings{v + " p1 m0"}));
    // The next round puts a new valet on the same cell, and an old one left in the registry would
    // be asked too.
    system->registry.units().erase(follower->id);
  }
}

TEST_F(RunTurn, TheFollowUpPassiveStepsAUnitAgainAfterThePlayersUseOfItsSkill)
{
  const auto follower = valet({3, 2});
  follower->add_passives(battle_kit::passive_follow_up_self);
  player_action = std::make_shared<act::action_t>();
  player_action->user_id = player->id;
  // Only skill_a fits the follow-up passive. After it the valet steps twice in phase 1; after
  // skill_b the second scripted answer goes unused.
  for (const std::int32_t skill : {battle_kit::skill_a, battle_kit::skill_b}) {
    player_action->skill.skill_id = skill;
    turns.calls.clear();
    // Filled anew each round, because the number of answers used differs between the skills.
    turns.scripts[follower->id] = {1, 1};
    auto subject = std::make_unique<act::subject_t>();
    // The follower has to be a subject of the player's action, since this passive looks for its
    // own unit among the participants.
    subject->unit_id = follower->id;
    player_action->subjects.clear();
    player_action->subjects.push_back(std::move(subject));
    turn();
    const std::string v = std::to_string(follower->id);
    if (skill == battle_kit::skill_a)
      EXPECT_EQ(turns.calls, (strings{v + " p1 m0", v + " p1 m0"}));
    else
      EXPECT_EQ(turns.calls, (strings{v + " p1 m0"}));
  }
}

TEST_F(RunTurn, AnEntryThatKeepsYieldingOrdersIsRepeatedABoundedNumberOfTimes)
{
  valet({3, 2});
  // Each step now yields an order, which is what makes an entry repeat, so only the bound lets the
  // turn finish. With two registered units, for example, the count below is 3 * (1 + 2 + 1) = 12.
  turns.always_order = true;
  turn();
  // Three valet entries (the extra cycle resets nobody), each run once and
  // repeated up to the unit count plus one.
  EXPECT_EQ(turns.calls.size(), 3u * (1u + system->registry.units().size() + 1u));
}

TEST_F(RunTurn, TheCommandTakesTheFirstQualifyingReactionAndLeavesTheOthersQueued)
{
  const auto follower = valet({3, 2});
  const auto foe = enemy({3, 3});
  reaching_uses_t uses;
  scoped_install<turn_skill_uses_t> installed(turn_skill_uses(), uses);
  // With a command pending no unit steps, so the queue can be read afterwards as the command's own
  // reaction left it.
  pending_command_t pending;
  scoped_install<pending_command_check_t> held(pending_command_check(), pending);
  auto& queue = battle::logic::pending_reactions();
  // Left over from before the command: dropped.
  queue.push_back({foe, player, 1, &strike(), 0});
  // The valet's reaction has no skill record: it strikes with its attack,
  // which is not a quick skill, so it waits.
  during_command = [&] {
    queue.push_back({follower, foe, 1, nullptr, 0});
    queue.push_back({foe, follower, 1, &strike(), 0});
    queue.push_back({foe, player, 1, &strike(), 0});
  };
  turn();
  // One positive id: a single reaction ran and it was not a fresh one. The valet's entry was ahead
  // of it but did not qualify, and it is still at the front of the queue.
  EXPECT_EQ(uses.used, (std::vector<std::int32_t>{foe->id}));
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue.front().unit.lock(), follower);
}

TEST_F(RunTurn, ReactionsAfterTheStepsRunForEveryLiveUnitAndTarget)
{
  const auto follower = valet({3, 2});
  const auto foe = enemy({3, 3});
  reaching_uses_t uses;
  scoped_install<turn_skill_uses_t> installed(turn_skill_uses(), uses);
  // Queues the prepared reactions from inside a valet's step, after the point where leftovers from
  // before the command are dropped. The list is emptied after the first call, so later entries of
  // the same turn do not queue them again.
  struct queueing_turns_t : turn_kit::scripted_turns_t {
    std::int32_t valet_turn(const npc_turn_args_t& args) override
    {
      if (queued.empty()) return answer(args);
      for (auto& reaction : queued) battle::logic::pending_reactions().push_back(reaction);
      queued.clear();
      return answer(args);
    }
    std::vector<battle::logic::pending_reaction_t> queued;
  } queueing;
  scoped_install<unit_turns_t> installed_turns(unit_turns(), queueing);
  std::weak_ptr<unit::unit_t> vanished = enemy({5, 3});
  // The registry held the last owner, so erasing the unit ends its life while the weak pointer
  // remains. The assertion below makes sure of that before the pointer is queued.
  system->registry.units().erase(vanished.lock()->id);
  ASSERT_TRUE(vanished.expired());
  queueing.queued = {{player, foe, 1, &strike(), 0},
                     {follower, foe, 1, &strike(), 0},
                     {foe, follower, 1, &strike(), 0},
                     {vanished, follower, 1, &strike(), 0}};
  turn();
  // Here the whole queue is served in order, not just the first match. The player's reaction is a
  // fresh one, hence the minus sign, and the entry of the vanished unit is skipped.
  EXPECT_EQ(uses.used, (std::vector<std::int32_t>{-player->id, follower->id, foe->id}));
}

}  // namespace
