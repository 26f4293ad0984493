/*
 * Ties an effect's life to its table slot. Construction settles the group and then registers,
 * destruction unregisters, and each registration takes a fresh serial. Handles pair slot with
 * serial, so a lookup fails once that registration has ended.
 */
#include "effects/effect.h"

#include <cstddef>

#include "effects/effect_table.h"

namespace {

// Incremented before use, so 0 is never given to a registered effect.
uint64_t next_serial = 0;

bool low_layer(int layer) { return layer == 1 || layer == 2; }

}  // namespace

CEffect::CEffect(int layer_, int group_, uint32_t draw_mask_, double time_, int mode)
    : layer(layer_), group(group_), draw_mask(draw_mask_), volume(effect_volume), time(time_)
{
  if (group != -1 && effect_group2_flag()) group = 2;
  if (mode != kRegisterNone) Register(mode);
}

CEffect::CEffect(int layer_, double time_) : CEffect(layer_, 1, 1, time_, kRegisterAppendIfLow) {}

CEffect::~CEffect() { Unregister(); }

void CEffect::Register(int mode)
{
  // A second registration or a layer outside the counts array is ignored.
  if (registered() || layer < 0 || layer >= kEffectLayerCount) return;
  switch (mode) {
    case kRegisterReuse: slot = effect_table_insert(this); break;
    case kRegisterFront: slot = effect_table_insert_front(this); break;
    case kRegisterAppend: slot = effect_table_append(this); break;
    case kRegisterFrontIfLow:
      slot = low_layer(layer) ? effect_table_insert_front(this) : effect_table_insert(this);
      break;
    case kRegisterAppendIfLow:
      slot = low_layer(layer) ? effect_table_append(this) : effect_table_insert(this);
      break;
    default: return;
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
  // The entry is cleared only if it still holds this effect. It becomes a null hole, not an erased
  // element, so other slots keep their index.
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
  // If slot 4 held serial 10 and was reused under serial 11, the old handle yields null.
  return effect != nullptr && effect->serial == handle.serial ? effect : nullptr;
}
