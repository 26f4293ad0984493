/*
 * Keeps the registered effects in slots and steps them once per pass. An effect's constructor
 * registers it, update_all_effects sets the shared step and runs update_effect on the entries, and
 * an Update that returns false ends the effect, which gives its slot back through Unregister. A
 * freed slot stays as a null entry until it is reused, so indexes hold still except when an insert
 * at the front shifts them. The volume and the group-2 flag are globals that carry the running
 * effect's context to whatever its Update starts.
 */
#include "effects/effect_table.h"

#include <cstddef>

#include "effects/effect_camera.h"
#include "effects/sound_repeat_guard.h"
#include "foundation/log.h"
#include "runtime/effect_system.h"

namespace tobiro::effects {

namespace {

using tobiro::core::effect_switches;

// Raised before use, so the first registration gets 1 and a reused slot gets a new number.
uint64_t next_serial = 0;

bool low_layer(int layer) { return layer == 1 || layer == 2; }

int32_t add_entry(CEffect* effect)
{
  effect_table_t& table = effect_table();
  table.entries.push_back(effect);
  return int32_t(table.entries.size() - 1);
}

}  // namespace

int32_t effect_layer_counts[kEffectLayerCount] = {};
double effect_step = 0.0;
uint32_t effect_draw_mask = 0xFFFFFFFFu;
int32_t effect_draw_layer = 16;
int32_t effect_volume = 100;

effect_table_t& effect_table()
{
  static effect_table_t table;
  return table;
}

uint32_t effect_group_mask()
{
  return effect_switches.update_filter == 0 ? 0xFFFFFFFFu : effect_switches.update_filter;
}

bool effect_group2_flag() { return effect_switches.group2 != 0; }

void set_effect_group2_flag(bool on) { effect_switches.group2 = on ? 1 : 0; }

int32_t effect_table_insert(CEffect* effect)
{
  effect_table_t& table = effect_table();
  if (table.free_slots.empty()) return add_entry(effect);
  const int32_t slot = table.free_slots.back();
  table.free_slots.pop_back();
  table.entries[size_t(slot)] = effect;
  return slot;
}

int32_t effect_table_append(CEffect* effect) { return add_entry(effect); }

int32_t effect_table_insert_front(CEffect* effect)
{
  effect_table_t& table = effect_table();
  table.entries.insert(table.entries.begin(), effect);
  // Everything behind the new entry moved up by one, so free slot 3 is now 4, and the slots stored
  // in the effects follow. The loop starts at 1 because the new effect takes its slot from the
  // return value.
  for (int32_t& slot : table.free_slots) ++slot;
  for (size_t i = 1; i < table.entries.size(); ++i) {
    CEffect* moved = table.entries[i];
    if (moved != nullptr && moved->registered()) moved->slot = int32_t(i);
  }
  return 0;
}

bool update_effect(CEffect* effect)
{
  if (effect == nullptr) return false;
  double step = (uint32_t(effect->group) & effect_group_mask()) != 0 ? effect_step : 0.0;
  double base = effect->time;
  // A delayed effect waits without Update until its time reaches 0. From -0.01 a step of 0.03
  // leaves 0.02, which becomes the step from base 0.
  if (effect->time < 0.0) {
    effect->time += step;
    if (effect->time < 0.0) return true;
    step = effect->time;
    base = 0.0;
  }
  // The first Update always gets a step of 0, so the effect above starts at exactly 0 and the 0.02
  // is dropped.
  if ((effect->flags & kEffectUpdated) == 0) step = 0.0;
  effect->time = base + step;

  const int32_t saved_volume = effect_volume;
  // Effects built inside Update copy this volume, and its sounds are scaled by it, so it must be
  // in force before the call and restored after it.
  effect_volume = effect->volume;
  if ((uint32_t(effect->group) & 2u) != 0) set_effect_group2_flag(true);
  const bool alive = effect->Update(step);
  // The result is kept in a local because the effect may be gone by the return. An effect owned
  // elsewhere only leaves the table; its owner still has to delete it.
  if (alive) {
    effect->flags |= kEffectUpdated;
  } else if ((effect->flags & kEffectOwnedElsewhere) != 0) {
    effect->Unregister();
    effect->flags |= kEffectUpdated;
  } else {
    delete effect;
  }
  set_effect_group2_flag(false);
  effect_volume = saved_volume;
  return alive;
}

bool update_all_effects(double dt)
{
  advance_effect_camera(dt);
  effect_step = dt;
  effect_table_t& table = effect_table();
  // The count is fixed before the loop, so effects appended during the pass wait for the next one,
  // while one put into a free slot further on still runs in this one. Indexing also survives the
  // vector growing under an Update.
  const size_t count = table.entries.size();
  for (size_t i = 0; i < count; ++i)
    if (CEffect* effect = table.entries[i]) update_effect(effect);
  if (dt != 0.0) age_sound_repeat_guard(dt);
  effect_step = 0.0;
  return true;
}

void draw_effect(CEffect* effect)
{
  if (effect->time >= 0.0 && (effect->draw_mask & effect_draw_mask) != 0 && effect->layer == effect_draw_layer &&
      (effect->flags & kEffectUpdated) != 0)
    effect->Draw();
}

namespace {
bool g_clearing = false;
}

bool clearing_all_effects() { return g_clearing; }

void clear_all_effects()
{
  effect_table_t& table = effect_table();
  g_clearing = true;
  // Each destructor unregisters its effect, which writes to both vectors, so they are emptied only
  // after the loop. Deleting a null entry does nothing.
  for (size_t i = 0; i < table.entries.size(); ++i) delete table.entries[i];
  g_clearing = false;
  table.entries.clear();
  table.entries.shrink_to_fit();
  table.free_slots.clear();
  sound_repeat_guard().clear();
  effect_volume = 100;
  reset_effect_camera();
}

int32_t live_effect_count()
{
  int32_t live = 0;
  for (int32_t n : effect_layer_counts) live += n;
  return live;
}

CEffect::CEffect(int layer_, int group_, uint32_t draw_mask_, double time_, int mode)
    : layer(layer_), group(group_), draw_mask(draw_mask_), volume(effect_volume), time(time_)
{
  // Group -1 has all bits set, so it advances under any filter and is never moved to group 2.
  if (group != -1 && effect_group2_flag()) group = 2;
  if (mode != kRegisterNone) Register(mode);
}

CEffect::CEffect(int layer_, double time_) : CEffect(layer_, 1, 1, time_, kRegisterAppendIfLow) {}

CEffect::~CEffect() { Unregister(); }

void CEffect::Register(int mode)
{
  if (registered()) return;
  // The layer indexes the count array here and in Unregister, so a bad one must be turned away
  // before anything is changed.
  if (layer < 0 || layer >= kEffectLayerCount) {
    debug_log("CEffect::Register: layer %d is outside 0..16; the effect stays unregistered", layer);
    return;
  }
  switch (mode) {
    case kRegisterReuse:
      slot = effect_table_insert(this);
      break;
    case kRegisterFront:
      slot = effect_table_insert_front(this);
      break;
    case kRegisterAppend:
      slot = effect_table_append(this);
      break;
    // In the two modes that depend on the layer, layers 1 and 2 go to an end of the table and
    // never into a freed slot; other layers reuse slots.
    case kRegisterFrontIfLow:
      slot = low_layer(layer) ? effect_table_insert_front(this) : effect_table_insert(this);
      break;
    case kRegisterAppendIfLow:
      slot = low_layer(layer) ? effect_table_append(this) : effect_table_insert(this);
      break;
    default:
      return;
  }
  serial = ++next_serial;
  flags |= kEffectRegistered;
  ++effect_layer_counts[layer];
}

void CEffect::Unregister()
{
  if (!registered()) return;
  flags &= ~kEffectRegistered;
  effect_table_t& table = effect_table();
  // The slot is freed only if it still holds this effect, so another effect's entry is never
  // cleared.
  if (slot >= 0 && uint32_t(slot) < table.count() && table.entries[size_t(slot)] == this) {
    table.entries[size_t(slot)] = nullptr;
    table.free_slots.push_back(slot);
  }
  --effect_layer_counts[layer];
}

effect_handle_t effect_handle(const CEffect* effect)
{
  if (effect == nullptr || !effect->registered()) return {};
  return {effect->slot, effect->serial};
}

CEffect* effect_from_handle(effect_handle_t handle)
{
  const effect_table_t& table = effect_table();
  if (handle.slot < 0 || uint32_t(handle.slot) >= table.count()) return nullptr;
  CEffect* effect = table.entries[size_t(handle.slot)];
  // A handle with slot 4 and serial 10 gives null once slot 4 holds serial 11.
  return effect != nullptr && effect->serial == handle.serial ? effect : nullptr;
}

}  // namespace tobiro::effects
