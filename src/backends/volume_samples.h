// What the volume settings do to the sound that plays: a looping sample
// while a slider is dragged, and a new level for every live sound of a
// channel at once.
#pragma once

#include <cstdint>
#include <string>

namespace tobiro::sound {

// Starts a looping sample of a sound file of the kind at a gain factor; 0
// without a device or when the file cannot be played.
std::uint32_t start_volume_sample(std::int32_t kind, const std::u16string& name, float factor);
// Stops a sample and lets its buffer go.
void stop_volume_sample(std::uint32_t sample);
// Every live sound of the kind takes the level (0..10000), attenuated by
// its own volume percentage when that is below 100.
void set_kind_level(std::int32_t kind, std::int32_t level);
// A voice file played once at a level and a gain factor.
void play_voice_once(const std::u16string& name, std::int32_t level, float factor);

}  // namespace tobiro::sound
