#include "script/message/sound_channels.h"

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
