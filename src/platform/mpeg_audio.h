// MPEG audio (layers I to III) to 16-bit PCM, standing where the system's
// audio compression manager converted it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sound_format.h"

// Conversion results, numbered as the compression manager numbers them.
inline constexpr std::uint32_t kMpegOk = 0;
inline constexpr std::uint32_t kMpegErrorUnspecified = 1;
inline constexpr std::uint32_t kMpegErrorNoMemory = 7;
inline constexpr std::uint32_t kMpegErrorInvalidParam = 11;
inline constexpr std::uint32_t kMpegErrorNotPossible = 512;

// Decodes the frames of `data` (ID3 tags already removed) into `pcm`,
// stopping once `limit` bytes are out when limit is not 0. The PCM format is
// the stream's channels and rate at 16 bits.
std::uint32_t ConvertMpegAudio(const std::uint8_t* data, std::size_t size, std::size_t limit, WaveFormat* pcm_format,
                               std::vector<std::uint8_t>* pcm);
