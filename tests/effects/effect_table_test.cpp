// The effect table: slots, placements, groups, delays, ownership, handles
// and the layer passes.
#include <gtest/gtest.h>

#include "effect_probe.h"
#include "effects/effect_groups.h"
#include "effects/sound_repeat_guard.h"
#include "effects/vertex_mgr.h"

using tobiro::effects::BillboardParam;
using tobiro::effects::CBillboard;
using tobiro::effects::clear_all_effects;
using tobiro::effects::clear_effect_group;
using tobiro::effects::draw_effect_layer;
using tobiro::effects::effect_draw_layer;
using tobiro::effects::effect_from_handle;
using tobiro::effects::effect_group2_flag;
using tobiro::effects::effect_handle;
using tobiro::effects::effect_handle_t;
using tobiro::effects::effect_table;
using tobiro::effects::effect_volume;
using tobiro::effects::kEffectOwnedElsewhere;
using tobiro::effects::kEffectUpdated;
using tobiro::effects::kRegisterAppendIfLow;
using tobiro::effects::kRegisterFrontIfLow;
using tobiro::effects::kRegisterNone;
using tobiro::effects::live_effect_count;
using tobiro::effects::make_billboard_param;
using tobiro::effects::set_effect_group2_flag;
using tobiro::effects::sound_repeat_guard;
using tobiro::effects::update_all_effects;
using tobiro::effects::vertex_mgr_add;
using tobiro::effects::vertex_mgr_table;

namespace {

// Free slots work as a stack: 3 is pushed, then 7, so the next two effects get 7 and then 3.
TEST_F(EffectTableTest, FreedSlotsAreReusedLastFreedFirst)
{
  std::vector<probe_effect*> effects;
  for (int i = 0; i < 8; ++i) effects.push_back(new probe_effect(0, 1));
  delete effects[3];
  delete effects[7];
  auto* a = new probe_effect(0, 1);
  auto* b = new probe_effect(0, 1);
  EXPECT_EQ(a->slot, 7);
  EXPECT_EQ(b->slot, 3);
  EXPECT_EQ(effect_table().count(), 8u) << "the table grows only past what is alive at once";
}

TEST_F(EffectTableTest, PlacementsByModeAndLayer)
{
  auto* a = new probe_effect(0, 1);
  auto* b = new probe_effect(0, 1);
  delete a;  // slot 0 free
  // Layers 1 and 2 are appended in mode 5 and put first in mode 4; other
  // layers take the freed slot.
  auto* appended = new probe_effect(1, 1, 0.0, 1e9, kRegisterAppendIfLow);
  // Slot 0 is free, yet the effect goes to the end: a low layer in this mode must not slip in
  // among earlier entries.
  EXPECT_EQ(appended->slot, 2);
  // Insertion at the front renumbers everything: b goes from 1 to 2, appended from 2 to 3, and the
  // free slot from 0 to 1. A free list left as it was would offer slot 0, which is now taken.
  auto* front = new probe_effect(2, 1, 0.0, 1e9, kRegisterFrontIfLow);
  EXPECT_EQ(front->slot, 0);
  EXPECT_EQ(b->slot, 2) << "front insertion moves every entry up";
  EXPECT_EQ(appended->slot, 3);
  EXPECT_EQ(effect_table().free_slots, (std::vector<int32_t>{1})) << "and every free slot with them";
  auto* reused = new probe_effect(3, 1, 0.0, 1e9, kRegisterAppendIfLow);
  EXPECT_EQ(reused->slot, 1);
  EXPECT_EQ(effect_table().entries[1], reused);
  EXPECT_EQ(live_effect_count(), 4);
}

TEST_F(EffectTableTest, TheFirstUpdateGetsNoStepAndADelayRunsOutFirst)
{
  auto* plain = new probe_effect(0, 1);
  // A negative start time is the delay. Steps of 0.2 take it from -0.5 to -0.3 and -0.1, and the
  // third passes zero, so that update is the first to run. The 0.1 left over is dropped because a
  // first step is 0.
  auto* delayed = new probe_effect(0, 1, -0.5);
  std::vector<std::string> draws;
  delayed->draws = &draws;
  delayed->name = "d";
  for (int i = 0; i < 3; ++i) {
    update_all_effects(0.2);
    draw_effect_layer(0, 0xFFFFFFFFu);
  }
  EXPECT_EQ(plain->steps, (std::vector<double>{0.0, 0.2, 0.2}));
  ASSERT_EQ(delayed->steps.size(), 1u) << "waits out 0.5 s, updated in the frame the delay ends";
  EXPECT_EQ(delayed->steps[0], 0.0) << "never updated before: its first step is 0";
  EXPECT_EQ(delayed->time, 0.0) << "and its clock starts then";
  EXPECT_EQ(draws, (std::vector<std::string>{"d@0"})) << "drawn only once updated";

  // An effect updated before that is delayed again gets the part of the
  // step beyond the delay.
  delayed->time = -0.05;
  // Of the 0.2 step, 0.05 goes to the rest of the delay and 0.15 reaches Update. Nothing is
  // dropped this time, since the effect has been updated before.
  update_all_effects(0.2);
  EXPECT_NEAR(delayed->steps.back(), 0.15, 1e-12);
}

TEST_F(EffectTableTest, AnEffectMadeDuringTheLoopInAReachedSlotStillStartsWithZero)
{
  auto* maker = new probe_effect(0, 1);
  delete new probe_effect(0, 1);  // slot 1 free, behind the maker
  probe_effect* child = nullptr;
  maker->on_update = [&] {
    // Without the null check the maker would add another child in every update.
    if (child == nullptr) child = new probe_effect(0, 1);
  };
  // The loop is at slot 0 when the child appears in slot 1, so the same pass still reaches it. It
  // must get 0 and not 0.1, as it did not exist when the step began.
  update_all_effects(0.1);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->slot, 1);
  EXPECT_EQ(child->steps, (std::vector<double>{0.0}));
}

