// Tearing catalogue effects down: deleting one frees exactly its own table
// slot (for the next effect to reuse) and its layer's count, whichever class
// it is; one that is not in the table, as a holder keeps it, leaves the
// table as it was.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "effects/effect_probe.h"
#include "effects/catalogue/screen_model/battle_number_popup.h"
#include "effects/catalogue/screen_model/explosions.h"
#include "effects/catalogue/screen_model/rising_hit.h"
#include "effects/catalogue/common/smoke_explosions.h"

using tobiro::effects::CEffect;
using tobiro::effects::effect_layer_counts;
using tobiro::effects::effect_table;
using tobiro::effects::kEffectLayerCount;

namespace {

// One way to build an effect, with the class name for failure messages. Each call makes a new
// effect and hands it over as a raw pointer that the caller may delete.
struct maker {
  const char* name;
  std::function<CEffect*()> make;
};

const std::vector<maker>& makers()
{
  // Built once and shared by reference. A new effect class is covered by both tests as soon as it
  // has a row here.
  static const std::vector<maker> all = {
      {"CUpper",
       [] {
         return new efEffect::CUpper({0, 0, 0}, 1.0f, 0xc8c85032u, 1.0f, false, 5);
       }},
      {"CPopup",
       [] {
         return new efEffect::CPopup({0, 0, 0}, 12, 0, false);
       }},
      {"CExplosion",
       [] {
         return new efEffect::CExplosion({0, 0, 0}, {.size = 1.0f, .sound = false, .flash = 1.0f, .scheme = 1});
       }},
      {"CSmokeBall",
       [] {
         return new efEffect::CSmokeBall({0, 0, 0}, 1.0);
       }},
      {"CExplode",
       [] {
         return new efEffect::CExplode({0, 0, 0}, {.size = 1.0f,
                                                   .start_radius = 0.5f,
                                                   .end_radius = 1.0f,
                                                   .sphere = true,
                                                   .argb = 0xc8c85032u,
                                                   .draw_group = 1u,
                                                   .depth_test = true,
                                                   .duration = 0.4});
       }},
  };
  return all;
}

using EffectTeardownTest = EffectTableTest;

TEST_F(EffectTeardownTest, DeletingAnEffectFreesItsOwnSlotAndLayerCountForTheNext)
{
  for (const maker& m : makers()) {
    // Each class starts from an empty table, otherwise slots freed in the previous round would
    // still be in the free list, which is compared whole below.
    reset();
    // One effect is placed on either side, so the slot under test lies in the middle and reusing
    // it cannot be confused with adding one at the end.
    new probe_effect(3, 1);
    CEffect* effect = m.make();
    new probe_effect(3, 1);
    // Slot, layer and count are copied now, since the effect cannot be read once it is deleted.
    const int32_t slot = effect->slot;
    const int32_t layer = effect->layer;
    const int32_t in_layer = effect_layer_counts[layer];
    const uint32_t slots = effect_table().count();
    delete effect;
    EXPECT_EQ(effect_table().entries[slot], nullptr) << m.name;
    EXPECT_EQ(effect_table().free_slots, (std::vector<int32_t>{slot})) << m.name;
    EXPECT_EQ(effect_layer_counts[layer], in_layer - 1) << m.name;
    // The count is of slots, not of live effects: deleting empties the slot but does not shorten
    // the table, so the slot numbers of the other effects stay valid.
    EXPECT_EQ(effect_table().count(), slots) << m.name;
    CEffect* next = m.make();
    EXPECT_EQ(next->slot, slot) << m.name << ": the freed slot is reused";
  }
}

TEST_F(EffectTeardownTest, AnEffectOutsideTheTableLeavesEverySlotAndCountAsItWas)
{
  for (const maker& m : makers()) {
    reset();
    // A live neighbour, so that a destructor touching somebody else's slot or layer count would be
    // noticed.
    new probe_effect(16, 1);
    std::unique_ptr<CEffect> held(m.make());
    // Takes the effect out of the table while the holder keeps it alive. The snapshots follow this
    // call, so they already include the slot it gave up.
    held->Unregister();
    const std::vector<CEffect*> entries = effect_table().entries;
    const std::vector<int32_t> free_slots = effect_table().free_slots;
    const std::vector<int32_t> counts(effect_layer_counts, effect_layer_counts + kEffectLayerCount);
    // The destructor must see that the effect is no longer registered. Freeing the slot a second
    // time would list it twice, and two later effects would be given the same one.
    held.reset();
    EXPECT_EQ(effect_table().entries, entries) << m.name;
    EXPECT_EQ(effect_table().free_slots, free_slots) << m.name;
    EXPECT_EQ(std::vector<int32_t>(effect_layer_counts, effect_layer_counts + kEffectLayerCount), counts) << m.name;
  }
}

}  // namespace
