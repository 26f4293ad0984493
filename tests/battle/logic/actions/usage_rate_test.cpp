/*
 * Checks the verdict on whether an NPC uses a skill, which comes from a "usage-rate" table of
 * weights, and the counters those weights are looked up with. The fixture puts an elf at 20 HP
 * beside the player; a test installs a table under the key of the shared record, may lay traps,
 * then asks for a verdict. A third argument of 0 lets the table decide, while the other values
 * tried here give an answer of their own.
 */
#include "battle/logic/actions/usage_rate_verdict.h"

#include <iterator>
#include <string>

#include "battle/logic/actions/summon_world.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/battle_memory.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;
using fixture::tv;
using fixture::tv_array;
using fixture::tv_object;

constexpr int rated_skill = 0x22000040;

class UsageRate : public SummonFixture {
 protected:
  void SetUp() override
  {
    SummonFixture::SetUp();
    system = &room(16, 12);
    place_player(*system, {3, 5});
    actor = put_npc(*system, {4, 5}, 0x100, race_elf);  // beside the player; 50 HP at most
    actor->flags[1] = 1;
    // 20 of 50 HP is a share of 0.4, so a life mark of 0.4 is just met and one of 0.5 is missed.
    actor->hp_value = 20.0;
    record = effect(65, 0);
    record.skill_id = rated_skill;
  }
  void rate(tv_object usage) { params(tv_object{{std::to_string(rated_skill), tv_object{{"usage-rate", usage}}}}); }
  void lay_trap(horizontal_t<int> at, bool hidden)
  {
    auto trap =
        std::dynamic_pointer_cast<ltrap_t>(system->population.add_lower(*data::find_unitinf(trap_plain), at, 0, 0));
    ASSERT_TRUE(trap);
    // ext set to true makes the trap hidden: it still counts as a trap but not as an ignited one.
    trap->ext = hidden;
  }

  system_t* system = nullptr;
  std::shared_ptr<range_kit::step_npc_t> actor;
  info::skillinf_t record{};
};

TEST_F(UsageRate, AnExtraValueAnswersWithoutTheRule)
{
  // Read as a table, this weight would give 0 (see the cases below), so the 1 for the extra values
  // 2 and -1 shows that the table is not consulted.
  rate(tv_object{{"friendly-unit", 1.0}});
  EXPECT_EQ(usage_rate_verdict(*actor, record, 1), 0);
  EXPECT_EQ(usage_rate_verdict(*actor, record, 2), 1);
  EXPECT_EQ(usage_rate_verdict(*actor, record, -1), 1);
}

TEST_F(UsageRate, EachWeightCanHoldTheUnitBackOrLetItGoOn)
{
  // Several rows pair the weight under test with a later one that would give the opposite verdict,
  // so they check the order too. With the player one cell away, distance {1.0, 0.0} reads element
  // 1, the 0.0, and the verdict is 1 before friendly-unit 1.0 can turn it into 0.
  struct case_t {
    const char* name;
    tv_object usage;
    std::int32_t verdict;
  };
  // Certain chances (1 and above, 0 and below) keep the table free of draws.
  const std::vector<case_t> cases = {
      {"health at the life mark uses the skill before anything else", {{"life", 0.4}, {"friendly-unit", 1.0}}, 1},
      {"health below the life mark goes on to the allies", {{"life", 0.5}, {"friendly-unit", 1.0}}, 0},
      {"the distance is read at the player's distance (1)",
       {{"distance", tv_array{1.0, 0.0}}, {"friendly-unit", 1.0}},
       1},
      {"allies are counted: one living hostile unit reads the second element",
       {{"friendly-unit", tv_array{0.0, 1.0}}},
       0},
      {"a trap weight that cannot succeed holds the unit back", {{"trap", 1.0}, {"distance", 0.0}}, 0},
      {"with no weighed traps the trap weight reads 0", {{"trap", tv_array{0.0, 1.0}}, {"distance", 0.0}}, 1},
      {"nothing against it", {{"life", 0.9}}, 1},
  };
  for (const case_t& c : cases) {
    rate(c.usage);
    EXPECT_EQ(usage_rate_verdict(*actor, record, 0), c.verdict) << c.name;
  }
  params(tv_object{{std::to_string(rated_skill), tv_object{{"usage-rate", 0.25}}}});
  EXPECT_EQ(usage_rate_verdict(*actor, record, 0), 0) << "a usage rate that is not an object";
}

