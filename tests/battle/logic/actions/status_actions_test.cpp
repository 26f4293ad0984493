/*
 * Runs whole skill uses on a small walled board to test actions that show, copy and cure
 * conditions. A test places units, lays conditions on them, fills a skill record and passes it to
 * the fixture's use helper, which returns the finished run. The checks then read the units'
 * condition lists, the run's targets and the icon suborders in its order. Condition entries point
 * at a record owned by the fixture, so that record outlasts the uses.
 */
#include "battle/logic/actions/status_actions.h"

#include <climits>

#include "battle/kit/skill_engine_driver.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/board_fixture.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/condition_edits.h"

namespace tobiro::battle::logic {
namespace {

using range_kit::BoardTest;

constexpr std::int32_t stunned = battle_kit::condition_stunned;
constexpr std::int32_t copyable = battle_kit::condition_copyable;  // copied to the same side

// Keeps the suborders' sequence and any repeats, so comparing the result also checks who comes
// first and that nobody is shown twice.
std::vector<std::int32_t> icon_updates(const act::action_t& order)
{
  std::vector<std::int32_t> ids;
  for (const auto& s : order.suborders)
    if (const auto* icons = dynamic_cast<const act::actor_condition_so*>(s.get())) ids.push_back(icons->unit);
  return ids;
}

// The engine misses every target on its own.
struct missing_gate_t : target_gate_t {
  std::int32_t engine_state(const combatant_t&) override { return 0; }
};

class StatusActions : public BoardTest {
 protected:
  void SetUp() override
  {
    BoardTest::SetUp();
    // Open cells are x 1 to 5 and y 1 to 2; the tests place their units inside that range.
    system_ = &board({"#######", "#00000#", "#00000#", "#######"});
    curable_.kind = 50;
    curable_.flags = 0x01;
  }

  std::shared_ptr<battle_kit::test_unit_t> unit_at(horizontal_t<int> at, std::uint32_t type_word)
  {
    return put(*system_, at, type_word);
  }

  // An entry its cure may take off.
  void lay_curable(battle_kit::test_unit_t& unit)
  {
    // The entry keeps the address of curable_, not a copy, so curable_ is a member rather than a
    // local here.
    unit.condition_list.insert(curable_.kind, {stunned, 0, &curable_, nullptr, 3.0});
  }

  // The use points at the record, so callers keep the record alive while the run is in use. A null
  // gate leaves the hit decision to the engine driver.
  std::unique_ptr<battle_kit::use_run_t> use(const info::skillinf_t& record, std::shared_ptr<unit::unit_t> user,
                                             std::vector<std::shared_ptr<unit::unit_t>> targets,
                                             target_gate_t* gate = nullptr)
  {
    skill_use_t the_use(&record, 0, {}, false);
    return battle_kit::run_skill_use(the_use, std::move(user), targets, gate);
  }

  system_t* system_ = nullptr;
  info::passiveinf_t curable_{};
};

TEST_F(StatusActions, ABalloonShowsTheTargetsIconsEvenOnAMissAndTheUsersWhenAsked)
{
  const auto user = unit_at({1, 1}, 0x01);
  const auto target = unit_at({2, 1}, 0x100);
  missing_gate_t miss;
  info::skillinf_t balloon = info::make_program_skill_record(6);
  // With 0 only the target's icons are shown; with 1 the user's follow after them. The gate misses
  // the target in both uses, so the icons do not depend on a hit.
  balloon.first_param = 0;
  EXPECT_EQ(icon_updates(use(balloon, user, {target}, &miss)->order), (std::vector<std::int32_t>{target->id}));
  balloon.first_param = 1;
  EXPECT_EQ(icon_updates(use(balloon, user, {target}, &miss)->order),
            (std::vector<std::int32_t>{target->id, user->id}));
}

TEST_F(StatusActions, CopyingGivesTheUsersCopyableConditionsAndCopyingNothingSaysNothing)
{
  const auto user = unit_at({1, 1}, 0x100);
  const auto ally = unit_at({2, 1}, 0x100);
  info::skillinf_t copy = info::make_program_skill_record(61);
  // The user has no condition yet, so even an empty suborder would show up here. The same record
  // copies once the user has a copyable condition.
  const auto quiet = use(copy, user, {ally});
  EXPECT_TRUE(quiet->order.suborders.empty());
  EXPECT_TRUE(ally->condition_list.empty());

  unit::add_condition(*user, copyable, 3.0);
  use(copy, user, {ally});
  EXPECT_TRUE(ally->has_condition(copyable));
}

TEST_F(StatusActions, AnAreaCureReachesUnitsBeyondTheTargetsOnTheSidesItNames)
{
  struct case_t {
    std::int32_t own_side;
    std::int32_t other_side;
    bool party_cured;
    std::size_t targets_after;
  };
  // The use names one target. With both sides set, all four units are cured and become targets.
  // With own_side 0, the user and valet keep their entries, which leaves the target and the
  // bystander, so 2.
  for (const case_t& c : {case_t{1, 1, true, 4u}, {0, 1, false, 2u}}) {
    // SetUp lays the board only once per test, so units of the previous round would otherwise
    // still stand there and be reached by the cure.
    system_->registry.units().clear();
    const auto user = unit_at({1, 1}, 0x01);
    const auto valet = unit_at({1, 2}, 0x02);
    const auto target = unit_at({3, 1}, 0x100);
    const auto bystander = unit_at({4, 2}, 0x100);
    for (const auto& u : {user, valet, target, bystander}) lay_curable(*u);
    info::skillinf_t cure = info::make_program_skill_record(5);
    // INT_MIN ties the cure to no single condition, so it takes the stunned entries. The targeted
    // test below names another condition, and there stunned stays.
    cure.first_param = INT_MIN;
    cure.int_params[0] = c.own_side;
    cure.int_params[1] = c.other_side;
    const auto run = use(cure, user, {target});
    EXPECT_EQ(user->condition_list.empty(), c.party_cured);
    EXPECT_EQ(valet->condition_list.empty(), c.party_cured);
    EXPECT_TRUE(target->condition_list.empty());
    EXPECT_TRUE(bystander->condition_list.empty());
    EXPECT_EQ(run->targets.size(), c.targets_after) << "the cured units join the targets";
    EXPECT_EQ(icon_updates(run->order).size(), c.targets_after);
  }
}

TEST_F(StatusActions, ATargetedCureTakesOnlyItsConditionAndSourcelessEntries)
{
  const auto user = unit_at({1, 1}, 0x01);
  const auto target = unit_at({2, 1}, 0x100);
  lay_curable(*target);
  // Unlike the entry from lay_curable, this one has a null record pointer.
  target->condition_list.insert(0, {0x24000043, 0, nullptr, nullptr, 3.0});
  info::skillinf_t cure = info::make_program_skill_record(5);
  cure.first_param = battle_kit::condition_ticking;
  // A side value of 0 adds no units of that side, so the cure stays with the named target.
  cure.int_params[0] = cure.int_params[1] = 0;
  use(cure, user, {target});
  EXPECT_TRUE(target->has_condition(stunned)) << "not the condition cured";
  EXPECT_FALSE(target->has_condition(0x24000043));
}

}  // namespace
}  // namespace tobiro::battle::logic