TEST_F(EffectTableTest, TheGroupMaskGivesOtherGroupsAStepOfZero)
{
  auto* normal = new probe_effect(0, 1);
  auto* stage = new probe_effect(0, 2);
  auto* every = new probe_effect(0, -1);
  // Uses up the first update, whose step is 0 for every effect; without it the zeros below would
  // say nothing about the mask.
  update_all_effects(0.0);
  // The group number is tested as a bit mask: 0xFFFFFFFD lacks only bit 2, so 2 & mask is 0 while
  // 1 and -1 still match. With the mask 2 it is group 1 that drops out.
  tobiro::core::effect_switches.update_filter = 0xFFFFFFFDu;
  update_all_effects(0.1);
  EXPECT_EQ(normal->steps.back(), 0.1);
  EXPECT_EQ(stage->steps.back(), 0.0) << "group 2 still runs its Update";
  EXPECT_EQ(every->steps.back(), 0.1);
  tobiro::core::effect_switches.update_filter = 2;
  update_all_effects(0.1);
  EXPECT_EQ(normal->steps.back(), 0.0);
  EXPECT_EQ(stage->steps.back(), 0.1);
}

TEST_F(EffectTableTest, TheGroupTwoFlagCarriesIntoNewEffectsAndIsClearedAfterEachUpdate)
{
  set_effect_group2_flag(true);
  // These temporaries never enter the table, so they show what the constructor alone does: with
  // the flag up, group 1 becomes 2, but -1 stays -1.
  EXPECT_EQ(probe_effect(0, 1, 0.0, 1e9, kRegisterNone).group, 2);
  EXPECT_EQ(probe_effect(0, -1, 0.0, 1e9, kRegisterNone).group, -1);
  set_effect_group2_flag(false);

  auto* parent = new probe_effect(0, 2);
  probe_effect* child = nullptr;
  bool flag_inside = false;
  parent->on_update = [&] {
    flag_inside = effect_group2_flag();
    if (child == nullptr) child = new probe_effect(0, 1);
  };
  // The update itself raises the flag around a group-2 effect, so the child asks for group 1 and
  // still ends up in 2. If the flag stayed up, effects made after the loop would join group 2 as
  // well.
  update_all_effects(0.0);
  EXPECT_TRUE(flag_inside);
  EXPECT_EQ(child->group, 2) << "what a group-2 effect makes joins group 2";
  EXPECT_FALSE(effect_group2_flag());
}

// The effect remembers the 40 in force when it was made. The update sets effect_volume to that for
// the call and then puts back 100, so sounds and effects made inside inherit the maker's volume.
TEST_F(EffectTableTest, EachUpdateRunsAtItsEffectsVolume)
{
  effect_volume = 40;
  auto* quiet = new probe_effect(0, 1);
  effect_volume = 100;
  int32_t inside = 0;
  quiet->on_update = [&] { inside = effect_volume; };
  update_all_effects(0.0);
  EXPECT_EQ(inside, 40);
  EXPECT_EQ(effect_volume, 100);
}

TEST_F(EffectTableTest, AFinishedEffectIsDeletedUnlessOwnedElsewhere)
{
  // The last argument, 0.0, ends the effect in its first update, where the 1e9 used elsewhere
  // keeps it alive.
  auto* owned = new probe_effect(0, 1, 0.0, 0.0);
  owned->flags |= kEffectOwnedElsewhere;
  new probe_effect(0, 1, 0.0, 0.0);
  update_all_effects(0.0);
  EXPECT_EQ(live_effect_count(), 0);
  // Both slots come back, whoever owns the effect; the flag only decides whether the update
  // deletes the object.
  EXPECT_EQ(effect_table().free_slots.size(), 2u);
  EXPECT_FALSE(owned->registered());
  EXPECT_TRUE(owned->flags & kEffectUpdated) << "the holder still has it, updated and unregistered";
  delete owned;
}

