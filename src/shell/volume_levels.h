// Volume levels: every loudness is a level from 0 (silent) to 10000 (full).
// Fades and mutes lower music or sound effects through a shared set of
// multipliers without touching the settings.
#pragma once

#include <cstdint>

// Hundredths of a decibel per decade of linear gain. Levels use 3320 rather
// than the amplitude rule's 2000, so that halving a gain is about -10 dB.
inline constexpr double kLevelPerDecade = 3320.0000000000005;

inline constexpr int kVolumeLevelMax = 10000;

// Voices are loaded this much louder while the voice power setting is on.
inline float voice_boost_factor = 2.0f;

int GainToVolumeLevel(double gain);
double VolumeLevelToGain(int level);

// Adds a multiplier entry; 0 (no entry) for a value that is not a number.
std::uint32_t AddVolumeMultiplier(double value, bool affects_music, bool affects_sound_effects);
// Changes or erases an entry and marks the set changed.
void SetVolumeMultiplier(std::uint32_t id, double value);
void EraseVolumeMultiplier(std::uint32_t id);

struct MultiplierState {
  bool music_active = false;
  bool sound_effect_active = false;
};
MultiplierState GetMultiplierState();

// The music level after the music multiplier.
int GetMusicVolumeLevel();
// A sound-effect level after the sound-effect multiplier.
int ApplySeVolume(int level);

struct OutputLevels {
  int music = kVolumeLevelMax;
  int sound_effect = kVolumeLevelMax;
  int voice = kVolumeLevelMax;
  int current_voice = kVolumeLevelMax;
  int background_voice = kVolumeLevelMax;
};

// Recomputes the output levels from the volume settings (start-up, volume
// page).
void ComputeOutputLevels();
const OutputLevels& GetOutputLevels();
// The levels for a percentage of the configured sound-effect and voice
// volumes; 0 while the channel or all sound is muted.
int SoundEffectLevelForPercent(double percent);
int VoiceLevelForPercent(double percent);
// Sets the sound-effect and voice output levels until the next recompute;
// the stage silences some of its effect spawns this way.
void SetEffectSoundLevels(int sound_effect, int voice);

// The output levels after the sound-effect multiplier, 0..10000.
int SoundEffectMasterLevel();
int VoiceMasterLevel();
int BackVoiceMasterLevel();
