/*
 * Covers the functions that edit a unit's condition list. Most return a condition_edit_t, which
 * says whether the list changed and, if so, which ids it held before, so a caller can compare old
 * and new. One condition may fill several slots, one for each of its records, and the tests check
 * slots and ids separately. The last two tests leave units aside and check the cached resist
 * blocks and the union of condition flags.
 */
#include <gtest/gtest.h>

#include "battle/unit/condition_edits.h"
#include "battle/unit/unit_world.h"

namespace tobiro::battle::unit {
namespace {

using namespace battle_kit;

using ConditionEdits = UnitFixture;

TEST_F(ConditionEdits, AddingTakesOneEntryPerRecordAndReportsTheIdsBefore)
{
  const auto u = make_unit(race_fighter);
  // An id without a record adds nothing and returns the default edit, meaning no change and no
  // ids.
  EXPECT_EQ(add_condition(*u, 0x24000099, 3.0), condition_edit_t{});
  EXPECT_TRUE(u->condition_list.empty());

  add_condition(*u, condition_stunned, 2.0);
  const condition_edit_t edit = add_condition(*u, condition_triple, 3.0);
  EXPECT_EQ(edit, (condition_edit_t{true, {condition_stunned}}));
  // The stun takes one slot and condition_triple three, with its kinds 60 to 62 in slots 1 to 3,
  // each carrying the full 3.0 turns.
  EXPECT_EQ(u->condition_list.slots.size(), 4u);
  EXPECT_EQ(u->condition_list.slots[1].kind, 60);
  EXPECT_EQ(u->condition_list.slots[3].kind, 62);
  EXPECT_EQ(u->condition_list.slots[3].entry.turns, 3.0);

  battle::unit_t& seen_by_the_system = *u;
  EXPECT_FALSE(seen_by_the_system.gain_condition(0x24000099, 1.0)) << "no passive record: nothing to gain";
  EXPECT_TRUE(seen_by_the_system.gain_condition(condition_ticking, 4.0));
  EXPECT_TRUE(u->has_condition(condition_ticking));
}

TEST_F(ConditionEdits, CopyingTakesOnlyWhatTheModesAllow)
{
  const auto source = make_unit(race_fighter);
  const auto target = make_unit(race_fighter);
  add_condition(*source, condition_copyable, 4.0);
  add_condition(*source, condition_stunned, 4.0);
  // The two flags allow the two copy modes. The source also holds a stun that neither mode copies,
  // so even the successful copy brings over one condition only.
  EXPECT_FALSE(copy_conditions(*target, *source, false, false).changed);
  EXPECT_FALSE(copy_conditions(*target, *source, false, true).changed) << "copyable by mode A only";
  EXPECT_EQ(copy_conditions(*target, *source, true, false), (condition_edit_t{true, {}}));
  EXPECT_EQ(target->condition_ids(), (std::vector<std::int32_t>{condition_copyable}));
  EXPECT_EQ(target->condition_list.slots[0].entry.turns, 4.0);

  // Replacing ignores the modes: the target ends up with the stun too.
  replace_conditions(*target, *source);
  EXPECT_EQ(target->condition_ids(), source->condition_ids());
}

TEST_F(ConditionEdits, RemovalsTakeTheirEntriesAndEntriesWithoutARecord)
{
  const auto u = make_unit(race_fighter);
  add_condition(*u, condition_stunned, 1.0);
  add_condition(*u, condition_triple, 1.0);
  // An entry whose id has no record is put in front. Removing a different condition sweeps it out
  // as well, and the reported ids still include it. They name each condition once and do not
  // follow slot order.
  u->condition_list.insert(0, {.id = 0x24000077});
  EXPECT_EQ(remove_condition(*u, condition_triple),
            (condition_edit_t{true, {condition_stunned, condition_triple, 0x24000077}}));
  EXPECT_EQ(u->condition_ids(), (std::vector<std::int32_t>{condition_stunned}));
  EXPECT_FALSE(remove_flagged_conditions(*u).changed) << "the stun is not curable";
  EXPECT_TRUE(clear_conditions(*u).changed);
  EXPECT_FALSE(clear_conditions(*u).changed);
}

TEST_F(ConditionEdits, Condition15RunsDownAndEndsBelowMinusATenth)
{
  const auto u = make_unit(race_fighter);
  add_condition(*u, condition_ticking, 1.0);
  add_condition(*u, condition_stunned, 1.0);
  // The first tick takes 1.0 to 0.0, which still counts as held; the second falls below the limit
  // and removes the entry. The stun beside it is never touched.
  EXPECT_FALSE(tick_condition_15(*u).changed);
  ASSERT_EQ(u->condition_list.slots.size(), 2u);
  EXPECT_EQ(u->condition_list.slots[0].entry.turns, 0.0);
  EXPECT_EQ(u->condition_list.slots[1].entry.turns, 1.0) << "other conditions keep their turns";
  EXPECT_EQ(tick_condition_15(*u), (condition_edit_t{true, {condition_stunned, condition_ticking}}));
  EXPECT_EQ(u->condition_ids(), (std::vector<std::int32_t>{condition_stunned}));
}

TEST_F(ConditionEdits, CompleteResistEntriesBuildOncePerTierAndSlot)
{
  complete_resist_set_t set;
  set.tier = 2;
  const complete_resist_block_t* block = complete_resist_entry(set, resist_125);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(set.slots[15].built);
  EXPECT_EQ(block->a[0].size(), 1u);
  EXPECT_TRUE(block->a[1].empty()) << "a float below 1";
  EXPECT_EQ(block->a[2].size(), 1u);
  EXPECT_TRUE(block->b[0].empty());
  EXPECT_EQ(block->b[2].size(), 1u);
  // The second request returns the same pointer, so callers share one block and must not expect a
  // fresh copy.
  EXPECT_EQ(complete_resist_entry(set, resist_125), block) << "built once";

  set.tier = 3;
  EXPECT_EQ(complete_resist_entry(set, resist_125), nullptr);
  EXPECT_EQ(complete_resist_entry(set, 250), nullptr);
  set.tier = 1;
  // The slot is marked as built even when there is no block to return, so the flag alone does not
  // mean that a block exists.
  EXPECT_EQ(complete_resist_entry(set, 318), nullptr) << "a passive without records builds no block";
  EXPECT_TRUE(set.slots[8].built);
}

TEST_F(ConditionEdits, FlagUnionOfListedConditions)
{
  // The stun adds no flags here and the id without a record is skipped, so the union is that of
  // the copyable condition alone.
  const std::int32_t ids[] = {condition_copyable, condition_stunned, 0x24000099};
  EXPECT_EQ(condition_flag_union(ids), 0x2000u) << "flag byte 51 of the copyable condition";
  EXPECT_EQ(condition_flag_union({}), 0u);
}

}  // namespace
}  // namespace tobiro::battle::unit
