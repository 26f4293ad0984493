/*
 * Turns the volume settings into output levels and lowers them by temporary multipliers.
 * `ComputeOutputLevels` fills the shared `g_levels`, which the getters read, so it must run again
 * after a setting changes. The multipliers live in one locked set, where the lowest of each kind
 * counts; `GetMultiplierState` works it out when something has changed. Music levels are
 * proportional to the gain, the others logarithmic. Voices follow the sound effect multiplier.
 */
#include "shell/volume_levels.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>

#include "shell/settings.h"

namespace {

struct Multiplier {
  double value = 1.0;
  bool music = false;
  bool sound_effects = false;
};

struct MultiplierSet {
  std::mutex lock;
  std::map<std::uint32_t, Multiplier> entries;
  std::uint32_t next_id = 0;
  double music = 1.0;
  double sound_effects = 1.0;
  bool music_active = false;
  bool sound_effect_active = false;
  std::atomic<bool> changed{false};
};

MultiplierSet& Set()
{
  static MultiplierSet set;
  return set;
}

OutputLevels g_levels;

int LevelOf(bool muted, int channel, int master, double percent = 100.0)
{
  if (muted) return 0;
  // Three percentages multiply to at most 1000000 at full volume: 100 * 50 * 80 gives a gain of
  // 0.4.
  return GainToVolumeLevel(std::clamp(percent * channel * master / 1000000.0, 0.0, 1.0));
}

}  // namespace

int GainToVolumeLevel(double gain)
{
  // Written this way the test also catches NaN, and it keeps 0 away from the logarithm.
  if (!(gain > 0.0)) return 0;
  if (gain >= 1.0) return kVolumeLevelMax;
  // The logarithm of a gain below 1 is negative, so `t` counts down from the maximum level, at
  // most 10000 steps.
  double t = std::trunc(std::log10(gain) * kLevelPerDecade);
  t = std::min(std::max(t, -10000.0), 0.0);
  return static_cast<int>(t) + kVolumeLevelMax;
}

double VolumeLevelToGain(int level)
{
  if (level <= 0) return 0.0;
  if (level >= kVolumeLevelMax) return 1.0;
  // Each 3320 levels below the maximum divide the gain by ten.
  return std::clamp(std::pow(10.0, (level - kVolumeLevelMax) / 100.0 / 33.2), 0.0, 1.0);
}

std::uint32_t AddVolumeMultiplier(double value, bool affects_music, bool affects_sound_effects)
{
  // Clamping would let NaN through, and it would upset the search for the minimum. 0 is the answer
  // for no multiplier.
  if (std::isnan(value)) return 0;
  value = std::clamp(value, 0.0, 1.0);
  MultiplierSet& s = Set();
  std::lock_guard<std::mutex> guard(s.lock);
  std::uint32_t id = s.next_id + 1;
  // When the counter wraps round, 0 is skipped, so it stays free to mean no multiplier.
  if (id == 0) id = 1;
  s.next_id = id;
  s.entries[id] = Multiplier{value, affects_music, affects_sound_effects};
  // A value of 1.0 cannot lower a minimum, so nothing has to be worked out again.
  if (value < 1.0) s.changed = true;
  return id;
}

void SetVolumeMultiplier(std::uint32_t id, double value)
{
  if (std::isnan(value)) return;
  MultiplierSet& s = Set();
  std::lock_guard<std::mutex> guard(s.lock);
  auto it = s.entries.find(id);
  // An unknown or erased id is ignored.
  if (it == s.entries.end()) return;
  it->second.value = std::clamp(value, 0.0, 1.0);
  s.changed = true;
}

void EraseVolumeMultiplier(std::uint32_t id)
{
  MultiplierSet& s = Set();
  std::lock_guard<std::mutex> guard(s.lock);
  s.entries.erase(id);
  s.changed = true;
}

