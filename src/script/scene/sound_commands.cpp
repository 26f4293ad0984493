/*
 * Carries out the script's music, sound-effect and movie commands. Music is sent as messages to
 * the music player's window, and the script variable "MusicNo" holds the current track; during a
 * replay, requests gather in pending_music instead. Effects become DSSound objects: one-shot
 * sounds are handed off as they start, while looping ones stay in a list that owns one reference
 * to each. Starting and stopping effects works on the channels and that list under SoundLock.
 */
#include "script/scene/sound_commands.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "backends/direct_sound.h"
#include "backends/music_player.h"
#include "backends/sound_effects.h"
#include "backends/sound_paths.h"
#include "foundation/resource_paths.h"
#include "script/message/sound_channels.h"
#include "script/replay_state.h"
#include "script/script_services.h"
#include "script/script_variables.h"
#include "script/system_flags.h"
#include "shell/volume_levels.h"

namespace {

constexpr char kMusicNo[] = "MusicNo";
constexpr int kMusicPathKind = 1;

bool g_force_restart = false;

std::vector<LoopingSound>& Loops()
{
  // Never destroyed: the sounds it refers to may outlive static
  // destruction, and what is left at exit stays reachable.
  static auto* loops = new std::vector<LoopingSound>;
  return *loops;
}

// Percent of the music level as a music player volume, 0..10000.
int MusicVolume(int32_t percent)
{
  // The product is taken in 64 bits so that a large percent can't overflow. At a level of 8000, 50
  // percent gives 4000.
  const int64_t volume = int64_t{percent} * GetMusicVolumeLevel() / 100;
  return static_cast<int>(std::clamp<int64_t>(volume, 0, kVolumeLevelMax));
}

void RefreshVariableViewer() { scenario_scene()->refresh_variable_viewer(); }

// Takes the stopped sound out of reach: it loses its name, so no later
// lookup by alias finds it while a finish watch or a holder keeps it.
void Silence(DSSound* sound)
{
  // StopSoundEffect relies on the name being cleared: its search by alias would otherwise find the
  // same sound for ever.
  sound->Stop();
  sound->SetName(u"");
}

}  // namespace

const std::vector<LoopingSound>& LoopingSounds() { return Loops(); }

void SetMusicForceRestart(bool on) { g_force_restart = on; }

int32_t SoundEffectLevel(int32_t percent)
{
  // The result is linear in decibels, not in amplitude: 50 percent of a master level of 8000 is
  // 4000, less 10000 gives -6000, or -60 dB.
  const int64_t level = int64_t{percent} * SoundEffectMasterLevel() / 100 - 10000;
  return static_cast<int32_t>(std::clamp<int64_t>(level, DSBVOLUME_MIN, DSBVOLUME_MAX));
}

uint32_t FadeMilliseconds(double seconds)
{
  const double ms = std::trunc(seconds * 1000.0);
  // Written as a negation so that NaN, which fails every comparison, also ends at 0.
  if (!(ms > 0.0)) return 0;
  // Tested before the cast, because converting a double beyond the integer's range is undefined.
  if (ms >= 4294967295.0) return UINT32_MAX;
  return static_cast<uint32_t>(ms);
}

void PlayMusic(int32_t track, int32_t fade, int32_t volume)
{
  // Asking for the current track again changes nothing, not even its volume, unless a restart is
  // forced.
  if (track != 0 && track == GetScriptVariable(kMusicNo) && !g_force_restart) return;
  ReplayState& replay = GetReplayState();
  if (replay.replaying) {
    // Each request replaces the one before, so only the last survives the replay; "MusicNo" is
    // left alone here.
    replay.pending_music = {track, fade, volume};
    return;
  }
  g_force_restart = false;
  if (track == 0) {
    StopMusic();
    SetScriptVariable(kMusicNo, 0);
    return;
  }
  SetScriptVariable(kMusicNo, track);
  StopMusic();
  const std::u16string path = make_resource_path(resource_path_kinds, kMusicPathKind, track);
  if (MessageWindow* window = MusicWindow()) {
    if (MusicRunning()) window->Send(kMusicStop, 0, 0);
    // A fade still running for the old track would go on changing the volume set next.
    window->KillTimer(kMusicFadeTimer);
    // The volume goes first: the new track's thread takes the current
    // volume when it starts, which may be before a later message arrives.
    window->Send(kMusicVolume, static_cast<WPARAM>(MusicVolume(volume)), 0);
    // The path is a local string and its pointer dies with this function, so this must not become
    // a posted message.
    window->Send(kMusicPlay, static_cast<WPARAM>(static_cast<uint32_t>(fade)), reinterpret_cast<LPARAM>(path.c_str()));
  }
  RefreshVariableViewer();
}

