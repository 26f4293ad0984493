#include "battle/stage/stage_effects.h"

#include <exception>

#include "effects/effect_lights.h"
#include "effects/effect_table.h"
#include "effects/effect_view.h"
#include "shell/volume_levels.h"
#include "foundation/slot_listing.h"

namespace tobiro::Interface {
namespace {

stage_effects_t effect_system;

}  // namespace

CEffect* stage_effects_t::spawn(const effects::EffectSpawnParam& block) { return effects::effect_spawn(block); }

effects::spawned_effect stage_effects_t::spawn_held(const effects::EffectSpawnParam& block)
{
  effects::effect_catalogue* catalogue = effects::current_effect_catalogue();
  if (!catalogue) return {};
  return effects::effect_spawn_held(block, *catalogue);
}

void stage_effects_t::restore_view()
{
  CEffectView::Begin();
  apply_effect_lights();
  update_all_effects(0.0);
  effect_view.pending = false;
}

service_slot<stage_effects_t>& stage_effects()
{
  static service_slot<stage_effects_t> slot(effect_system);
  return slot;
}
const slot_listing listed_stage_effects{stage_effects};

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
  if (std::uncaught_exceptions() == exceptions_) stage_effects()->restore_view();
  SetEffectSoundLevels(sound_effect_, voice_);
}

}  // namespace tobiro::Interface
