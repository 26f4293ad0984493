/*
 * Runs the filters and finders over hand-made lists of skill candidates and checks which ids are
 * left, in which order, and which element a finder points at. Candidates refer to entries that the
 * fixture owns, so a list is good while the test object lives. Apart from one unknown id, the
 * skills come from the test world's records and are chosen by the flags found there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/kit/battle_fixture.h"
#include "battle/turn/ai/candidate_filters.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;

// Skills of the test world by what their first btSkill record says.
constexpr std::int32_t ai_marked_attack = 570426892;  // +84 bit 7, an attack
constexpr std::int32_t ai_marked_other = 570425392;   // +84 bit 7
constexpr std::int32_t no_attack_family = 578815232;  // four records, none an attack
constexpr std::int32_t flags_4_and_5 = 570426112;     // +84 bits 4 and 5, an attack
constexpr std::int32_t flag_5 = 570426117;            // +84 bit 5, an attack
// Has no skill record, so keep_known_skills drops it.
constexpr std::int32_t unknown_skill = 0x7FFFFFF0;
constexpr std::int32_t by_own_attack = 570425602;  // the range of the user's attack
constexpr std::int32_t far_reaching = 570425601;   // a range of its own

class CandidateFilters : public battle_kit::BattleFixture {
 protected:
  ai_candidate_t candidate(std::int32_t id, float weight = 1.0f)
  {
    // Each entry has its own allocation, so the pointers in earlier candidates stay good when the
    // vector grows.
    entries.push_back(std::make_unique<info::skill_entry_t>(info::skill_entry_t{id, 0, 0, weight}));
    return {entries.back().get(), 0, true};
  }

  static std::vector<std::int32_t> ids(const ai_candidates_t& list)
  {
    std::vector<std::int32_t> out;
    // An empty candidate shows as 0.
    for (const ai_candidate_t& c : list) out.push_back(c.entry ? c.entry->skill_id : 0);
    return out;
  }

  std::vector<std::unique_ptr<info::skill_entry_t>> entries;
};

TEST_F(CandidateFilters, FiltersKeepTheOrderAndDropEmptyCandidates)
{
  const ai_candidates_t all{candidate(ai_marked_attack),
                            {},
                            candidate(no_attack_family),
                            candidate(unknown_skill),
                            candidate(ai_marked_other)};
  ai_candidates_t list = all;
  keep_ai_usable(list);
  EXPECT_EQ(ids(list), (std::vector<std::int32_t>{ai_marked_attack, ai_marked_other}));
  list = all;
  drop_attack_skills(list);
  // The unknown skill stays because no record of it says attack; the empty candidate goes.
  EXPECT_EQ(ids(list), (std::vector<std::int32_t>{no_attack_family, unknown_skill}))
      << "every record of the skill is looked at";
  list = all;
  keep_known_skills(list);
  EXPECT_EQ(ids(list), (std::vector<std::int32_t>{ai_marked_attack, no_attack_family, ai_marked_other}));
  list = all;
  // Unlike the filters above, dropping one id leaves the empty candidate in, the 0 below.
  drop_skill(list, no_attack_family);
  reverse_candidates(list);
  EXPECT_EQ(ids(list), (std::vector<std::int32_t>{ai_marked_other, unknown_skill, 0, ai_marked_attack}));
  EXPECT_EQ(find_candidate_by_id(list, unknown_skill), &list[1]);
  EXPECT_EQ(find_candidate_by_id(list, flag_5), nullptr);
}

TEST_F(CandidateFilters, FlagFindsSkipSkillsMarkedForTheAi)
{
  ai_candidates_t list{{}, candidate(ai_marked_attack), candidate(flag_5), candidate(flags_4_and_5)};
  // Bits 4 and 5 are both set in list[3], but the search for bit 5 stops at the earlier list[2].
  EXPECT_EQ(find_flag4(list), &list[3]);
  EXPECT_EQ(find_flag5(list), &list[2]);
  EXPECT_EQ(find_kind2_flag5(list), &list[2]);
  EXPECT_EQ(find_flag5_locked(list), nullptr);
  EXPECT_EQ(find_flag78(list), nullptr);
}

TEST_F(CandidateFilters, TheOwnAttackRangeIsTheUnitsAttack)
{
  auto& system = open_battle(battle_kit::floor_fixed);
  auto player = add_player(system, {2, 2});
  auto& unit = dynamic_cast<battle::unit::unit_t&>(*player);
  // The premise: the unit's own attack is the basic one, so the skill that borrows its range is
  // skipped and the one with its own range is found.
  ASSERT_EQ(unit.attack_source().attack_id, 0x22000001) << "a unit without an attack skill strikes as a basic attack";
  ai_candidates_t list{{}, candidate(unknown_skill), candidate(by_own_attack), candidate(far_reaching)};
  EXPECT_EQ(find_non_basic_attack(list, unit), &list[3]);
}

TEST_F(CandidateFilters, CertainSkillsComeFirst)
{
  ai_candidates_t list{candidate(ai_marked_attack, 200.0f), candidate(no_attack_family, 100.0f),
                       candidate(flags_4_and_5, 50.0f), candidate(flag_5, 150.0f)};
  // A weight of 100 is enough to be certain and 50 is not: 150 and 100 come forward, while 200
  // stays back for its mark. The 200 and the 150 have traded places.
  certain_first(list);
  EXPECT_EQ(ids(list), (std::vector<std::int32_t>{flag_5, no_attack_family, flags_4_and_5, ai_marked_attack}))
      << "a skill marked for the AI is never certain, and the groups are not kept in order";
}

}  // namespace
