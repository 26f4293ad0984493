/*
 * Checks follow_up_record_accepts against a table of actions. Each case builds a passive record
 * and an action, then states whether the record accepts it for the follower. Acceptance needs both
 * the skill stored in target2 and a participant that one of the record's flag bits names.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/logic/actions/use_order.h"
#include "battle/turn/procedure/follow_up_passive.h"
#include "battle/turn/turn_board.h"
#include "game_data/records/skill_records.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using turn_kit::TurnBoard;
namespace act = tobiro::battle::act;

using FollowUpPassive = TurnBoard;

TEST_F(FollowUpPassive, ARecordFindsTheParticipantItsFlagNamesForItsSkills)
{
  const auto follower = valet({3, 2});
  const auto foe = enemy({4, 2});
  const std::int32_t gone = 999;
  struct case_t {
    std::uint8_t flags;
    std::vector<std::int32_t> participants;
    std::int32_t skill;
    bool accepts;
  };
  const std::int32_t own = player->id;
  const std::int32_t other = foe->id;
  const std::int32_t self = follower->id;
  // Bit 0x2 is met by the player's id, 0x1 by the foe's and 0x4 by the follower's own. The 0x7
  // case has all three present but uses skill_b, and 0x0 names nobody, so both are refused.
  for (const case_t& c : {case_t{0x2, {own}, battle_kit::skill_a, true},
                          {0x2, {other, gone}, battle_kit::skill_a, false},
                          {0x1, {own, other}, battle_kit::skill_a, true},
                          {0x1, {own, gone}, battle_kit::skill_a, false},
                          {0x4, {own, self}, battle_kit::skill_a, true},
                          {0x4, {own, other}, battle_kit::skill_a, false},
                          {0x7, {own, other, self}, battle_kit::skill_b, false},
                          {0x0, {own, other, self}, battle_kit::skill_a, false}}) {
    info::passiveinf_t record{};
    record.flags = c.flags;
    record.target2 = battle_kit::skill_a;
    act::action_t action;
    action.skill.skill_id = c.skill;
    // The first participant becomes the user and the rest become subjects, so {own, self} is an
    // action by the player with the follower as its one subject.
    action.user_id = c.participants.front();
    for (std::size_t i = 1; i < c.participants.size(); ++i) {
      action.subjects.push_back(std::make_unique<act::subject_t>());
      action.subjects.back()->unit_id = c.participants[i];
    }
    EXPECT_EQ(follow_up_record_accepts(record, *follower, action, *system), c.accepts)
        << int(c.flags) << " " << c.participants.size();
  }
}

}  // namespace
