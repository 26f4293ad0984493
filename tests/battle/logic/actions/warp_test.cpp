/*
 * Runs warp skills in a walled room and checks who moves, where they land and what the orders
 * report. warp_record builds the skill, the fixture's warp puts it through a whole skill use, and
 * the returned run holds the targets and orders to inspect. Landing cells come from floor.points,
 * which a test must fill before the skill runs. The last test asks the AI's estimate of the same
 * skill without running it.
 */
#include "battle/logic/actions/warp_action.h"

#include <algorithm>

#include "battle/logic/actions/outcome_kit.h"
#include "battle/kit/listed_warp_floor.h"
#include "battle/kit/skill_engine_driver.h"
#include "battle/logic/actions/ai_estimates.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/step_board.h"
#include "battle/system/battle_system.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

// Builds a skill of kind 7, the number for which estimate_of_kind answers with estimate_warp. The
// defaults serve nearly all the tests; the one that warps a unit onto its own cell passes 2 as
// kind.
info::skillinf_t warp_record(std::int32_t kind = 1, std::int32_t mode = 1)
{
  info::skillinf_t r = info::make_program_skill_record(7);
  r.reserved85[0] |= 0x10;  // decided by the hit test
  r.first_param = kind;
  r.int_params[0] = mode;
  return r;
}

class Warp : public range_kit::StepBoard {
 protected:
  // Draws one room with a wall all round. The default 14 by 6 leaves x from 1 to 12 and y from 1
  // to 4 open, so a point given to the floor must lie in that range to be a room cell.
  system_t& open_room(int width = 14, int height = 6)
  {
    std::vector<std::string> rows(std::size_t(height), std::string(std::size_t(width), '0'));
    for (std::string& row : rows) row.front() = row.back() = '#';
    rows.front() = rows.back() = std::string(std::size_t(width), '#');
    return board(rows);
  }

  std::unique_ptr<use_run_t> warp(const std::shared_ptr<unit::unit_t>& user,
                                  const std::vector<std::shared_ptr<unit::unit_t>>& targets,
                                  const info::skillinf_t& record)
  {
    skill_use_t use(&record, 0, {}, false);
    return run_skill_use(use, user, targets);
  }

  // Must be declared before installed, which refers to it: members are built in this order and
  // destroyed in reverse, so the list outlives its installation.
  listed_warp_floor_t floor;
  scoped_install<floor_warp_t> installed{floor_warp(), floor};
};

TEST_F(Warp, OnlyAPassive136WithAValueOrABlockKeepsAUnitInPlace)
{
  system_t& system = open_room();
  floor.points = {{11, 4}};
  const info::passiveinf_t stays = passive_entry(136, 1);
  const info::passiveinf_t zero = passive_entry(136, 0);
  struct case_t {
    const info::passiveinf_t* passive;
    bool blocked;
    bool warped;
  };
  // A passive 136 whose value is 0 counts as none, so that target still warps. Value 1 holds it in
  // place, and so does the block flag with no passive at all.
  for (const case_t c :
       {case_t{nullptr, false, true}, {&zero, false, true}, {&stays, false, false}, {nullptr, true, false}}) {
    auto user = put(system, {1, 4}, 0x100);
    auto target = put(system, {1, 1}, 0x100);
    if (c.passive) give_passive_entry(*target, *c.passive);
    const info::skillinf_t record = warp_record();
    skill_use_t use(&record, 0, {}, false);
    // The run is put together by hand instead of through warp, because warp_blocked has to be set
    // on the target's combatant before the actions run.
    use_run_t run;
    run.user = std::make_unique<combatant_t>(user);
    run.targets.push_back(std::make_unique<combatant_t>(target));
    run.targets.front()->warp_blocked = c.blocked;
    target_gate_t gate;
    run_use_actions(run.order, *run.user, run.targets, run.appraised_items, use, gate);
    EXPECT_EQ(target->cell == (horizontal_t<int>{11, 4}), c.warped) << c.blocked;
    // Each case puts its units on the same two cells, so those of the case before, one of which
    // may stand on 11,4, have to go first.
    system.registry.units().clear();
  }
}

