#include "effects/effect_sounds.h"

#include <algorithm>

#include "backends/direct_sound.h"
#include "effects/effect_observer.h"
#include "effects/effect_table.h"
#include "effects/sound_repeat_guard.h"
#include "foundation/resource_paths.h"
#include "shell/volume_levels.h"

namespace tobiro::effects {

namespace {

constexpr double kRepeatGuardSeconds = 0.05;
constexpr int kLogicLayer = 16;
constexpr int kSoundPathKind = 8;  // the sound folder as ".ogg", else ".wav"
constexpr DWORD kEffectSoundFlags = DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;

// The running effect volume and the sound's own percent over the
// sound-effect level, in 64 bits so that no data value can overflow.
void play_now(const std::u16string& name, int volume_percent, int se_level)
{
  const int64_t scaled = int64_t(effect_volume) * volume_percent / 100;
  const int64_t level = std::clamp<int64_t>(scaled * se_level / 100, 0, kVolumeLevelMax);
  const std::u16string path = make_resource_path(resource_path_kinds, kSoundPathKind, name.c_str());
  DirectSound::PlayOnce(LONG(level - kVolumeLevelMax), path, kEffectSoundFlags, 1.0f);
}

}  // namespace

bool sound_guard_try(std::u16string_view name)
{
  return sound_repeat_guard().try_emplace(std::u16string(name), kRepeatGuardSeconds).second;
}

void play_se(std::u16string_view name, int volume_percent, double delay)
{
  effect_observation()->sound_played(name, volume_percent, delay);
  if (delay > 0.0) {
    new CSoundEffect(std::u16string(name), volume_percent, delay);
    return;
  }
  // The guard is filled first, so a sound muted by the volume still holds
  // its name back for the guard's time.
  if (!sound_guard_try(name)) return;
  const int se_level = SoundEffectMasterLevel();
  if (se_level == 0 || effect_volume == 0) return;
  play_now(std::u16string(name), volume_percent, se_level);
}

CSoundEffect::CSoundEffect(std::u16string name_, int volume_percent_, double delay)
    : CEffect(kLogicLayer, 1, 1, -delay, kRegisterReuse), name(std::move(name_)), volume_percent(volume_percent_)
{
}

// The table has put this effect's own volume in force; a deferred sound
// plays even when that volume is 0 (at the lowest level).
bool CSoundEffect::Update(double)
{
  if (!sound_guard_try(name)) return false;
  const int se_level = SoundEffectMasterLevel();
  if (se_level != 0) play_now(name, volume_percent, se_level);
  return false;
}

}  // namespace tobiro::effects
