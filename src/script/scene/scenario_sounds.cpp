/*
 * Plays a named sound effect once, or does nothing while there is no DirectSound object.
 */
#include "script/scene/scenario_sounds.h"

#include <string>

#include "backends/direct_sound.h"
#include "foundation/resource_paths.h"
#include "shell/volume_levels.h"

namespace {

constexpr int kSoundPathKind = 8;

}  // namespace

void PlayScenarioSound(const char16_t* name)
{
  if (DirectSound::Get() == nullptr) return;
  const std::u16string path = make_resource_path(resource_path_kinds, kSoundPathKind, name);
  // The level is shifted down by 10000: 10000 passes 0, and 0 passes -10000.
  DirectSound::PlayOnce(SoundEffectMasterLevel() - 10000, path, DSBCAPS_CTRLVOLUME, 1.0f);
}
