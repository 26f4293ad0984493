/*
 * Starts, lists and stops the voices of the current message. PlayVoice gets a channel from
 * OpenVoice, sets its volume and name, plays it and hands its reference to the PlayingVoices list;
 * StopAllVoices and StopCharacterVoices release it from there. The list is changed under the sound
 * lock. The level of the last voice is kept after the voices stop, so CurrentVoiceLevel still
 * answers with it.
 */
#include "script/message/voices.h"

#include <cmath>
#include <mutex>

#include "backends/direct_sound.h"
#include "backends/sound_effects.h"
#include "backends/sound_paths.h"
#include "foundation/data_name.h"
#include "foundation/file_layer.h"
#include "script/message/voice_characters.h"
#include "script/script_services.h"
#include "script/system_flags.h"
#include "shell/volume_levels.h"

namespace {

int g_current_voice_level = -1;

void StopAndRelease(DSSound* voice)
{
  voice->Stop();
  voice->Release();
}

}  // namespace

std::vector<DSSound*>& PlayingVoices()
{
  // Never destroyed: voices left at exit stay reachable.
  static auto* voices = new std::vector<DSSound*>;
  return *voices;
}

VoiceFlags& GetVoiceFlags()
{
  static VoiceFlags flags;
  return flags;
}

int CurrentVoiceLevel() { return g_current_voice_level >= 0 ? g_current_voice_level : VoiceMasterLevel(); }

HRESULT OpenVoice(std::u16string_view name, bool remember, DSSound** channel, int* percent)
{
  *channel = nullptr;
  const int volume = GetCharacterVoiceVolume(name, remember);
  if (percent != nullptr) *percent = volume;
  if (volume <= 0) return S_OK;
  const std::u16string text(name);
  const std::u16string path = tobiro::sound::sound_file_path(tobiro::sound::kVoice, text.c_str());
  if (GetSystemFlag(MsgSkipFlag) && file_exists(path.c_str())) return S_OK;
  if (DirectSound::Get() == nullptr) return E_FAIL;
  return DirectSound::CreateWaveBuffer(path, channel, DSBCAPS_CTRLVOLUME, 0, 1.0f);
}

bool PlayVoice(std::u16string_view name, bool remember)
{
  VoiceFlags& flags = GetVoiceFlags();
  flags.voice_played = true;
  DSSound* voice = nullptr;
  int percent = 0;
  if (FAILED(OpenVoice(name, remember, &voice, &percent))) return false;
  if (voice == nullptr) return true;
  // Comes after the opening, so a voice that fails or is silent leaves the earlier ones playing.
  if (flags.stop_before_next) StopAllVoices();
  std::u16string channel_name(name);
  // The prefix sets a replayed voice apart: FindSoundChannel does not find it by its plain name.
  if (scenario_backlog()->replaying_voice()) channel_name = u"@@" + channel_name;
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  voice->set_volume_percent(percent);
  voice->SetName(channel_name.c_str());
  const int master = VoiceMasterLevel();
  // Levels from 0 to 10000 become -10000 to 0 hundredths of a decibel: a master level of 8000
  // gives -2000, and at 100 percent the level kept is 8000.
  int32_t base = master - 10000;
  if (percent < 100) {
    base = tobiro::sound::scale_volume(base, static_cast<float>(percent) / 100.0f);
    g_current_voice_level = base + 10000;
  } else {
    g_current_voice_level = master;
  }
  if (base != voice->volume()) voice->SetVolume(base);
  if (voice->buffer() != nullptr) voice->buffer()->Play(0, 0, 0);
  scenario_message_window()->reset_page_wait_timing();
  PlayingVoices().push_back(voice);
  return true;
}

void StopAllVoices()
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  std::vector<DSSound*> voices;
  // Empties the shared list first, so it holds no released channel while the voices are being
  // stopped.
  voices.swap(PlayingVoices());
  for (DSSound* voice : voices) StopAndRelease(voice);
  GetVoiceFlags() = {};
}

void StopCharacterVoices(std::u16string_view name)
{
  const int row = FindVoiceCharacter(name);
  // A name of no row gets an index past the last character, and nothing is stopped.
  if (row >= VoiceCharacterCount()) return;
  const std::u16string_view prefix = VoiceCharacterTable[row].prefix;
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  // std::erase_if asks once per voice, which matters because the predicate itself stops and
  // releases it.
  std::erase_if(PlayingVoices(), [&](DSSound* voice) {
    if (!data_name_starts_with(voice->name(), prefix)) return false;
    StopAndRelease(voice);
    return true;
  });
}

double GetVoiceLength(std::u16string_view name)
{
  if (!name.empty()) {
    DSSound* voice = nullptr;
    OpenVoice(name, true, &voice, nullptr);
    // Also null for a silent character or a voice left out while skipping, so 0 does not mean that
    // the file is missing.
    if (voice == nullptr) return 0.0;
    double seconds = 0.0;
    if (FAILED(voice->GetDuration(&seconds))) seconds = 0.0;
    voice->Release();
    return seconds;
  }
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  double longest = 0.0;
  for (DSSound* voice : PlayingVoices()) {
    if ((voice->GetStatus() & DSBSTATUS_PLAYING) == 0) continue;
    double length = 0.0;
    double left = 0.0;
    if (FAILED(voice->GetDuration(&length)) || FAILED(voice->GetCurrentPosition(&left))) continue;
    const double position = length - left;
    if (std::isfinite(position)) longest = std::max(longest, position);
  }
  return longest;
}
