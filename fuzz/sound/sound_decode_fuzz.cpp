// Sound files of any shape: WAV (plain and compressed), Ogg Vorbis and MPEG
// audio, whole and as the first bytes of a longer file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "backends/sound_decode.h"
#include "foundation/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  logging_enabled = 0;
  WaveFormat format;
  std::vector<std::uint8_t> pcm;
  DecodeSoundData(u"fuzz", data, size, true, &format, &pcm, 0, 1.5f);
  DecodeSoundData(u"fuzz", data, size, false, &format, &pcm, 4096, 1.0f);
  DecodeSoundData(u"fuzz", data, size, false, &format, nullptr, 0, 1.0f);
  return 0;
}
