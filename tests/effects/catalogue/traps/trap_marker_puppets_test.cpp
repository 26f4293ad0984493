// The floor markers as a trap's effect figure holds them: the figure's
// effect enters the table owned by the figure, runs while the figure
// shows, and leaves the table with the figure without leaving anything
// running.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "effects/effect.h"
#include "effects/effect_spawner.h"
#include "effects/effect_table.h"
#include "effects/puppet_effect_port.h"
#include "effects/kit/effect_harness.h"

using tobiro::effects::CEffect;
using tobiro::effects::effect_table;
using tobiro::effects::kEffectOwnedElsewhere;

namespace {

using effect_kit::effect_harness;

// Seven markers are taken through the same life: spawned through the port as a figure would, found
// in the table by class name with the ownership flag set, run for three seconds, moved, and let
// go. The port is given no catalogue and uses the installed one, so the harness's has to be in
// place before the spawn and stays there until the round ends.
TEST(TrapMarkerPuppetsTest, EachMarkerEntersTheTableOwnedByItsFigureAndLeavesWithIt)
{
  struct marker_case {
    int id;
    const char* class_name;
  };
  const marker_case markers[] = {{278, "efEffect::CSetTrap"},    {469, "efEffect::CTrap"},
                                 {598, "efEffect::CSquareTrap"}, {711, "efEffect::CTwinkle"},
                                 {712, "efEffect::CCircleTrap"}, {713, "efEffect::CMagicBarrier"},
                                 {714, "efEffect::CEncount"}};
  for (const marker_case& m : markers) {
    effect_harness harness;
    // Figures spawn through the catalogue the game installs.
    const scoped_install<tobiro::effects::effect_catalogue> in_use(tobiro::effects::spawn_catalogue(),
                                                                   harness.catalogue());
    tobiro::effects::puppet_effect_port_t port;
    tobiro::puppet::effect_spawn_record_t record;
    record.id = m.id;
    record.scale = 2.0f;
    std::unique_ptr<tobiro::puppet::spawned_effect_t> held = port.spawn(record, false);
    ASSERT_NE(held, nullptr) << m.id;
    harness.probe().settle();
    const auto& entries = harness.probe().record().entries;
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const effect_kit::entry_record& e) { return e.class_name == m.class_name; });
    ASSERT_NE(entry, entries.end()) << m.id;
    EXPECT_TRUE(entry->owned_elsewhere) << m.id;
    for (int i = 0; i < 30; ++i) harness.step(0.1);
    // Looking for the flag works without a pointer to the effect, because the harness is new for
    // this marker and the figure's effect is the one the test has owned elsewhere.
    EXPECT_TRUE(std::any_of(effect_table().entries.begin(), effect_table().entries.end(),
                            [](const CEffect* e) { return e != nullptr && (e->flags & kEffectOwnedElsewhere) != 0; }))
        << m.id << ": a marker never ends by itself";
    held->set_position(D3DXVECTOR3(5.0f, 0.0f, 5.0f));
    held.reset();
    // The entry must be gone as soon as the figure lets go, with no step in between. What the
    // marker emitted carries no such flag and may run on for a while, within the 10 s allowed
    // below.
    EXPECT_TRUE(std::none_of(effect_table().entries.begin(), effect_table().entries.end(), [](const CEffect* e) {
      return e != nullptr && (e->flags & kEffectOwnedElsewhere) != 0;
    })) << m.id;
    EXPECT_LT(harness.run_until_idle(0.1, 10.0), 10.0) << m.id << ": what it emitted runs out";
  }
}

}  // namespace
