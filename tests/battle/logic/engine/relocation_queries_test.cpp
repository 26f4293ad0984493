/*
 * Checks when a relocation candidate holds for a unit, how a fixed candidate becomes a warping_t
 * record on its mover, and which skills a restricted candidate lets through. The fixture builds
 * one valid candidate from a mover, a target and a local store, and the tests spoil one condition
 * at a time. A party target is checked against uses_a and the store's first counter, another
 * target against uses_b and the second.
 */
#include "battle/logic/engine/relocation_queries.h"

#include <memory>

#include "battle/logic/step_board.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/dung2.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::logic;

class RelocationQueries : public range_kit::StepBoard {
 protected:
  void SetUp() override
  {
    StepBoard::SetUp();
    system = &board({"##########", "#00000000#", "#00000000#", "#00000000#", "##########"});
    mover = put(*system, {2, 2}, 0x100);
    target = put(*system, {3, 2}, 0x01);
    // Must come before prepare(), which writes uses_a through this pointer.
    mover->ai = std::make_shared<ai_t>();
    system->register_unit(mover);
    prepare();
  }

  // A valid candidate: the mover next to a party target it has not been
  // relocated to since the store's last count.
  void prepare()
  {
    mover->set_position({2, 2});
    mover->condition_list = {};
    // One behind the store's count of 5; raising it to 5 is what makes the target count as already
    // relocated to.
    mover->ai->uses_a = 4;
    target->set_position({3, 2});
    target->set_type_word(0x01);
    // Assigned in place, so the address handed to the candidate stays good. This also empties
    // per_use_results.
    store = {};
    store.per_use_flag = true;
    store.fresh_use_counter = 5;
    candidate = {};
    candidate.dung2 = &store;
    candidate.mover = mover;
    candidate.link = target;
    candidate.destination = {6, 3, 2};
  }

 public:
  // Public because the case lambdas reach these members through a RelocationQueries reference,
  // which protected access would refuse inside a test's derived class.
  battle::system_t* system = nullptr;
  std::shared_ptr<battle_kit::test_unit_t> mover;
  std::shared_ptr<battle_kit::test_unit_t> target;
  data::dung2_t store;
  warpable_t candidate;
};

TEST_F(RelocationQueries, ACandidateHoldsOnlyForItsMoverAndAnUnvisitedNearTarget)
{
  EXPECT_TRUE(warpable_valid_for(candidate, *mover));
  EXPECT_FALSE(warpable_valid_for(candidate, *target)) << "a candidate moved by another unit";

  struct case_t {
    const char* what;
    void (*change)(RelocationQueries&);
  };
  const case_t cases[] = {
      {"party target already relocated to", [](RelocationQueries& t) { t.mover->ai->uses_a = 5; }},
      {"party target without the store flag", [](RelocationQueries& t) { t.store.per_use_flag = false; }},
      {"other target absent from the store map", [](RelocationQueries& t) { t.target->set_type_word(0x100); }},
      {"target gone", [](RelocationQueries& t) { t.candidate.link.reset(); }},
      {"target two cells off with one living unit",
       [](RelocationQueries& t) {
         // The mover is at x 2, so the distance grows from one cell to two.
         t.target->set_position({4, 2});
       }},
      {"mover pinned",
       [](RelocationQueries& t) { t.mover->condition_list.insert(0, data::condition_entry_t{0x24000006}); }},
  };
  for (const case_t& c : cases) {
    // Undoes the previous case, so each refusal comes from its own change alone.
    prepare();
    c.change(*this);
    EXPECT_FALSE(warpable_valid_for(candidate, *mover)) << c.what;
  }
}

TEST_F(RelocationQueries, AnOtherTargetHoldsByItsRecordEntryAndTheSecondCounter)
{
  target->set_type_word(0x100);
  // The entry only has to exist under the target's record id. With it, a uses_b of 6 against the
  // counter's 7 passes, and 7 against 7 is refused.
  store.per_use_results[target->record->id] = {};
  store.fresh_use_counter2 = 7;
  mover->ai->uses_b = 6;
  EXPECT_TRUE(warpable_valid_for(candidate, *mover));
  mover->ai->uses_b = 7;
  EXPECT_FALSE(warpable_valid_for(candidate, *mover));
}