void StopMusicCommand()
{
  ReplayState& replay = GetReplayState();
  if (replay.replaying) {
    replay.pending_music = {};
    SetScriptVariable(kMusicNo, 0);
    return;
  }
  StopMusic();
  SetScriptVariable(kMusicNo, 0);
  RefreshVariableViewer();
}

void SetMusicVolume(int32_t volume, double seconds)
{
  ReplayState& replay = GetReplayState();
  if (replay.replaying) {
    // Only the volume of the remembered request changes; the fade time has no use in a replay.
    replay.pending_music.volume = volume;
    return;
  }
  const uint32_t duration = GetSystemFlag(MsgSkipFlag) ? 0 : FadeMilliseconds(seconds);
  FadeMusic(duration, MusicVolume(volume));
}

void PlaySoundEffect(const std::u16string& name, const std::u16string& alias, int32_t volume, int32_t loop)
{
  // With the master level at 0 a looping effect isn't started either, so raising the level later
  // won't bring it in.
  if (SoundEffectMasterLevel() == 0) return;
  if (!alias.empty()) {
    std::lock_guard<std::recursive_mutex> guard(SoundLock());
    // One alias names one channel, so the old sound ends first, even if the new one then fails to
    // load. StopSoundEffect takes the same lock again, which needs a recursive mutex.
    if (FindSoundChannel(alias) != nullptr) StopSoundEffect(alias);
  }
  if (loop < 0) loop = alias.empty() ? 0 : 1;
  const bool looping = loop == 1;
  // Comes after the stop above, so a one-shot effect dropped in a replay still ends the channel of
  // its alias.
  if (Replaying() && !looping) return;
  if (DirectSound::Get() == nullptr) return;
  DSSound* sound = nullptr;
  const std::u16string path = tobiro::sound::sound_file_path(tobiro::sound::kSoundEffect, name.c_str());
  if (FAILED(DirectSound::CreateWaveBuffer(path, &sound, DSBCAPS_CTRLVOLUME, 0, 1.0f))) return;
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  sound->set_volume_percent(volume);
  sound->SetName(alias.c_str());
  sound->SetVolume(SoundEffectLevel(volume));
  if (!looping) {
    sound->PlayAndDelete();
    return;
  }
  if (sound->buffer() != nullptr) sound->buffer()->Play(0, 0, DSBPLAY_LOOPING);
  // The list takes over the reference from creation; StopSoundEffect or StopSceneSounds releases
  // it.
  Loops().push_back({volume, static_cast<uint8_t>(!alias.empty()), alias, name, sound});
}

void StopSoundEffect(const std::u16string& alias)
{
  if (alias.empty()) {
    StopSceneSounds();
    return;
  }
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  while (DSSound* sound = FindSoundChannel(alias)) {
    Silence(sound);
    // The list's reference goes last: it may be the sound's last one.
    std::vector<LoopingSound>& loops = Loops();
    for (auto it = loops.begin(); it != loops.end();) {
      if (it->sound != sound) {
        ++it;
        continue;
      }
      DSSound* held = it->sound;
      it = loops.erase(it);
      held->Release();
    }
  }
}

bool PlayMovie(const std::string&)
{
  scenario_message_window()->set_face_picture(nullptr);
  scenario_scene()->clear_scene_objects(nullptr);
  return false;
}

void StopSceneSounds()
{
  std::lock_guard<std::recursive_mutex> guard(SoundLock());
  std::vector<LoopingSound> loops;
  // Emptying the list before anything is released leaves no pointer in it to a sound that is gone.
  loops.swap(Loops());
  for (LoopingSound& loop : loops) {
    if (loop.sound == nullptr) continue;
    Silence(loop.sound);
    loop.sound->Release();
  }
}
