#pragma once
// The one effect table: slots of registered effects (a null entry is a free
// slot), the per-layer counts, the per-frame update and the layer passes.
// Main thread only; effects may make, register and delete other effects
// from inside Update.
#include <cstdint>
#include <vector>

#include "effects/effect.h"

namespace tobiro::effects {

struct effect_table_t {
  std::vector<int32_t> free_slots;  // most recently freed at the back
  std::vector<CEffect*> entries;
  uint32_t count() const { return uint32_t(entries.size()); }
};

effect_table_t& effect_table();
// Registered effects per layer 0..16.
extern int32_t effect_layer_counts[kEffectLayerCount];

// Read by effects while they run.
extern double effect_step;         // the frame step during update_all_effects, else 0
extern uint32_t effect_draw_mask;  // mask of the running draw pass
extern int32_t effect_draw_layer;  // layer of the running draw pass
extern int32_t effect_volume;      // volume percent of the sounds effects start
// The groups that advance in the current update (every group while the 3D
// layer's update filter is 0), and the flag that puts new effects into
// group 2; both live in the 3D layer's effect switches.
uint32_t effect_group_mask();
bool effect_group2_flag();
void set_effect_group2_flag(bool on);

// Placements; each returns the slot. Callers set the effect's slot, its
// registered bit and the layer count themselves (Register does it all).
int32_t effect_table_insert(CEffect* effect);
int32_t effect_table_append(CEffect* effect);
int32_t effect_table_insert_front(CEffect* effect);

bool update_effect(CEffect* effect);
void draw_effect(CEffect* effect);
// Once per frame: advances every effect by dt (its group permitting).
bool update_all_effects(double dt);
// One pass: the layer's device states, then its effects whose draw mask
// meets `mask`.
bool draw_effect_layer(int32_t layer, uint32_t mask);
// Deletes every effect and empties the table.
void clear_all_effects();
// True while clear_all_effects deletes the effects.
bool clearing_all_effects();
// Registered effects in every layer.
int32_t live_effect_count();

}  // namespace tobiro::effects