TEST_F(RelocationQueries, WithoutLivingChainUnitsOnlyTheSameCornerPasses)
{
  // With 0.5 hit points the mover no longer counts as living, and the reach shrinks from one cell
  // to none: a target at 3,2 fails, one at 2,2 passes.
  mover->hp_value = 0.5;
  EXPECT_FALSE(warpable_valid_for(candidate, *mover));
  target->set_position({2, 2});
  EXPECT_TRUE(warpable_valid_for(candidate, *mover));
}

TEST_F(RelocationQueries, AFixedCandidateMakesOneRecordAndPlacesTheUnitOnce)
{
  EXPECT_EQ(warping_of(candidate), nullptr) << "a candidate that is not fixed binds no move";
  EXPECT_EQ(mover->area().left, 2);

  candidate.fixed = 1;
  const std::shared_ptr<warping_t> first = warping_of(candidate);
  ASSERT_NE(first, nullptr);
  // Destination 6,3,2 is read as x, y and facing, giving a one-cell area from 6,3 to 7,4.
  EXPECT_EQ(mover->area(), (h_rect_t<int>{6, 3, 7, 4}));
  EXPECT_EQ(mover->dir, 2);
  // Moves the unit off the destination so that a second placement would be noticed.
  mover->set_position({1, 1});
  EXPECT_EQ(warping_of(candidate), first);
  EXPECT_EQ(mover->area().left, 1) << "the held record is answered without placing the unit again";
  ASSERT_EQ(mover->warp_list.size(), 1u);
  EXPECT_EQ(mover->warp_list[0].lock(), first);
}

TEST_F(RelocationQueries, ANewRecordReplacesTheExpiredEntriesAtTheEndOfTheWarpList)
{
  candidate.fixed = 1;
  // Letting go of the returned pointer at once expires the record while its weak entry is still in
  // the list, so the next call has to make a new one.
  warping_of(candidate).reset();
  const std::shared_ptr<warping_t> kept = warping_of(candidate);
  EXPECT_EQ(mover->warp_list.size(), 1u) << "the expired entry gives way";
  EXPECT_EQ(mover->warp_list.back().lock(), kept);
}

TEST_F(RelocationQueries, ARestrictedCandidateAllowsOnlyOffensiveSkillsThatMoveTheUser)
{
  struct case_t {
    std::uint8_t byte81, byte84;
    bool allowed;
  };
  // A restricted candidate needs 0x20 in byte 84 and no 0x02 in byte 81; either condition failing
  // is enough to refuse.
  const case_t cases[] = {{0x00, 0x20, true}, {0x02, 0x20, false}, {0x00, 0x10, false}, {0x02, 0x00, false}};
  for (const case_t& c : cases) {
    info::skillinf_t record{};
    // Written by offset, so these rows depend on the layout of skillinf_t.
    reinterpret_cast<std::uint8_t*>(&record)[81] = c.byte81;
    reinterpret_cast<std::uint8_t*>(&record)[84] = c.byte84;
    candidate.unrestricted = 1;
    EXPECT_TRUE(warpable_allows(candidate, record));
    candidate.unrestricted = 0;
    EXPECT_EQ(warpable_allows(candidate, record), c.allowed) << int(c.byte81) << " " << int(c.byte84);
  }
}

TEST_F(RelocationQueries, KeepingTheSkillsOfARestrictedCandidateDropsTheUnknownAndTheOthers)
{
  const info::skill_entry_t offensive{570426880, 0, 0, 100.0f};
  const info::skill_entry_t plain{570426882, 0, 0, 100.0f};
  const info::skill_entry_t unknown{0x22FFFFF0, 0, 0, 100.0f};
  // The values 0 and 1 tell the two offensive references apart: both must survive, in their order,
  // although they share an entry. The null entry must be dropped without being read.
  std::vector<data::skill_reference_t> list{{&plain}, {&offensive}, {nullptr}, {&unknown}, {&offensive, 1}};
  keep_relocation_skills(list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].value, 0);
  EXPECT_EQ(list[1].value, 1);
}

}  // namespace