TEST_F(UsageRate, OnlyRevealedTrapsOfTheWeighedKindCountAsIgnited)
{
  // No ignited trap reads element 0 (0.0) and lets the use go on; one reads element 1 (1.0) and
  // stops it.
  rate(tv_object{{"ignited-trap", tv_array{0.0, 1.0}}});
  lay_trap({8, 8}, true);
  EXPECT_EQ(usage_rate_verdict(*actor, record, 0), 1) << "a hidden trap is not ignited";
  lay_trap({9, 8}, false);
  EXPECT_EQ(usage_rate_verdict(*actor, record, 0), 0);
}

TEST_F(UsageRate, TheFourCountersReadTheField)
{
  lay_trap({8, 8}, true);
  lay_trap({9, 8}, false);
  auto ally = put_npc(*system, {10, 5}, 0x100, race_elf);
  ally->flags[1] = 1;
  auto fallen = put_npc(*system, {11, 5}, 0x100, race_elf);
  fallen->flags[1] = 1;
  // Less than one whole HP counts as dead, so this unit is on the actor's side but is left out of
  // the living allies.
  fallen->hp_value = 0.5;
  auto valet = put_npc(*system, {12, 5}, 0x2, race_elf);
  valet->flags[0] = 2;

  usage_rate_counts_t counts = usage_rate_counts(*actor, *system);
  EXPECT_EQ(counts.distance, 1u);
  EXPECT_EQ(counts.friendly_units, 2u) << "the actor and its living ally";
  EXPECT_EQ(counts.traps, 2u);
  EXPECT_EQ(counts.ignited_traps, 1u);

  EXPECT_EQ(usage_rate_counts(*valet, *system).friendly_units, 2u) << "the player and the valet";
  actor->flags[1] = 0;
  EXPECT_EQ(usage_rate_counts(*actor, *system).friendly_units, 0u) << "a unit of neither side counts nobody";
  // The player has to go from two places: the registry's own reference here and the unit map in
  // the loop below.
  system->registry.forget_player();
  // Erasing invalidates the erased iterator, so the loop continues from the one erase() returns
  // and steps by itself only past units it keeps.
  for (auto it = system->registry.units().begin(); it != system->registry.units().end();)
    it = it->second && (it->second->type_word() & 1u) ? system->registry.units().erase(it) : std::next(it);
  EXPECT_EQ(usage_rate_counts(*actor, *system).distance, 0u) << "no player, no distance";
}

TEST_F(UsageRate, TheSectionKeyComesFromTheRecordAndTheGeneratorMovesOneStep)
{
  params(tv_object{{"77", tv_object{{"usage-rate", tv_object{{"friendly-unit", 1.0}}}}}});
  // The record's value is 8388685, yet the section is found under "77".
  record.first_param = 77 | 0x800000;  // the key's bit 23 is ignored
  // The copy is taken before the verdict and moved one step. If both generators then give the same
  // next value, the call drew exactly once, even for a certain chance.
  Xorshift::xorshift_t<64> expected = actor->ai_memory().rng0;
  expected.discard(1);
  EXPECT_EQ(usage_rate_verdict(*actor, record, 0), 0);
  EXPECT_EQ(actor->ai_memory().rng0(), expected());
}

TEST_F(UsageRate, AUnitWithoutAnAiNeverUsesTheSkill)
{
  rate(tv_object{{"life", 0.1}});
  auto party_unit = put(*system, {6, 6}, type_word_valet, race_elf);
  party_unit->hp_value = 40.0;
  EXPECT_EQ(usage_rate_verdict(*party_unit, record, 0), 0);
}

}  // namespace
}  // namespace tobiro::battle::logic
