/*
 * Checks face_reaction_target, which answers with the skill and the facing to use, or with a null
 * skill when the unit cannot react. Reach is replaced by a set of facings that each test fills, so
 * positions on the board do not decide the outcome. The other cases cover units that are down,
 * objects, self skills and unlimited sight.
 */
#include <gtest/gtest.h>

#include <set>

#include "battle/turn/procedure/reaction_facing.h"
#include "battle/turn/ai/turn_skill_uses.h"
#include "battle/turn/turn_board.h"
#include "game_data/records/skill_records.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using turn_kit::TurnBoard;
namespace act = tobiro::battle::act;
namespace unit = tobiro::battle::unit;

// The skill reaches the target from the listed facings.
struct facing_reach_t : null_turn_skill_uses_t {
  bool can_hit_with_facing(const unit::unit_t&, const unit::unit_t&, const info::skillinf_t&,
                           std::int32_t facing) override
  {
    return reaching.count(facing) != 0;
  }
  std::set<std::int32_t> reaching;
};

class ReactionFacing : public TurnBoard {
 protected:
  facing_reach_t reach;
  scoped_install<turn_skill_uses_t> installed{turn_skill_uses(), reach};
  // Zeroed, because reach is faked; the tests compare the address that comes back.
  info::skillinf_t skill{};
};

TEST_F(ReactionFacing, KeepsAReachingFacingElseTurnsTheNearestWayButNeverRound)
{
  const auto unit = enemy({4, 2});
  const auto target = valet({4, 3});
  struct case_t {
    std::int32_t facing;
    std::set<std::int32_t> reaching;
    bool reacts;
    std::int32_t answer;
  };
  // Facings wrap round at 8. From 1, both 3 and 7 are two steps away, and from 7, both 2 and 4 are
  // three away; the tie goes to the rising side, giving 3 and 2. From 6, facing 5 is nearer than
  // 3. A facing four steps off, such as 0 to 4, is refused and the unit's own facing is returned.
  for (const case_t& c : {case_t{2, {2, 3}, true, 2},
                          {0, {4}, false, 0},
                          {1, {3, 7}, true, 3},
                          {7, {2, 4}, true, 2},
                          {6, {3, 5}, true, 5},
                          {0, {}, false, 0},
                          {6, {2}, false, 6}}) {
    unit->dir = c.facing;
    reach.reaching = c.reaching;
    const reaction_facing_t answer = face_reaction_target(*unit, *target, &skill, false);
    EXPECT_EQ(answer.skill != nullptr, c.reacts) << c.facing;
    EXPECT_EQ(answer.facing, c.answer) << c.facing;
  }
}

TEST_F(ReactionFacing, NobodyDownReactsAndOnlyAForcedObjectDoes)
{
  const auto unit = put_npc(*system, {4, 2}, battle::type_word_enemy, battle_kit::race_object);
  const auto target = valet({4, 3});
  // The current facing reaches, so a refusal below cannot come from the reach.
  reach.reaching = {unit->dir};
  EXPECT_EQ(face_reaction_target(*unit, *target, &skill, false).skill, nullptr);
  EXPECT_EQ(face_reaction_target(*unit, *target, &skill, true).skill, &skill);
  EXPECT_EQ(face_reaction_target(*unit, *target, nullptr, true).skill, nullptr);
  // Half a point already counts as down, for the target here as for the unit below, even when the
  // reaction is forced.
  target->hp_value = 0.5;
  EXPECT_EQ(face_reaction_target(*unit, *target, &skill, true).skill, nullptr);
  // The target is revived first, so the last refusal comes from the unit's own hit points.
  target->hp_value = 10.0;
  unit->hp_value = 0.0;
  EXPECT_EQ(face_reaction_target(*unit, *target, &skill, true).skill, nullptr);
}

TEST_F(ReactionFacing, ASelfSkillNeedsNoReachAndUnlimitedSightNeverTurns)
{
  struct far_sighted_t : range_kit::step_npc_t {
    using step_npc_t::step_npc_t;
    unit::sight_t sight_range() const override { return {0, true}; }
  };
  auto seer = std::make_shared<far_sighted_t>(unit::make_unit_init(
      system, serial, seeds, *data::find_unitinf(battle_kit::race_fighter), {4, 2}, 0, battle::type_word_enemy));
  // Only facing 2 reaches, and the unit looks towards 0. A turn of two steps would normally be
  // allowed, as the table above shows, but this unit's sight forbids it.
  reach.reaching = {2};
  EXPECT_EQ(face_reaction_target(*seer, *player, &skill, false).skill, nullptr);
  skill.flags84 = 0x10;
  // Facing 0 is not in the reaching set, yet the self skill is accepted without a turn.
  EXPECT_EQ(face_reaction_target(*seer, *seer, &skill, false).facing, 0);
  EXPECT_EQ(face_reaction_target(*seer, *seer, &skill, false).skill, &skill);
}

}  // namespace
