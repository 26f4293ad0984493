/*
 * Checks how a unit builds its skill list from the master table and how long it keeps the result.
 * The unit's level, type word and passive 94 decide which entries remain, and a reach rule passed
 * by the caller is then run on the final ids. The list is handed out by reference and kept, so
 * address comparisons show whether a query rebuilt it. The last test covers the attack copy, which
 * has to agree with attack_info.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/unit/unit_world.h"

namespace tobiro::battle::unit {
namespace {

using namespace battle_kit;

using SkillList = UnitFixture;

std::vector<std::int32_t> ids_of(const skill_list_t& list)
{
  std::vector<std::int32_t> ids;
  for (const data::skill_reference_t& item : list.items) ids.push_back(item.entry->skill_id);
  return ids;
}

// The reach a test rule gives: 100 plus the number of skills, so that a
// test sees the rule was handed the final list.
int count_reach(std::span<const std::int32_t> skills, const info::unitinf_t&, std::int32_t)
{
  return 100 + static_cast<int>(skills.size());
}

// Race 506's master table lists A, the attack kind "swing" and B, and B
// supersedes A.
TEST_F(SkillList, TheListKeepsTableOrderDropsSupersededSkillsAndTakesTheReachOfWhatIsLeft)
{
  struct case_t {
    const char* what;
    std::uint32_t type_word;
    bool passive_94;
    std::vector<std::int32_t> ids;
  };
  // All cases run at level 5. In the plain one A is dropped because B supersedes it, leaving two
  // skills and a reach of 100 + 2 = 102. With bit 4 set one skill is left, so the reach is 101.
  const case_t cases[] = {
      {"plain", 0x100, false, {skill_swing, skill_b}},
      {"passive 94: the first attack kind becomes the attack skill", 0x100, true, {skill_strike, skill_b}},
      {"bit 4 without the attack skill in the list: attack kinds only", 0x110, false, {skill_swing}},
      {"bit 4 with the attack skill in the list: that item alone", 0x110, true, {skill_strike}},
  };
  for (const case_t& c : cases) {
    const auto u = make_unit(race_hollow, {0, 0}, nullptr, c.type_word);
    u->level_value = 5;
    if (c.passive_94) u->add_passives(passives_94);
    const skill_list_t& list = u->skill_list(&count_reach);
    EXPECT_EQ(ids_of(list), c.ids) << c.what;
    EXPECT_EQ(list.reach, 100 + static_cast<int>(c.ids.size())) << c.what;
  }
}

TEST_F(SkillList, TheListIsKeptUntilCachesDropOrPassive94Changes)
{
  const auto u = make_unit(race_hollow);
  u->level_value = 5;
  const skill_list_t* first = &u->skill_list(nullptr);
  EXPECT_EQ(first->reach, 0) << "no rule, no reach yet";
  EXPECT_EQ(&u->skill_list(&count_reach), first) << "a kept list is answered as it is";
  EXPECT_EQ(first->reach, 102) << "with the reach of the first rule handed in";
  // Passive 94 is added straight to the passive store and no cache is dropped, so the query itself
  // has to notice the change.
  u->passives->clear();
  tobiro::data::add_passive_source(passives_94, *u->passives, 1);
  EXPECT_EQ(ids_of(u->skill_list(&count_reach)).front(), skill_strike) << "gaining passive 94 rebuilds it";
  u->level_value = 0;
  EXPECT_EQ(ids_of(u->skill_list(&count_reach)).front(), skill_strike) << "a level change alone does not";
  // Level 0 only takes effect here: the kept list outlives the level change until the caches are
  // dropped.
  u->drop_caches();
  EXPECT_TRUE(u->skill_list(&count_reach).items.empty()) << "no entry admits level 0";
}

// A unit the nested rule below asks for its list while its own is built.
test_unit_t* nested_unit = nullptr;
// The reach rule is a plain function without a context argument, so the unit and the result of the
// nested query pass through these globals.
std::vector<std::int32_t> nested_ids;

int nested_reach(std::span<const std::int32_t>, const info::unitinf_t&, std::int32_t)
{
  // The ids are copied at once because the outer list is what the unit answers with after the
  // build.
  if (nested_unit) nested_ids = ids_of(nested_unit->skill_list(nullptr));
  return 0;
}

TEST_F(SkillList, AQueryDuringABuildGetsTheInnerListWithoutPassive94)
{
  const auto u = make_unit(race_hollow);
  u->level_value = 5;
  u->add_passives(passives_94);
  nested_unit = u.get();
  const std::vector<std::int32_t> outer = ids_of(u->skill_list(&nested_reach));
  // Cleared so that a later use of the rule cannot reach a unit that is gone.
  nested_unit = nullptr;
  EXPECT_EQ(outer, (std::vector<std::int32_t>{skill_strike, skill_b}));
  // The inner list still has the swing where the outer one has the strike: passive 94 is left out
  // during the build, and the nested query ends instead of building again without end.
  EXPECT_EQ(nested_ids, (std::vector<std::int32_t>{skill_swing, skill_b}));
  EXPECT_EQ(ids_of(u->skill_list(nullptr)), outer) << "the outer list again after the build";
}

TEST_F(SkillList, TheAttackCopyCarriesTheIdParametersAndValue)
{
  const auto u = make_unit(race_fighter);
  u->add_passives(passives_94);
  u->add_passives(passive_86);
  const attack_copy_t copy = u->attack_info_copy();
  EXPECT_EQ(copy.attack_id, skill_strike + 1);
  EXPECT_EQ(copy.params.size(), 1u);
  std::int32_t value = -1;
  u->attack_info(value);
  EXPECT_EQ(copy.value, value);
}

}  // namespace
}  // namespace tobiro::battle::unit
