/*
 * Finds and caps the sound back end's channels, holding the sound lock while it walks their list;
 * the lock is recursive, so a caller may already hold it.
 */
#include "script/message/sound_channels.h"

#include <algorithm>
#include <mutex>

#include "backends/direct_sound.h"

DSSound* FindSoundChannel(std::u16string_view name)
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  // A channel without a name (the music, an effect without alias) is
  // nobody's to find.
  if (name.empty() || DirectSound::Get() == nullptr) return nullptr;
  for (DSSound* sound : DirectSound::Sounds())
    if (sound->name() == name) return sound;
  return nullptr;
}

void SetChannelVolumeLimit(LONG limit)
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  DirectSound* sound = DirectSound::Get();
  if (sound == nullptr) {
    DirectSound::initial_master_volume = limit;
    return;
  }
  sound->master_volume = limit;
  for (DSSound* channel : DirectSound::Sounds()) {
    if (channel->cap() == limit) continue;
    channel->set_cap(limit);
    // With a limit of -2000, a channel at -500 is set to -2000 and one at -3000 stays there;
    // DSBVOLUME_MIN is the floor.
    if (channel->buffer() != nullptr)
      channel->buffer()->SetVolume(std::max(std::min(channel->volume(), limit), DSBVOLUME_MIN));
  }
}
