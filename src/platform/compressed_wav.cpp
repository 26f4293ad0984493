/*
 * Decodes a WAVE image held in memory by letting libsndfile read it through a set of callbacks.
 * The callbacks share one MemoryFile, whose position Seek and Read move, so it has to live until
 * the handle is closed. DecodeCompressedWav then pulls frames chunk by chunk into the byte vector
 * and fills in the format last, once decoding has succeeded.
 */
#include "platform/compressed_wav.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

struct MemoryFile {
  const std::uint8_t* data;
  sf_count_t size;
  sf_count_t position;
};

sf_count_t Length(void* user) { return static_cast<MemoryFile*>(user)->size; }

sf_count_t Seek(sf_count_t offset, int whence, void* user)
{
  auto* f = static_cast<MemoryFile*>(user);
  sf_count_t base = 0;
  if (whence == SEEK_CUR) base = f->position;
  if (whence == SEEK_END) base = f->size;
  // SEEK_SET leaves base at 0. With a 100-byte image, SEEK_END and offset -20 give 80, while a
  // target of 130 is cut to 100, so Read never sees a negative remainder.
  const sf_count_t target = base + offset;
  if (target < 0) return -1;
  f->position = std::min(target, f->size);
  return f->position;
}

sf_count_t Read(void* out, sf_count_t count, void* user)
{
  auto* f = static_cast<MemoryFile*>(user);
  const sf_count_t n = std::clamp<sf_count_t>(count, 0, f->size - f->position);
  std::memcpy(out, f->data + f->position, static_cast<std::size_t>(n));
  f->position += n;
  return n;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->position; }

}  // namespace

bool DecodeCompressedWav(const std::uint8_t* data, std::size_t size, std::size_t limit, WaveFormat* pcm_format,
                         std::vector<std::uint8_t>* pcm)
{
  if (data == nullptr || pcm_format == nullptr || pcm == nullptr) return false;
  pcm->clear();
  MemoryFile file{data, static_cast<sf_count_t>(size), 0};
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (sf == nullptr) return false;
  bool ok = info.channels >= 1 && info.channels <= 2 && info.samplerate >= static_cast<int>(DSBFREQUENCY_MIN) &&
            info.samplerate <= static_cast<int>(DSBFREQUENCY_MAX);
  if (ok) {
    try {
      short chunk[4096];
      // A chunk holds 4096 mono or 2048 stereo frames.
      const sf_count_t frames_per_chunk = static_cast<sf_count_t>(std::size(chunk)) / info.channels;
      for (;;) {
        const sf_count_t got = sf_readf_short(sf, chunk, frames_per_chunk);
        if (got <= 0) break;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(chunk);
        pcm->insert(pcm->end(), bytes, bytes + got * info.channels * 2);
        // The last chunk can overshoot the limit, so the excess is trimmed.
        if (limit != 0 && pcm->size() >= limit) {
          pcm->resize(limit);
          break;
        }
      }
    } catch (const std::bad_alloc&) {
      ok = false;
    }
  }
  // Also reached after a failed allocation, so the handle is closed on that path too.
  sf_close(sf);
  if (!ok) {
    pcm->clear();
    return false;
  }
  *pcm_format = MakePcmFormat(static_cast<WORD>(info.channels), static_cast<DWORD>(info.samplerate), 16);
  return true;
}
