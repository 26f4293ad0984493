// Compressed WAV data (MS and IMA ADPCM and the other codecs of the sound
// file library) to 16-bit PCM.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sound_format.h"

// Decodes a whole RIFF WAVE image. Stops once `limit` bytes are out when
// limit is not 0. False when the library cannot read it.
bool DecodeCompressedWav(const std::uint8_t* data, std::size_t size, std::size_t limit, WaveFormat* pcm_format,
                         std::vector<std::uint8_t>* pcm);