// Slot and address can both be the same again, so a handle must also carry something that differs
// with each registration. That must not start over when the table is cleared, or the old handle
// would match the new effect in slot 0.
TEST_F(EffectTableTest, AHandleFailsOnceItsSlotHoldsAnotherEffect)
{
  auto* first = new probe_effect(0, 1);
  const effect_handle_t handle = effect_handle(first);
  EXPECT_EQ(effect_from_handle(handle), first);
  delete first;
  EXPECT_EQ(effect_from_handle(handle), nullptr);
  // The next effect takes the same slot, quite possibly at the same address.
  auto* second = new probe_effect(0, 1);
  ASSERT_EQ(second->slot, handle.slot);
  EXPECT_EQ(effect_from_handle(handle), nullptr);
  EXPECT_EQ(effect_from_handle(effect_handle(second)), second);
  clear_all_effects();
  EXPECT_EQ(effect_from_handle(effect_handle(new probe_effect(0, 1))) != nullptr, true);
  EXPECT_EQ(effect_from_handle(handle), nullptr) << "nor after the table starts over";
}

TEST_F(EffectTableTest, LayerPassesDrawTheirLayersInOrder)
{
  std::vector<std::string> draws;
  for (int layer : {1, 2, 3, 4, 5, 7}) {
    auto* e = new probe_effect(layer, 1);
    e->name = "L" + std::to_string(layer);
    e->draws = &draws;
  }
  update_all_effects(0.0);
  // There is no pass for layer 3: it is drawn at the end of pass 2 and again at the end of pass 5.
  // Passes 1 and 4 draw their layer twice. The number after the @ is effect_draw_layer during the
  // draw, which is 3 for those extra draws.
  for (int layer : {1, 2, 4, 5, 7}) draw_effect_layer(layer, 0xFFFFFFFFu);
  EXPECT_EQ(draws, (std::vector<std::string>{"L1@1", "L1@1", "L2@2", "L3@3", "L4@4", "L4@4", "L5@5", "L3@3", "L7@7"}));
  EXPECT_EQ(effect_draw_layer, 7);
}

TEST_F(EffectTableTest, ADrawPassSkipsOtherMasks)
{
  std::vector<std::string> draws;
  auto* scene = new probe_effect(5, 1);
  scene->draw_mask = 0x80000000u;
  scene->name = "scene";
  scene->draws = &draws;
  auto* other = new probe_effect(5, 1);
  other->name = "other";
  other->draws = &draws;
  // An effect that was never updated is not drawn, so without this the empty result for "other"
  // would prove nothing.
  update_all_effects(0.0);
  draw_effect_layer(5, 0x80000000u);
  EXPECT_EQ(draws, (std::vector<std::string>{"scene@5"}));
}

TEST_F(EffectTableTest, ClearingEndsEverythingAndTheRepeatGuard)
{
  new probe_effect(0, 1);
  new probe_effect(16, 1);
  sound_repeat_guard()[u"ef093"] = 0.05;
  effect_volume = 30;
  clear_all_effects();
  EXPECT_EQ(live_effect_count(), 0);
  // The entries themselves are gone, not just marked free, so slot numbers begin at 0 again.
  EXPECT_EQ(effect_table().count(), 0u);
  EXPECT_TRUE(sound_repeat_guard().empty());
  EXPECT_EQ(effect_volume, 100);
}

TEST_F(EffectTableTest, ClearingAGroupEndsItsEffectsAndBillboardsAndNothingElse)
{
  auto* kept = new probe_effect(0, 1);
  new probe_effect(0, 2);
  auto* held = new probe_effect(0, 2);
  held->flags |= kEffectOwnedElsewhere;
  BillboardParam param;
  make_billboard_param(param, {0, 0, 0}, 1, 1, 0xFFFFFFFFu, {}, 0);
  auto* mote = vertex_mgr_add(new CBillboard(1.0, param, 3));
  set_effect_group2_flag(true);
  // Made with the flag up, this billboard belongs to group 2, while the one before it does not,
  // although both sit in the same manager.
  vertex_mgr_add(new CBillboard(1.0, param, 3));
  set_effect_group2_flag(false);
  ASSERT_NE(vertex_mgr_table[3], nullptr);

  clear_effect_group(2);
  EXPECT_EQ(live_effect_count(), 3) << "the group-1 effect, the held one and the billboards' manager";
  EXPECT_TRUE(kept->registered());
  EXPECT_TRUE(held->registered()) << "its holder deletes it";
  std::vector<CBillboard*> billboards;
  // Entries may be null, so a reader of this list has to skip them.
  for (CBillboard* b : vertex_mgr_table[3]->entries)
    if (b) billboards.push_back(b);
  EXPECT_EQ(billboards, (std::vector<CBillboard*>{mote}));
  delete held;
}

// The step of 0.1 takes "a" from 0.05 to below 0, which removes its entry, and "b" from 0.2 to
// 0.1.
TEST_F(EffectTableTest, TheUpdateAgesTheRepeatGuard)
{
  sound_repeat_guard()[u"a"] = 0.05;
  sound_repeat_guard()[u"b"] = 0.2;
  update_all_effects(0.0);
  EXPECT_EQ(sound_repeat_guard().size(), 2u) << "a zero step ages nothing";
  update_all_effects(0.1);
  EXPECT_EQ(sound_repeat_guard().count(u"a"), 0u);
  EXPECT_NEAR(sound_repeat_guard()[u"b"], 0.1, 1e-12);
}

}  // namespace
