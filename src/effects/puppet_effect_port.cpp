/*
 * Turns a puppet's spawn record into a live effect behind an owning handle. The record is copied
 * into an EffectSpawnParam and spawned with the group-2 flag adjusted; the result is then
 * registered if need be, marked as owned elsewhere and wrapped. The wrapper's destructor
 * unregisters and deletes it.
 */
#include "effects/puppet_effect_port.h"

#include "effects/effect.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_spawner.h"
#include "effects/effect_table.h"

namespace tobiro::effects {

namespace {

class owned_effect_t : public puppet::spawned_effect_t {
 public:
  explicit owned_effect_t(CEffect* effect) : effect_(effect) {}
  ~owned_effect_t() override
  {
    // The table never deletes an effect owned elsewhere; it may have let it go already.
    if (effect_->registered()) effect_->Unregister();
    delete effect_;
  }
  owned_effect_t(const owned_effect_t&) = delete;
  owned_effect_t& operator=(const owned_effect_t&) = delete;

  void set_position(const D3DXVECTOR3& position) override { effect_->SetPosition(position); }
  void set_scale(float scale) override { effect_->SetScale(scale); }

 private:
  CEffect* effect_;
};

}  // namespace

std::unique_ptr<puppet::spawned_effect_t> puppet_effect_port_t::spawn(const puppet::effect_spawn_record_t& record,
                                                                      bool group2)
{
  EffectSpawnParam block;
  block.id = record.id;
  block.start_time = record.time;
  block.position = {record.position.x, record.position.y, record.position.z};
  block.target = {record.target.x, record.target.y, record.target.z};
  block.mirror = record.angle;
  block.scale = record.scale;
  block.variant = record.extra_int;
  block.set_value(record.extra_a);
  block.set_value2(record.extra_b);
  // The flag outlives this call, so its old value is put back even when the spawn yields null.
  // With group2 false the flag keeps whatever value it had instead of being lowered.
  const bool saved = effect_group2_flag();
  if (group2) set_effect_group2_flag(true);
  CEffect* effect = effect_spawn(block);
  set_effect_group2_flag(saved);
  if (!effect) return nullptr;
  if (!effect->registered()) effect->Register(kRegisterReuse);
  // Set before the wrapper takes over, since from then on the wrapper is what deletes the effect.
  effect->flags |= kEffectOwnedElsewhere;
  return std::make_unique<owned_effect_t>(effect);
}

}  // namespace tobiro::effects
