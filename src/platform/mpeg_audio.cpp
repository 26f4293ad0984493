/*
 * Decodes a whole MPEG stream held in memory into one run of 16-bit PCM with libmpg123. All input
 * is fed at once, then read out in chunks until the data, the limit or the first format ends.
 */
#include "platform/mpeg_audio.h"

#include <mpg123.h>

#include <new>

namespace {

// Frees the decoder on every return path.
struct Handle {
  mpg123_handle* h = nullptr;
  ~Handle()
  {
    if (h != nullptr) mpg123_delete(h);
  }
};

}  // namespace

std::uint32_t ConvertMpegAudio(const std::uint8_t* data, std::size_t size, std::size_t limit, WaveFormat* pcm_format,
                               std::vector<std::uint8_t>* pcm)
{
  if (data == nullptr || size == 0 || pcm_format == nullptr || pcm == nullptr) return kMpegErrorInvalidParam;
  pcm->clear();
  int error = MPG123_OK;
  Handle handle;
  handle.h = mpg123_new(nullptr, &error);
  if (handle.h == nullptr) return kMpegErrorNoMemory;
  mpg123_param(handle.h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  // Clears the accepted output formats, then allows just signed 16-bit at each supported rate,
  // matching the 16 bits put in pcm_format.
  mpg123_format_none(handle.h);
  const long* rates = nullptr;
  std::size_t rate_count = 0;
  mpg123_rates(&rates, &rate_count);
  for (std::size_t i = 0; i < rate_count; ++i)
    mpg123_format(handle.h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  if (mpg123_open_feed(handle.h) != MPG123_OK) return kMpegErrorUnspecified;
  if (mpg123_feed(handle.h, data, size) != MPG123_OK) return kMpegErrorNoMemory;

  long rate = 0;
  int channels = 0;
  unsigned char chunk[16384];
  try {
    for (;;) {
      std::size_t done = 0;
      const int result = mpg123_read(handle.h, chunk, sizeof chunk, &done);
      if (result == MPG123_NEW_FORMAT) {
        long new_rate = 0;
        int new_channels = 0;
        int encoding = 0;
        mpg123_getformat(handle.h, &new_rate, &new_channels, &encoding);
        // One pcm_format can't describe two formats, so decoding stops at the change and keeps
        // what came before.
        if (channels != 0 && (new_rate != rate || new_channels != channels)) break;
        rate = new_rate;
        channels = new_channels;
      }
      pcm->insert(pcm->end(), chunk, chunk + done);
      // With a limit of 20000, two full chunks make 32768 bytes, which are cut back to 20000.
      if (limit != 0 && pcm->size() >= limit) {
        pcm->resize(limit);
        break;
      }
      // Running out of input ends here as well as a decoding error; samples already gathered still
      // count as success.
      if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
    }
  } catch (const std::bad_alloc&) {
    pcm->clear();
    return kMpegErrorNoMemory;
  }
  if (channels == 0 || pcm->empty()) {
    pcm->clear();
    return kMpegErrorNotPossible;
  }
  *pcm_format = MakePcmFormat(static_cast<WORD>(channels), static_cast<DWORD>(rate), 16);
  return kMpegOk;
}