MultiplierState GetMultiplierState()
{
  MultiplierSet& s = Set();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.changed) {
    double music = 1.0;
    double sound_effects = 1.0;
    for (const auto& [id, m] : s.entries) {
      // Multipliers do not add up: 0.5 and 0.8 give 0.5, not 0.4.
      if (m.music) music = std::min(music, m.value);
      if (m.sound_effects) sound_effects = std::min(sound_effects, m.value);
    }
    s.music = music;
    s.sound_effects = sound_effects;
    s.music_active = music < 1.0;
    s.sound_effect_active = sound_effects < 1.0;
    s.changed = false;
  }
  return MultiplierState{s.music_active, s.sound_effect_active};
}

int GetMusicVolumeLevel()
{
  // This call brings the stored minimum up to date. It takes the same non-recursive mutex, so it
  // must be finished before the lock below.
  if (!GetMultiplierState().music_active) return g_levels.music;
  double multiplier = 1.0;
  {
    MultiplierSet& s = Set();
    std::lock_guard<std::mutex> guard(s.lock);
    multiplier = s.music;
  }
  // A level of 8000 with a multiplier of 0.5 gives 4000.
  const double level = std::trunc(std::clamp(g_levels.music / 10000.0, 0.0, 1.0) * multiplier * 10000.0);
  return static_cast<int>(std::clamp(level, 0.0, 10000.0));
}

int ApplySeVolume(int level)
{
  // Without an active multiplier the level skips the conversion to a gain and back, which could
  // round it.
  if (!GetMultiplierState().sound_effect_active) return level;
  double multiplier = 1.0;
  {
    MultiplierSet& s = Set();
    std::lock_guard<std::mutex> guard(s.lock);
    multiplier = s.sound_effects;
  }
  return GainToVolumeLevel(multiplier * VolumeLevelToGain(level));
}

void ComputeOutputLevels()
{
  using namespace settings;
  if (MasterMute != 0 || MusicMute != 0) {
    g_levels.music = 0;
  } else {
    // Music at 50 and master at 80 give a gain of 0.4 and a level of 4000.
    const double gain = std::clamp(100.0 * MusicVolume * MasterVolume / 1000000.0, 0.0, 1.0);
    g_levels.music = static_cast<int>(std::clamp(std::trunc(gain * 10000.0), 0.0, 10000.0));
  }
  g_levels.sound_effect = LevelOf(MasterMute != 0 || SoundMute != 0, SoundVolume, MasterVolume);
  g_levels.voice = LevelOf(MasterMute != 0 || VoiceMute != 0, VoiceVolume, MasterVolume);
  g_levels.current_voice = g_levels.voice;
  g_levels.background_voice = LevelOf(MasterMute != 0 || BackMute != 0, BackVolume, MasterVolume);
}

const OutputLevels& GetOutputLevels() { return g_levels; }

int SoundEffectLevelForPercent(double percent)
{
  using namespace settings;
  // A percentage above 100 can make up for a lower setting, up to full gain: 150 with 50 and 100
  // gives 0.75.
  return LevelOf(MasterMute != 0 || SoundMute != 0, SoundVolume, MasterVolume, percent);
}

int VoiceLevelForPercent(double percent)
{
  using namespace settings;
  return LevelOf(MasterMute != 0 || VoiceMute != 0, VoiceVolume, MasterVolume, percent);
}

void SetEffectSoundLevels(int sound_effect, int voice)
{
  // These values hold until `ComputeOutputLevels` runs again; the music, background and current
  // voice levels stay as they are.
  g_levels.sound_effect = sound_effect;
  g_levels.voice = voice;
}

int SoundEffectMasterLevel() { return ApplySeVolume(GetOutputLevels().sound_effect); }
int VoiceMasterLevel() { return ApplySeVolume(GetOutputLevels().voice); }
int BackVoiceMasterLevel() { return ApplySeVolume(GetOutputLevels().background_voice); }
