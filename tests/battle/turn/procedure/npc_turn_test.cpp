/*
 * Checks npc_turn, bogey_turn and takes_part on a board whose unit turns are scripted. The braced
 * argument of npc_turn holds the orders, action, unit, mode, player, phase, may_act and two
 * further flags; the tests vary these together with the unit's AI memory. The last attacker, the
 * action serial, the rule hooks and the skill uses live outside the units, so a test sets or
 * installs the ones it depends on before the call and measures the serial as a difference.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/logic/actions/action_serial.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/rule_hooks.h"
#include "battle/logic/side_filter.h"
#include "battle/turn/procedure/npc_turn.h"
#include "battle/turn/procedure/turn_participants.h"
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

// Stands in for the skill choice. It counts the calls, copies the treatment in force at that
// moment, because the treatment is gone once the step returns, and answers 1, which the bogey
// tests then expect as the result of the whole step.
struct counted_use_t : null_turn_skill_uses_t {
  std::int32_t ai_use_skill(act::order_list_t&, const std::shared_ptr<act::action_t>&, unit::unit_t&, unit::unit_t*,
                            std::int32_t, bool) override
  {
    ++uses;
    const std::shared_ptr<const battle::logic::treatment_t> held = battle::logic::meddling_treatment_current();
    // Assigning a fresh pair also empties the cell list, so cells from an earlier call do not pile
    // up.
    meddling = {held->kind, {}};
    for (const stratum::grid_no cell : held->cells) meddling.second.push_back(static_cast<std::int32_t>(cell));
    return 1;
  }
  int uses = 0;
  // The meddling treatment in force while the skill was chosen.
  std::pair<battle::logic::treatment_kind, std::vector<std::int32_t>> meddling;
};

// The world's sacrifice lasts, and computer-controlled units are stopped.
struct stopped_world_t : battle::logic::null_rule_hooks_t {
  bool sacrifice_marker() override { return true; }
  std::int32_t npc_stop_count() override { return 1; }
};

// A minimal concrete step for filling a reaction slot. Its check refuses and its apply does
// nothing, since the test only looks at the slot's reference and active flag.
struct held_step_t : battle::logic::step_data_t {
  bool check(battle::unit_t&, battle::unit_t&) override { return false; }
  std::int32_t apply(battle::unit_t&, battle::unit_t&) override { return 0; }
};

using NpcTurn = TurnBoard;

TEST_F(NpcTurn, EachStepTakesASerialAndGoesToTheTurnOfItsClass)
{
  const auto foe = enemy({4, 2});
  const auto follower = valet({5, 2});
  const auto stranger = put_npc(*system, {6, 2}, 0);
  // With type 0 the unit belongs to neither the enemies nor the valets. Its step still takes a
  // serial, but no scripted turn is called, which is why turns.calls holds two entries for three
  // steps.
  stranger->type = 0;
  act::order_list_t orders;
  const std::shared_ptr<act::action_t> none;
  for (const auto& unit : {foe, follower, stranger}) {
    const std::uint32_t serial = battle::logic::action_serial;
    npc_turn({orders, none, *unit, 0, player.get(), 1, true, true, false});
    EXPECT_EQ(battle::logic::action_serial - serial, 1u);
  }
  EXPECT_EQ(turns.calls,
            (std::vector<std::string>{std::to_string(foe->id) + " p1 m0", std::to_string(follower->id) + " p1 m0"}));
}

TEST_F(NpcTurn, AnEnemyThatDidSomethingLetsGoOfItsReactionSlots)
{
  const auto foe = enemy({4, 2});
  battle::logic::ai_t& ai = foe->ai_memory();
  act::order_list_t orders;
  const std::shared_ptr<act::action_t> none;
  for (const std::int32_t result : {0, 1}) {
    // Both slots are filled anew in each round, so the round with result 1 does not start from
    // what the round with result 0 left behind.
    ai.side_step.data = std::make_unique<held_step_t>();
    ai.side_step.data->reference = player;
    ai.back_step.data = std::make_unique<held_step_t>();
    ai.back_step.data->reference = player;
    ai.back_step.data->active = true;
    turns.scripts[foe->id] = {result};
    npc_turn({orders, none, *foe, 0, player.get(), 1, true, true, false});
    // The fixture still owns the player, so an expired reference means that the slot was cleared,
    // not that its target died. The two slots are released differently: the side step loses its
    // reference, while the back step only becomes inactive and keeps its own.
    EXPECT_EQ(ai.side_step.data->reference.expired(), result != 0);
    EXPECT_EQ(ai.back_step.data->active, result == 0);
    EXPECT_FALSE(ai.back_step.data->reference.expired());
  }
}

TEST_F(NpcTurn, TheBogeyAnswersOnlyThePlayersAttackInTheMiddlePhases)
{
  const auto bogey = put_npc(*system, {2, 2}, battle::type_word_bogey);
  counted_use_t uses;
  scoped_install<turn_skill_uses_t> installed(turn_skill_uses(), uses);
  // Two distinct values, so that the checks below show which counter ends up in uses_a (41) and
  // which in uses_b (42).
  data::dung2_object().fresh_use_counter = 41;
  data::dung2_object().fresh_use_counter2 = 42;
  const auto quiet = std::make_shared<act::action_t>();
  quiet->skill.skill_id = 0x14000001;
  const auto loud = std::make_shared<act::action_t>();
  loud->skill.skill_id = battle_kit::skill_a;
  const auto foe = enemy({4, 2});
  struct case_t {
    const char* name;
    bool may_act;
    std::int32_t phase;
    std::int32_t mode;
    bool moved_held;
    bool player_attacked;
    std::shared_ptr<act::action_t> action;
    std::int32_t result;
  };
  // The first row is the accepted pattern and most later rows change one thing about it. A missing
  // action does not prevent the answer, while the quiet skill does. In mode 2 the answer depends
  // on moved_held: the held move gives 0 and the extra cycle gives 1.
  for (const case_t& c : {case_t{"answers", true, 1, 0, false, true, loud, 1},
                          {"no action", true, 2, 0, false, true, nullptr, 1},
                          {"second step", false, 1, 0, false, true, loud, 0},
                          {"phase 0", true, 0, 0, false, true, loud, 0},
                          {"phase 3", true, 3, 0, false, true, loud, 0},
                          {"quiet skill", true, 1, 0, false, true, quiet, 0},
                          {"other attacker", true, 1, 0, false, false, loud, 0},
                          {"held move", true, 1, 2, true, true, loud, 0},
                          {"extra cycle", true, 1, 2, false, true, loud, 1},
                          {"sacrifice", true, 1, 0, false, true, loud, 0}}) {
    // Declared before the optional installation so that it outlives it. The other cases leave the
    // optional empty and keep the hooks already in place.
    stopped_world_t stopped;
    std::optional<scoped_install<battle::logic::rule_hooks_t>> sacrifice;
    if (std::string(c.name) == "sacrifice") sacrifice.emplace(battle::logic::rule_hooks(), stopped);
    uses.uses = 0;
    // The same bogey serves every case, so the marks of an earlier answer must be wiped or a
    // refusing case would still show 41 and 42.
    bogey->ai_memory().uses_a = bogey->ai_memory().uses_b = 0;
    bogey->ai_memory().ai_flag2 = c.moved_held;
    // The player's pointer has a more derived type than foe's, so it is converted explicitly to
    // give both branches a common type.
    battle::logic::last_attacker() = c.player_attacked ? std::shared_ptr<unit::unit_t>(player) : foe;
    act::order_list_t orders;
    EXPECT_EQ(npc_turn({orders, c.action, *bogey, c.mode, player.get(), c.phase, c.may_act, true, false}), c.result)
        << c.name;
    EXPECT_EQ(uses.uses, c.result) << c.name;
    // The marks are written only when the bogey answers; a refused step leaves them at the 0 set
    // above.
    EXPECT_EQ(bogey->ai_memory().uses_a, c.result ? 41 : 0) << c.name;
    EXPECT_EQ(bogey->ai_memory().uses_b, c.result ? 42 : 0) << c.name;
  }
}

TEST_F(NpcTurn, TheBogeyChoosesUnderItsMeddleCellsOnTheFloorOnly)
{
  const auto bogey = put_npc(*system, {2, 2}, battle::type_word_bogey);
  counted_use_t uses;
  scoped_install<turn_skill_uses_t> installed(turn_skill_uses(), uses);
  battle::logic::last_attacker() = std::shared_ptr<unit::unit_t>(player);
  // A saved list may hold cells of another floor.
  bogey->ai_memory().ai_queue2 = {12, -3, 13, 1 << 30};
  act::order_list_t orders;
  ASSERT_EQ(npc_turn({orders, nullptr, *bogey, 0, player.get(), 1, true, true, false}), 1);
  EXPECT_EQ(uses.meddling.first, battle::logic::treatment_kind::listed_cells);
  // Of the four saved numbers, -3 and 1 << 30 are dropped because they are no cells of this floor,
  // and 12 and 13 stay in their order.
  EXPECT_EQ(uses.meddling.second, (std::vector<std::int32_t>{12, 13}));
  EXPECT_EQ(battle::logic::meddling_treatment_current()->kind, battle::logic::treatment_kind::none)
      << "the treatment ends with the step";
}

TEST_F(NpcTurn, AHeldBogeyDoesNothing)
{
  const auto bogey = put_npc(*system, {2, 2}, battle::type_word_bogey);
  counted_use_t uses;
  scoped_install<turn_skill_uses_t> installed(turn_skill_uses(), uses);
  battle::logic::last_attacker() = std::shared_ptr<unit::unit_t>(player);
  bogey->log = std::make_shared<battle::logic::log_t>();
  bogey->log->counter = -2;
  act::order_list_t orders;
  // Calls bogey_turn directly, so the result comes from the bogey's own procedure without the
  // dispatch in npc_turn. A counter of -2 alone does not hold the bogey: it acts and the counter
  // goes back to 0.
  EXPECT_EQ(bogey_turn(orders, nullptr, *bogey, 0, player.get(), 1, true), 1);
  EXPECT_EQ(bogey->log->counter, 0);
  bogey->add_passives(battle_kit::passive_28_two);
  // The first call left the counter at 0, so it is lowered again. Now the same value combined with
  // the passive holds the bogey, and the use count of 1 below shows that the second call never
  // reached the skill choice.
  bogey->log->counter = -2;
  EXPECT_EQ(bogey_turn(orders, nullptr, *bogey, 0, player.get(), 1, true), 0);
  EXPECT_EQ(uses.uses, 1);
}

TEST_F(NpcTurn, TheParticipantTestReadsStateFlagsMarksAndTheActionCheck)
{
  const auto plain = enemy({4, 2});
  const auto object = put_npc(*system, {5, 2}, battle::type_word_enemy, battle_kit::race_object);
  stopped_world_t stopped;
  // A changed copy, so that the exclusion bit is not written to the record that the unit came
  // with.
  info::unitinf_t excluded_record = *plain->record;
  excluded_record.flags70 |= 0x02;
  struct case_t {
    const char* name;
    std::shared_ptr<range_kit::step_npc_t> unit;
    std::uint8_t state;
    std::uint8_t awake;
    bool resume;
    bool acted;
    bool moved;
    bool held_back;
    bool listed;
    bool excluded;
    bool stopped;
    bool takes_part;
  };
  // Having acted or moved matters only in a resumed turn, and state bit 0x01 lifts it. Being held
  // back matters only while the awake flag is set, and 0x10 lifts it. The stop from the hooks is
  // lifted by 0x02 or 0x10. The excluded record and the object race win over the state bits set in
  // their rows.
  for (const case_t& c :
       {case_t{"plain", plain, 0, 1, false, false, false, false, false, false, false, true},
        {"acted before", plain, 0, 1, false, true, true, false, false, false, false, true},
        {"acted, resumed", plain, 0, 1, true, true, false, false, false, false, false, false},
        {"moved, resumed", plain, 0, 1, true, false, true, false, false, false, false, false},
        {"resumed, exempt", plain, 0x01, 1, true, true, false, false, false, false, false, true},
        {"held back", plain, 0, 1, false, false, false, true, false, false, false, false},
        {"held back asleep", plain, 0, 0, false, false, false, true, false, false, false, true},
        {"held back, exempt", plain, 0x10, 1, false, false, false, true, false, false, false, true},
        {"stepped already", plain, 0, 1, false, false, false, false, true, false, false, false},
        {"excluded", plain, 0x10, 1, false, false, false, false, false, true, false, false},
        {"an object", object, 0x02, 1, false, false, false, false, false, false, false, false},
        {"cannot act", plain, 0, 1, false, false, false, false, false, false, true, false},
        {"cannot act, valet kind", plain, 0x02, 1, false, false, false, false, false, false, true, true},
        {"cannot act, further kind", plain, 0x10, 1, false, false, false, false, false, false, true, true}}) {
    std::optional<scoped_install<battle::logic::rule_hooks_t>> stop;
    if (c.stopped) stop.emplace(battle::logic::rule_hooks(), stopped);
    unit::unit_t& u = *c.unit;
    const info::unitinf_t* record = u.record;
    if (c.excluded) u.record = &excluded_record;
    u.flags[0] = c.state;
    u.flags[1] = c.awake;
    battle::logic::ai_t& ai = c.unit->ai_memory();
    ai.busy = c.acted;
    ai.ai_flag1 = c.moved;
    ai.ai_flag3 = c.held_back;
    // The set holds the ids of units that have already stepped; finding its own id there is enough
    // to keep a unit out.
    const std::set<std::int32_t> acted = c.listed ? std::set<std::int32_t>{u.id} : std::set<std::int32_t>{};
    EXPECT_EQ(takes_part(u, c.resume, acted), c.takes_part) << c.name;
    // The unit is reused by later cases and the changed record is local to this test, so the
    // original pointer must go back.
    u.record = record;
  }
}

}  // namespace
