/*
 * Loops sample sounds behind numeric handles and maps volume levels onto DirectSound attenuation.
 * A started sound stays in the handle table until its handle is stopped; the table, the handle
 * counter and the walk over live sounds are used under SoundLock(). Levels become attenuation by
 * subtracting 10000, so 10000 is full volume and 0 the quietest.
 */
#include "backends/volume_samples.h"

#include "backends/direct_sound.h"
#include "backends/sound_effects.h"
#include "backends/sound_paths.h"

#include <map>

namespace tobiro::sound {

namespace {

std::map<std::uint32_t, DSSound*>& samples()
{
  static std::map<std::uint32_t, DSSound*> live;
  return live;
}

}  // namespace

std::uint32_t start_volume_sample(std::int32_t kind, const std::u16string& name, float factor)
{
  if (DirectSound::Get() == nullptr || name.empty()) return 0;
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  DSSound* sound = nullptr;
  if (FAILED(DirectSound::CreateWaveBuffer(sound_file_path(kind, name.c_str()), &sound, DSBCAPS_CTRLVOLUME, 0, factor)))
    return 0;
  sound->set_kind(kind);
  sound->set_volume_percent(100);
  if (sound->buffer() == nullptr || FAILED(sound->buffer()->Play(0, 0, DSBPLAY_LOOPING))) {
    sound->Release();
    return 0;
  }
  static std::uint32_t next = 0;
  // Zero means failure to the caller, so the counter skips it when it wraps from 4294967295.
  if (++next == 0) ++next;
  samples()[next] = sound;
  return next;
}

void stop_volume_sample(std::uint32_t sample)
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  const auto it = samples().find(sample);
  if (it == samples().end()) return;
  // The last reference stops the buffer.
  it->second->Release();
  samples().erase(it);
}

void set_kind_level(std::int32_t kind, std::int32_t level)
{
  if (DirectSound::Get() == nullptr) return;
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  for (DSSound* sound : DirectSound::Sounds()) {
    if (sound->kind() != kind) continue;
    // DirectSound counts attenuation down from 0 in hundredths of a decibel: level 9000 gives
    // -1000, or 10 dB quieter.
    std::int32_t volume = level - 10000;
    if (sound->volume_percent() < 100) volume = scale_volume(volume, float(sound->volume_percent()) / 100.0f);
    sound->SetVolume(volume);
  }
}

void play_voice_once(const std::u16string& name, std::int32_t level, float factor)
{
  DirectSound::PlayOnce(level - 10000, sound_file_path(kVoice, name.c_str()), DSBCAPS_CTRLVOLUME, factor);
}

}  // namespace tobiro::sound
