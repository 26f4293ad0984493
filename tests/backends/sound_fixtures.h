// Small sound files made by the tests' own writers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sound_fixtures {

// A canonical 44-byte-header WAV image of the given samples.
std::vector<std::uint8_t> MakeWav(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                                  const std::vector<std::uint8_t>& samples);

// Interleaved 16-bit square wave: `frames` frames, period of 100 frames.
std::vector<std::int16_t> SquareWave(std::size_t frames, std::uint16_t channels, std::int16_t amplitude);

std::vector<std::uint8_t> AsBytes(const std::vector<std::int16_t>& samples);

// The sound file library's encoding (Ogg Vorbis, MPEG layer III, MS ADPCM…)
// of 16-bit samples; `format` is the library's major|minor format word.
std::vector<std::uint8_t> Encode(int format, std::uint16_t channels, std::uint32_t rate,
                                 const std::vector<std::int16_t>& samples);

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace sound_fixtures
