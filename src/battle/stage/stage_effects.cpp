/*
 * Connects the stage with the effect system and brackets spawns with scopes that change global
 * effect state and put it back. Each scope saves the old values on entry and restores them in its
 * destructor, so nested scopes must end in reverse order. Leaving a quiet scope also restores the
 * view through whichever door the slot holds.
 */
#include "battle/stage/stage_effects.h"

#include <exception>

#include "effects/effect_lights.h"
#include "effects/effect_table.h"
#include "effects/effect_view.h"
#include "shell/volume_levels.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

using tobiro::effects::apply_effect_lights;
using tobiro::effects::CEffect;
using tobiro::effects::CEffectView;
using tobiro::effects::effect_group2_flag;
using tobiro::effects::effect_view;
using tobiro::effects::set_effect_group2_flag;
using tobiro::effects::update_all_effects;

namespace tobiro::Interface {
namespace {

class effect_spawner_t final : public stage_effects_t {
 public:
  CEffect* spawn(const effects::EffectSpawnParam& block) override { return effects::effect_spawn(block); }
  effects::spawned_effect spawn_held(const effects::EffectSpawnParam& block) override
  {
    return effects::effect_spawn_held(block, *effects::spawn_catalogue());
  }
  void restore_view() override
  {
    CEffectView::Begin();
    apply_effect_lights();
    update_all_effects(0.0);
    effect_view.pending = false;
  }
};

}  // namespace

service_slot<stage_effects_t>& stage_effects() { return null_object_slot<stage_effects_t, null_stage_effects_t>(); }
const slot_listing listed_stage_effects{stage_effects};

stage_effects_t& spawner_stage_effects()
{
  static effect_spawner_t spawner;
  return spawner;
}

// The old flag is read in the initializer list, before the body overwrites it.
effect_group_scope_t::effect_group_scope_t(bool group2) : saved_(effect_group2_flag())
{
  set_effect_group2_flag(group2);
}

effect_group_scope_t::~effect_group_scope_t() { set_effect_group2_flag(saved_); }

quiet_spawn_scope_t::quiet_spawn_scope_t(level_t level)
    : sound_effect_(GetOutputLevels().sound_effect),
      voice_(GetOutputLevels().voice),
      exceptions_(std::uncaught_exceptions())
{
  if (level == level_t::silent)
    SetEffectSoundLevels(0, 0);
  else
    SetEffectSoundLevels(SoundEffectLevelForPercent(50.0), VoiceLevelForPercent(50.0));
}

quiet_spawn_scope_t::~quiet_spawn_scope_t()
{
  // The view is restored before the levels, so its update of the effects still runs at the lowered
  // levels.
  if (std::uncaught_exceptions() == exceptions_) stage_effects()->restore_view();
  SetEffectSoundLevels(sound_effect_, voice_);
}

}  // namespace tobiro::Interface
