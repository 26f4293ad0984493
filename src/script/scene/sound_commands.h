#pragma once
// The scenario's music, sound-effect and movie commands. Music is played by
// track number through the music player and remembered in the script
// variable "MusicNo"; sound effects are played by name, once or looping,
// optionally under an alias that names their channel. While a saved
// position is replayed, music requests are only remembered, one-shot
// effects are dropped and looping ones still start.

#include <cstdint>
#include <string>
#include <vector>

class DSSound;

// track 0 stops the music; fade is handed to the music player unchanged
// (its play mode); volume is a percent of the music level.
void PlayMusic(int32_t track, int32_t fade, int32_t volume);
void StopMusicCommand();
// Fades the music to volume percent of the music level over the seconds,
// at once while skipping.
void SetMusicVolume(int32_t volume, double seconds);

// alias empty: none. loop 1 loops, a negative loop means 1 with an alias
// and 0 without, anything else plays once.
void PlaySoundEffect(const std::u16string& name, const std::u16string& alias, int32_t volume, int32_t loop);
// Stops the channel of the alias; an empty alias stops every scene sound.
void StopSoundEffect(const std::u16string& alias);
// No movie is played: the face picture goes and the scene objects are
// cleared; false.
bool PlayMovie(const std::string& name);

// A sound-effect volume in percent as a buffer level: the percent of the
// sound-effect master level, in hundredths of a decibel (-10000..0).
int32_t SoundEffectLevel(int32_t percent);
// A fade time in seconds as whole milliseconds; 0 for a negative time or
// NaN, the largest count for one beyond it.
uint32_t FadeMilliseconds(double seconds);

// Stops and releases every looping sound of the scenario and empties the
// list.
void StopSceneSounds();

// A looping sound the scenario started; the list holds one reference to
// each sound.
struct LoopingSound {
  int32_t volume = 0;  // percent
  uint8_t has_alias = 0;
  std::u16string alias;
  std::u16string name;
  DSSound* sound = nullptr;
};
const std::vector<LoopingSound>& LoopingSounds();

// Makes the next play of the current track start it again; set while a
// replay runs, cleared by every play outside one.
void SetMusicForceRestart(bool on);
