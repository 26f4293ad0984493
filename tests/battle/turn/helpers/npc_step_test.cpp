/*
 * Drives one NPC step, the phase entry around it and the scope of a whole turn on a small walled
 * board. The unit's real decision is replaced by a scripted procedure, installed for the life of
 * the fixture, that returns a preset result and logs its calls as text. The tests set that result,
 * run the step, and read the outcome from the context, the unit's AI memory and the call log. A
 * context carries state from one step to the next, so table rows build a new one each time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/system/lower_objects.h"
#include "battle/turn/helpers/npc_step.h"
#include "battle/turn/helpers/npc_turn_procedure.h"
#include "battle/turn/helpers/turn_order_scope.h"
#include "battle/logic/step_board.h"
#include "game_data/bt_param.h"
#include "game_data/store/game_data_store.h"
#include "game_data/tdx_fixture.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using namespace battle_kit;
namespace unit = tobiro::battle::unit;

// Answers the unit's turn with a set result and reports every call.
struct scripted_procedure_t : npc_turn_procedure_t {
  // The log keeps the action count, the sixth argument and the valet mark, which is what the phase
  // test compares; the other arguments are dropped.
  std::int32_t npc_turn(npc_step_context_t&, unit::unit_t&, std::int32_t count, std::int32_t, std::int32_t,
                        std::int32_t c, bool first_valet) override
  {
    calls.push_back("turn " + std::to_string(count) + " " + std::to_string(c) + (first_valet ? " first valet" : ""));
    return result;
  }
  void refresh_positions(npc_step_context_t&) override { calls.push_back("refresh"); }
  // Returns the preset list without logging, so expected call lists hold no entry for this step.
  moved_units_t reindex_moved_units(npc_step_context_t&) override { return moved; }
  std::int32_t refocus_moved_units(npc_step_context_t&, const moved_units_t&) override
  {
    calls.push_back("refocus");
    return refocus;
  }
  void present_player_scope(npc_step_context_t&, unit::unit_t&, std::int32_t cell, const unit::sight_t&) override
  {
    calls.push_back("scope " + std::to_string(cell));
  }

  std::int32_t result = 0;
  moved_units_t moved;
  std::int32_t refocus = 0;
  std::vector<std::string> calls;
};

class NpcStep : public range_kit::StepBoard {
 protected:
  void SetUp() override
  {
    StepBoard::SetUp();
    // The walls leave a floor of 8 by 5 cells, x from 1 to 8 and y from 1 to 5. The base class
    // must be set up first, since the board comes from it.
    system = &board({"##########", "#00000000#", "#00000000#", "#00000000#", "#00000000#", "#00000000#", "##########"});
  }
  void TearDown() override
  {
    // The join test installs its own parameter table in global data, which would otherwise leak
    // into later tests.
    data::bt_param_reset();
    StepBoard::TearDown();
  }

  std::shared_ptr<range_kit::step_npc_t> make_npc(std::uint8_t side = 0)
  {
    auto npc = put_npc(*system, {1, 1}, battle::type_word_enemy);
    // Once erased, the unit is held by the returned pointer and not by the registry. Tests can
    // therefore make several on the same cell without filling the board, and must register one
    // themselves when it has to count.
    system->registry.units().erase(npc->id);
    npc->flags[0] = side;
    return npc;
  }

  // A player of one cell on the board.
  std::shared_ptr<test_unit_t> put_player(horizontal_t<int> at)
  {
    auto player = put(*system, at, battle::type_word_player);
    player->type = battle::unit_type_player;
    player->flags[0] = 1;
    system->registry.keep_player(player);
    return player;
  }

  battle::system_t* system = nullptr;
  act::order_list_t orders;
  scripted_procedure_t procedure;
  // Declared after procedure, so it is built later and destroyed earlier: the scripted object is
  // still alive while it is installed.
  scoped_install<npc_turn_procedure_t> use{npc_turn_procedure(), procedure};
};

TEST_F(NpcStep, TheTurnResultIsNotedInTheContextAndTheAiMemory)
{
  struct case_t {
    std::int32_t result;
    bool first_after;
    bool acted, declined, listed;
  };
  // A result of 1 means acted and -1 declined; both use up the first turn and list the unit. With
  // 0 the context keeps first set and the unit is not listed, as if no turn had been taken.
  for (const case_t c :
       {case_t{1, false, true, false, true}, {-1, false, false, true, true}, {0, true, false, false, false}}) {
    const auto npc = make_npc();
    npc_step_context_t context(*system, orders);
    procedure.result = c.result;
    EXPECT_EQ(npc_step(context, *npc, 1, 0, 0, 7), c.result);
    EXPECT_EQ(context.current, npc);
    EXPECT_EQ(context.first, c.first_after) << c.result;
    EXPECT_EQ(context.someone_acted, c.acted) << c.result;
    EXPECT_EQ(context.last_actor, c.acted ? npc : nullptr) << c.result;
    EXPECT_EQ(npc->ai_memory().busy, c.acted) << c.result;
    // Declining must raise both flags; in the other rows it is enough that one of them is clear.
    EXPECT_EQ(npc->ai_memory().ai_flag1 && npc->ai_memory().ai_flag2, c.declined) << c.result;
    EXPECT_EQ(context.acted_units.count(npc->id), c.listed ? 1u : 0u) << c.result;
  }
}

TEST_F(NpcStep, APhaseAsksForItsActionsAndTheFirstValetIsMarked)
{
  const auto plain = make_npc();
  const auto hasted = make_npc();
  hasted->add_passives(passive_27_zero);
  const auto valet = make_npc(0x02);
  struct case_t {
    std::int32_t mode;
    std::shared_ptr<range_kit::step_npc_t> unit;
    std::string call;
  };
  // Modes 2 and 4 ask for two actions. Mode 1 asks for one if the unit has the passive and for
  // none otherwise, which is why plain and hasted units both run in that mode. The scripted result
  // stays 0, and each row's new context still has first set, so the valet row gets its mark.
  for (const case_t& c : {case_t{2, plain, "turn 2 1"},
                          {4, plain, "turn 2 1"},
                          {1, hasted, "turn 1 1"},
                          {1, plain, "turn 0 1"},
                          {0, valet, "turn 0 1 first valet"}}) {
    procedure.calls.clear();
    npc_step_context_t context(*system, orders);
    const npc_step_result_t r = npc_step_entry(c.mode, context, *c.unit, 0, 0, 2, 3);
    EXPECT_TRUE(r.more);
    EXPECT_EQ(procedure.calls, (std::vector<std::string>{"refresh", c.call})) << c.mode;
  }
  npc_step_context_t later(*system, orders);
  // Clearing first by hand stands for an earlier turn in the same context; the same valet in the
  // same mode then loses its mark.
  later.first = false;
  procedure.calls.clear();
  EXPECT_FALSE(npc_step_entry(0, later, *valet, 0, 0, 3, 3).more);
  EXPECT_EQ(procedure.calls.back(), "turn 0 1") << "only the first turn of the valet side is marked";
}

TEST_F(NpcStep, AMovedPlayerIsShownAgainAndCheckedForATrap)
{
  const auto player = put_player({4, 3});
  const std::int32_t player_cell = std::int32_t(grid_no_of({4, 3}));
  // The rows use -1 for a party that has no checked cell, so the player's own cell number must
  // differ from it.
  ASSERT_NE(player_cell, -1);
  auto trap = std::make_shared<battle::ltrap_t>();
  trap->cell = {4, 3};
  system->registry.lowers().push_back({player_cell, trap});

  struct case_t {
    const char* what;
    std::int32_t result;
    std::int32_t refocus;
    bool player_moved;
    std::int32_t checked_cell;
    bool scope_shown;
    std::int32_t status;
    bool stop_flag;
  };
  // Two independent outcomes are mixed here. The scope is shown when the unit acted and refocus is
  // -1; a declined turn with the view lost leaves status -1 instead. The stop flag depends on the
  // player having moved onto a trap cell that differs from the party's entry cell, whatever
  // happens to the view. The last row therefore shows the scope without stopping.
  const case_t cases[] = {
      {"acted, view lost", 1, -1, true, -1, true, 0, true},
      {"declined, view lost", -1, -1, true, -1, false, -1, true},
      {"view kept", 1, 1, true, -1, false, 0, true},
      {"trap already checked there", 1, 0, true, player_cell, false, 0, false},
      {"player not moved", 1, -1, false, -1, true, 0, false},
  };
  for (const case_t& c : cases) {
    const auto npc = make_npc();
    procedure.calls.clear();
    procedure.result = c.result;
    procedure.refocus = c.refocus;
    procedure.moved = {npc};
    if (c.player_moved) procedure.moved.push_back(player);
    // The party is shared by all rows, so the entry cell is set afresh before each step.
    system->party.set_entry_cell(c.checked_cell);
    npc_step_context_t context(*system, orders);
    npc_step(context, *npc, 1, 0, 0, 1);
    const bool shown = std::find(procedure.calls.begin(), procedure.calls.end(),
                                 "scope " + std::to_string(player_cell)) != procedure.calls.end();
    EXPECT_EQ(shown, c.scope_shown) << c.what;
    EXPECT_EQ(context.scope_status, c.status) << c.what;
    EXPECT_EQ(context.stop_flag, c.stop_flag) << c.what;
  }
}

TEST_F(NpcStep, APendingJoinIsTakenOnceAndTheUnitStillTakesItsTurn)
{
  put_player({4, 3});
  data::bt_param_reset(fixture::document(fixture::tv_object{{"900", fixture::tv_object{{"10", race_valet}}}}));
  // The last number, 900, is the key of the table entry installed above, and that entry's value is
  // the race expected of the unit that joins.
  data::dungeon_section_for_change().extra_record = std::array<std::int32_t, 8>{6, 2, -1, 3, 3, 0, 0, 900};
  const auto npc = make_npc();
  npc_step_context_t context(*system, orders);
  procedure.result = 1;
  npc_step(context, *npc, 1, 0, 0, 1);
  EXPECT_FALSE(data::dungeon_section_get().extra_record) << "the record is taken out";
  ASSERT_TRUE(context.current);
  EXPECT_NE(context.current, npc) << "the valet that joined is the current unit";
  EXPECT_EQ(context.current->record->id, race_valet);
  // The context names the newcomer as the last actor although the scripted turn was run for npc,
  // whose AI memory is the one marked busy.
  EXPECT_EQ(context.last_actor, context.current);
  EXPECT_EQ(npc->ai_memory().busy, true) << "the turn was the stepped unit's";
  EXPECT_FALSE(orders.empty()) << "the join's presentation";

  procedure.calls.clear();
  // The first step consumed the record, so the same context now goes back to the stepped unit.
  npc_step(context, *npc, 1, 0, 0, 1);
  EXPECT_EQ(context.current, npc) << "no second join";
  EXPECT_EQ(procedure.calls.front(), "refresh");
}

TEST_F(NpcStep, TheTurnScopeMakesRoomForgetsTheLastCommandAndCountsBothTurns)
{
  const auto player_unit = put_player({4, 3});
  player_unit->pc = std::make_shared<battle::logic::pc_t>();
  player_unit->pc->last_command = {1, nullptr, 0x10000081};
  for (int i = 0; i < 9; ++i) {
    const auto npc = make_npc();
    // make_npc took the units out of the registry. They are put back so that the room reserved for
    // orders is checked against a populated board.
    system->registry.units()[npc->id] = npc;
  }
  // A copy, not a reference: both scopes below are measured against these starting counts.
  const battle::turn_block_t before = system->turns.block();
  {
    // Reserving room and clearing the last command happen on entry, so they are checked inside the
    // block; the counters are checked after the scope has ended.
    turn_scope_t scope(*system, orders);
    EXPECT_GE(orders.capacity(), turn_order_slots(system->registry.units().size()));
    EXPECT_EQ(player_unit->pc->last_command.id, 0u);
    EXPECT_EQ(player_unit->pc->last_command.flag, 0);
  }
  EXPECT_EQ(system->turns.block().npc_turn_count, before.npc_turn_count + 1);
  EXPECT_EQ(system->turns.block().turn_count, before.turn_count + 1);
  EXPECT_EQ(orders.size(), 1u) << "the turn's end";
  {
    turn_scope_t scope(*system, orders);
    // Only the NPC count obeys this flag. After two scopes turn_count is up by 2, while
    // npc_turn_count stays up by 1.
    scope.count_npc_turn = false;
  }
  EXPECT_EQ(system->turns.block().npc_turn_count, before.npc_turn_count + 1) << "a cleared flag counts nothing";
  EXPECT_EQ(system->turns.block().turn_count, before.turn_count + 2);
}

}  // namespace
