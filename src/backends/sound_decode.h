// Sound file decoding: canonical and compressed WAV, Ogg Vorbis and MPEG
// audio into PCM that a sound buffer can hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound_format.h"

// Decodes the sound file at `path` (read through the data files). With no
// `pcm` and no limit it only measures: a WAV header gives the PCM size. With
// a limit the PCM stops there (a WAV is zero-filled up to it). A gain other
// than 1 scales 8- and 16-bit PCM with saturation. Returns the PCM bytes;
// 0 on failure. `pcm`, when given, is resized to the result.
DWORD DecodeSoundFile(const std::u16string& path, WaveFormat* format, std::vector<std::uint8_t>* pcm, DWORD limit,
                      float gain);

// The same over bytes already read. `whole_file` tells whether `data` is the
// whole file (so that sizes can be checked against its end); `path` only
// names the source in log lines.
DWORD DecodeSoundData(const std::u16string& path, const std::uint8_t* data, std::size_t size, bool whole_file,
                      WaveFormat* format, std::vector<std::uint8_t>* pcm, DWORD limit, float gain);

// Where the samples of a WAV image are, after its header has been checked.
struct WavLayout {
  WaveFormat format;  // as stored; the byte rate is recomputed from rate and alignment
  std::size_t data_offset = 0;
  DWORD data_size = 0;
};

enum class WavParse { ok, need_more, bad };

// Walks the RIFF chunks up to the data chunk. `whole_file`: the data size
// must fit the bytes given. A bad header is logged under `path`.
WavParse ParseWavHeader(const std::u16string& path, const std::uint8_t* data, std::size_t size, bool whole_file,
                        WavLayout* layout);

// Multiplies 8-bit (unsigned, 128 silent) or 16-bit samples by `gain`,
// truncating toward zero and saturating.
void ScalePcmSamples(std::uint8_t* data, std::size_t bytes, WORD bits_per_sample, float gain);

// The in-memory source that vorbisfile reads an Ogg stream through.
struct OggMemorySource {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t position = 0;
};
std::size_t OggSourceRead(void* out, std::size_t item_size, std::size_t items, void* source);
int OggSourceSeek(void* source, std::int64_t offset, int origin);
int OggSourceClose(void* source);
long OggSourceTell(void* source);

const char* AcmErrorText(std::uint32_t code);
const char* OggErrorText(int code);