TEST_F(Warp, CandidatesNearTheTargetGiveWayToFarOnes)
{
  system_t& system = open_room();
  struct case_t {
    std::vector<horizontal_t<int>> points;  // at distances from the target at 1,1
    std::vector<horizontal_t<int>> kept;
  };
  // The farthest group that has a candidate wins. With distances 2, 5 and 9 only the 9 exceeds 6;
  // with 2 and 5 none does, so the limit drops to 3 and the 5 is left; with 2 and 3 neither limit
  // is passed and both points stay.
  const case_t cases[] = {
      {{{3, 1}, {6, 1}, {10, 1}}, {{10, 1}}},  // 2, 5, 9: more than 6
      {{{3, 1}, {6, 1}}, {{6, 1}}},            // 2, 5: more than 3
      {{{3, 1}, {4, 1}}, {{3, 1}, {4, 1}}},    // 2, 3: both
  };
  for (const case_t& c : cases) {
    floor.points = c.points;
    auto user = put(system, {1, 4}, 0x100);
    auto target = put(system, {1, 1}, 0x100);
    auto run = warp(user, {target}, warp_record());
    // One of the kept points is drawn, so the check asks for membership and not for a certain
    // cell.
    EXPECT_NE(std::find(c.kept.begin(), c.kept.end(), target->cell), c.kept.end())
        << c.points.size() << " points: landed at " << target->cell.x;
    const std::vector<std::string> lines = act::describe_order(run->order);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "refresh actor " + std::to_string(target->id)), lines.end());
    EXPECT_EQ(log_texts(run->order, 3), (std::vector<std::string>{"It vanished."}));
    system.registry.units().clear();
  }
  // The right and bottom edges are exclusive, so this area ends at column 2 and the distance to
  // column 5 is 5 - 2 = 3.
  EXPECT_EQ(rect_point_distance({1, 1, 3, 3}, {5, 1}), 3) << "to the nearest corner of a larger area";
}

TEST_F(Warp, ThePartyTravelsTogetherEachLandingNextToTheOneBefore)
{
  system_t& system = open_room();
  floor.points = {{10, 3}};
  auto player = put(system, {1, 1}, type_word_player);
  // The player is not among the targets passed below; the warp finds it through the registry and
  // puts it at the front of the run's targets.
  system.registry.keep_player(player);
  auto first = put(system, {2, 1}, type_word_valet);
  auto second = put(system, {3, 1}, type_word_valet);
  auto enemy = put(system, {1, 4}, 0x100);
  // Only 10,3 is offered. The player takes it, the first valet gets 11,3 beside the player, and
  // the second gets 12,3 beside the first, the last open column of the room.
  auto run = warp(enemy, {first, second}, warp_record());
  EXPECT_EQ(player->cell, (horizontal_t<int>{10, 3})) << "the player came along and went first";
  EXPECT_EQ(first->cell, (horizontal_t<int>{11, 3}));
  EXPECT_EQ(second->cell, (horizontal_t<int>{12, 3})) << "next to the valet warped before it";
  EXPECT_EQ(run->targets.front()->unit, player);
  for (const auto& s : run->order.subjects) EXPECT_TRUE(s->warped) << s->unit_id;
}

TEST_F(Warp, WarpingOntoItsOwnCellMovesNothingAndThePlayerForgetsWhereItStood)
{
  // The single open cell is the one the player stands on, so the warp has no other place to go.
  system_t& system = board({"#####", "#0###", "#####"});
  floor.points = {{1, 1}};
  auto player = put(system, {1, 1}, type_word_player);
  system.registry.keep_player(player);
  auto run = warp(player, {player}, warp_record(2));
  EXPECT_EQ(player->area(), (h_rect_t<int>{1, 1, 2, 2}));
  EXPECT_EQ(floor.forgotten, 1);
  EXPECT_EQ(log_texts(run->order, 3), (std::vector<std::string>{"You are whisked away."}));
}

TEST_F(Warp, TheAiWarpsFoesAlwaysAndFriendsOnlyInAPinch)
{
  system_t& system = open_room();
  auto player = put(system, {1, 1}, type_word_player);
  system.registry.keep_player(player);
  auto valet = put(system, {2, 1}, type_word_valet);
  auto other = put(system, {3, 1}, type_word_valet);
  auto enemy = put(system, {4, 1}, 0x100);
  const info::skillinf_t record = warp_record();
  struct case_t {
    double valet_hp, player_hp;
    std::int32_t answer;
  };
  // The caster's own HP is not touched. A friend is worth warping once either that friend or the
  // player is down to 50 of 300, and with both at 300 the estimate fails. For the enemy the same
  // target is a foe, so HP plays no part.
  for (const case_t c :
       {case_t{300.0, 300.0, estimate_fails}, {50.0, 300.0, estimate_works}, {300.0, 50.0, estimate_works}}) {
    other->hp_value = c.valet_hp;
    player->hp_value = c.player_hp;
    EXPECT_EQ(estimate_warp(*valet, *other, record, 0), c.answer) << c.valet_hp << " " << c.player_hp;
    EXPECT_EQ(estimate_warp(*enemy, *other, record, 0), estimate_works) << "a foe always";
  }
  EXPECT_EQ(estimate_of_kind(7), &estimate_warp);
}

}  // namespace
}  // namespace tobiro::battle::logic
