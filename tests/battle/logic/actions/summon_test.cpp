/*
 * Tests summoning valets by a fixed race, at random from the roster and by the use's value. Most
 * tests run a whole use through the fixture and then look at the valets standing in the room, the
 * run's targets and its order. One test calls the action by hand, to see that a summon with
 * nothing to bring draws no random number.
 */
#include "battle/logic/actions/summon_actions.h"

#include <algorithm>

#include "battle/logic/actions/summon_world.h"
#include "battle/logic/actions/make_action.h"
#include "game_data/store/valet_roster.h"

namespace {

using namespace tobiro::battle::logic;
using namespace battle_kit;
namespace act = tobiro::battle::act;
namespace unit = tobiro::battle::unit;
using fixture::tv_object;

class Summon : public SummonFixture {
 protected:
  // Counts only valets with at least 1 HP. Sorting makes the result independent of the registry's
  // order, and repeats are kept.
  std::vector<int> races_on_field(tobiro::battle::system_t& system)
  {
    std::vector<int> races;
    for (const auto& [id, u] : system.registry.units())
      if (u->is_valet() && u->hp() >= 1.0) races.push_back(u->record->id);
    std::sort(races.begin(), races.end());
    return races;
  }
};

TEST_F(Summon, ATogglingSummonSendsItsValetBackThenSummonsAgain)
{
  auto& system = room();
  const auto player = place_player(system, {3, 3});
  const auto record = effect(75, race_imp);
  // The rounds share one room, since each depends on the last: the imp comes, the next use finds
  // it and sends it back, and the third brings it again.
  const std::vector<std::vector<int>> after_each{{race_imp}, {}, {race_imp}};
  for (std::size_t round = 0; round < after_each.size(); ++round) {
    const auto run = use_of(record, player);
    EXPECT_EQ(races_on_field(system), after_each[round]) << round;
    EXPECT_EQ(run->targets.size(), after_each[round].size()) << "the new valet is a target of the use";
  }
}

TEST_F(Summon, AnEmptyListSummonsNothingAndDrawsNothing)
{
  auto& system = room();
  const auto player = place_player(system, {3, 3});
  // Comparing the raw state catches a draw whatever its result. Only before_compute runs, so no
  // other step of a use can move the stream.
  const std::uint32_t before = stream_state(23);
  act::action_t order;
  combatant_t user(player);
  const auto record = effect(75, -1);
  skill_use_t use(&record, 0, {}, false);
  s_summon_t action(&order, &user, nullptr, &use, &record, nullptr);
  targets_t targets;
  EXPECT_FALSE(action.before_compute(targets));
  EXPECT_EQ(stream_state(23), before);
  EXPECT_TRUE(races_on_field(system).empty());
}

TEST_F(Summon, ARandomSummonTakesOneValetPerGroupAndAtMostTheCandidates)
{
  struct case_t {
    int wanted;
    std::size_t placed;
  };
  // Four valets form three groups, because sylph and sylphid share one. Asking for 5 therefore
  // places 3, while asking for 2 places 2.
  for (const case_t c : {case_t{0, 0}, {2, 2}, {5, 3}}) {
    tobiro::data::reset_all();
    for (const int race : {race_elf, race_gnome, race_sylph, race_sylphid}) tobiro::data::add_valet(race, 1);
    auto& system = room();
    const auto player = place_player(system, {6, 4});
    const auto run = use_of(effect(71, c.wanted), player);
    const std::vector<int> races = races_on_field(system);
    EXPECT_EQ(races.size(), c.placed) << c.wanted;
    EXPECT_LE(std::count(races.begin(), races.end(), race_sylph) + std::count(races.begin(), races.end(), race_sylphid),
              1);
    EXPECT_TRUE(tobiro::data::dungeon_section_for_change().floor_flag) << "the summon mark is set in any case";
  }
}

TEST_F(Summon, ASummonLeavesOnlyTheNewValetAsTarget)
{
  auto& system = room();
  const auto player = place_player(system, {3, 3});
  const auto bystander = put(system, {8, 6}, 0x100, race_enemy);
  // The record's own parameter is 0; the race comes in as the use's value. The bystander goes in
  // as a target and must be gone afterwards.
  const auto run = use_of(effect(12, 0), player, {bystander}, race_elf);
  ASSERT_EQ(run->targets.size(), 1u);
  EXPECT_EQ(run->targets.front()->unit->record->id, race_elf);
  EXPECT_EQ(run->order.focus_area, run->targets.front()->unit->area());
  EXPECT_EQ(log_texts(run->order, 3), std::vector<std::string>{"[80ffff]Elf[] joins the party."});
}

}  // namespace
