/*
 * Turns sound files into PCM, or only measures them when no output vector is given.
 * DecodeSoundFile reads as few bytes as it can and passes them to DecodeSoundData, which skips an
 * ID3 tag, picks the MPEG, Ogg or WAV decoder by the leading bytes and then applies the gain. The
 * decoders return a byte count, with 0 for failure, and a limit of 0 means the caller sets none.
 * vorbisfile reads through the OggSource callbacks, which share one OggMemorySource that lives for
 * a single decode.
 */
#include "backends/sound_decode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "platform/compressed_wav.h"
#include "platform/mpeg_audio.h"
#include "platform/little_endian.h"

namespace {

constexpr char kLogPrefix[] = "dslib";
// 12 bytes of RIFF header, 8 + 16 of format chunk and 8 of data chunk header: what ParseWavHeader
// needs to reach the samples of a plain WAV.
constexpr std::size_t kCanonicalHeader = 44;
// Decoded Ogg data is grown as it comes; a claimed length reserves at most this.
constexpr std::size_t kOggReserveCap = 16u << 20;

void LogWavError(const std::u16string& path, const char* text)
{
  debug_log_w(u"%S:WAV Error(%s): %S", kLogPrefix, path.c_str(), text);
}

// Length of a leading ID3v2 tag that fits the data, else 0.
std::size_t Id3TagLength(const std::uint8_t* data, std::size_t size)
{
  if (size < 10 || std::memcmp(data, "ID3", 3) != 0) return 0;
  // Four bytes carry 7 bits each, and the 10 is the tag's own header. Bytes 0, 0, 2, 1 give 10 + 2
  // * 128 + 1 = 267.
  const std::size_t length =
      10 + ((static_cast<std::size_t>(data[6] & 0x7F) << 21) | (static_cast<std::size_t>(data[7] & 0x7F) << 14) |
            (static_cast<std::size_t>(data[8] & 0x7F) << 7) | (data[9] & 0x7F));
  return length <= size ? length : 0;
}

DWORD DecodeMpeg(const std::u16string& path, const std::uint8_t* data, std::size_t size, WaveFormat* format,
                 std::vector<std::uint8_t>* pcm, DWORD limit)
{
  // An ID3v1 tag fills the last 128 bytes and is not audio, so it is kept from the decoder.
  if (size >= 128 && std::memcmp(data + size - 128, "TAG", 3) == 0) size -= 128;
  WaveFormat decoded;
  std::vector<std::uint8_t> samples;
  const std::uint32_t result = ConvertMpegAudio(data, size, limit != 0 ? limit : DSBSIZE_MAX, &decoded, &samples);
  if (result != kMpegOk) {
    debug_log_w(u"%S:ACM Error(%s): %S", kLogPrefix, path.c_str(), AcmErrorText(result));
    return 0;
  }
  if (format != nullptr) *format = decoded;
  const auto bytes = static_cast<DWORD>(samples.size());
  if (pcm != nullptr) *pcm = std::move(samples);
  return bytes;
}

DWORD DecodeOgg(const std::u16string& path, const std::uint8_t* data, std::size_t size, WaveFormat* format,
                std::vector<std::uint8_t>* pcm, DWORD limit)
{
  OggMemorySource source{data, size, 0};
  ov_callbacks callbacks{};
  callbacks.read_func = OggSourceRead;
  // ogg_int64_t and std::int64_t can be different 64-bit types, and then the function pointers
  // would not match; the lambda converts the offset.
  callbacks.seek_func = [](void* s, ogg_int64_t offset, int origin) { return OggSourceSeek(s, offset, origin); };
  callbacks.close_func = OggSourceClose;
  callbacks.tell_func = OggSourceTell;
  OggVorbis_File file;
  const int opened = ov_open_callbacks(&source, &file, nullptr, 0, callbacks);
  // A failed open leaves nothing to clear; after a successful one, each way out has to call
  // ov_clear.
  if (opened != 0) {
    debug_log_w(u"%S:Ogg/Vorbis Error(%s): %S", kLogPrefix, path.c_str(), OggErrorText(opened));
    return 0;
  }
  const vorbis_info* info = ov_info(&file, -1);
  if (info == nullptr || info->channels < 1 || info->channels > 2) {
    debug_log_w(u"%S:Ogg/Vorbis Error(%s): %S", kLogPrefix, path.c_str(), "only mono and stereo streams are played.");
    ov_clear(&file);
    return 0;
  }
  const auto channels = static_cast<WORD>(info->channels);
  const auto rate = static_cast<DWORD>(std::max<long>(info->rate, 0));
  WaveFormat f = MakePcmFormat(channels, rate, 16);
  std::uint64_t length = limit;
  if (length == 0) {
    const ogg_int64_t samples = ov_pcm_total(&file, -1);
    // Two bytes a sample: 44100 stereo samples make 44100 * 2 * 2 = 176400 bytes. An error counts
    // as length 0, which ends as a failure.
    length = samples > 0 ? static_cast<std::uint64_t>(samples) * channels * 2 : 0;
  }
  // No sound buffer holds more; a stream that claims more is cut there.
  length = std::min<std::uint64_t>(length, DSBSIZE_MAX);
  DWORD bytes = static_cast<DWORD>(length);
  if (pcm != nullptr) {
    pcm->clear();
    try {
      pcm->reserve(std::min<std::uint64_t>(length, kOggReserveCap));
      char chunk[4096];
      while (pcm->size() < length) {
        int stream = 0;
        const int want = static_cast<int>(std::min<std::uint64_t>(sizeof chunk, length - pcm->size()));
        // Asks for little-endian signed 16-bit samples. A call may give less than wanted, hence
        // the loop. A hole in the stream is skipped; the end or another error keeps what was
        // decoded so far.
        const long got = ov_read(&file, chunk, want, 0, 2, 1, &stream);
        if (got == OV_HOLE) continue;
        if (got <= 0) break;
        pcm->insert(pcm->end(), chunk, chunk + got);
      }
    } catch (const std::bad_alloc&) {
      // Running out of memory leaves 0 bytes, which DecodeSoundData takes as failure.
      pcm->clear();
    }
    bytes = static_cast<DWORD>(pcm->size());
  }
  ov_clear(&file);
  if (format != nullptr) *format = f;
  return bytes;
}

DWORD DecodeWav(const std::u16string& path, const std::uint8_t* data, std::size_t size, bool whole_file,
                WaveFormat* format, std::vector<std::uint8_t>* pcm, DWORD limit)
{
  WavLayout layout;
  if (ParseWavHeader(path, data, size, whole_file, &layout) != WavParse::ok) return 0;
  if (layout.format.format_tag != WAVE_FORMAT_PCM) {
    WaveFormat decoded;
    std::vector<std::uint8_t> samples;
    if (!DecodeCompressedWav(data, size, limit != 0 ? limit : DSBSIZE_MAX, &decoded, &samples)) {
      LogWavError(path, "unsupported compressed data.");
      return 0;
    }
    // Cuts or zero-fills to exactly the limit, as the PCM branch below does.
    if (limit != 0) samples.resize(limit);
    if (format != nullptr) *format = decoded;
    const auto bytes = static_cast<DWORD>(samples.size());
    if (pcm != nullptr) *pcm = std::move(samples);
    return bytes;
  }
  WaveFormat f = layout.format;
  // get_buffer derives the duration from this rate, so the stored value isn't relied on. 44100
  // samples of 4 bytes give 176400.
  f.avg_bytes_per_sec = f.samples_per_sec * f.block_align;
  if (format != nullptr) *format = f;
  const DWORD length = limit != 0 ? limit : layout.data_size;
  if (pcm != nullptr) {
    const std::size_t present = size - layout.data_offset;
    // Takes the least of the chunk's size, the wanted length and the bytes at hand. With 1000 in
    // the chunk and a limit of 1500, 1000 bytes are copied and the last 500 stay zero.
    const std::size_t copy = std::min<std::size_t>({layout.data_size, length, present});
    pcm->assign(length, 0);
    if (copy > 0) std::memcpy(pcm->data(), data + layout.data_offset, copy);
  }
  return length;
}

}  // namespace

const char* AcmErrorText(std::uint32_t code)
{
  switch (code) {
    case 1:
      return "unspecified error.";
    case 2:
      return "device ID out of range.";
    case 3:
      return "driver failed enable.";
    case 4:
      return "device already allocated.";
    case 5:
      return "device handle is invalid.";
    case 6:
      return "no device driver present.";
    case 7:
      return "memory allocation error.";
    case 8:
      return "function isn't supported.";
    case 9:
      return "error value out of range.";
    case 10:
      return "invalid flag passed.";
    case 11:
      return "invalid parameter passed.";
    case 12:
      return "handle being used.";
    case 13:
      return "specified alias not found.";
    case 14:
      return "bad registry database.";
    case 15:
      return "registry key not found.";
    case 16:
      return "registry read error.";
    case 17:
      return "registry write error.";
    case 18:
      return "registry delete error.";
    case 19:
      return "registry value not found.";
    case 20:
      return "driver does not call DriverCallback.";
    case 21:
      return "more data to be returned.";
    case 512:
      return "The requested operation cannot be performed.";
    case 513:
      return "busy.";
    case 514:
      return "The stream header specified in pash is currently not prepared.";
    case 515:
      return "The user chose the Cancel button or the Close command on the System menu to close the dialog box.";
    default:
      return "unknown error.";
  }
}

const char* OggErrorText(int code)
{
  switch (code) {
    case OV_EVERSION:
      return "Vorbis version mismatch.";
    case OV_EBADHEADER:
      return "Invalid Vorbis bitstream header.";
    case OV_ENOTVORBIS:
      return "Bitstream does not contain any Vorbis data.";
    case OV_EFAULT:
      return "Internal logic fault; indicates a bug or heap/stack corruption.";
    case OV_EREAD:
      return "A read from media returned an error.";
    default:
      return "unknown error.";
  }
}

// Works like fread and hands out whole items only: with 10 bytes left and items of 4, two items go
// out and the position moves by 8. At the end it returns 0. A zero item size returns early because
// it is a divisor below.
std::size_t OggSourceRead(void* out, std::size_t item_size, std::size_t items, void* source)
{
  auto* s = static_cast<OggMemorySource*>(source);
  if (s == nullptr) return static_cast<std::size_t>(-1);
  if (item_size == 0) return 0;
  const std::size_t left = s->size - s->position;
  const std::size_t bytes = std::min(item_size * items, left - left % item_size);
  std::memcpy(out, s->data + s->position, bytes);
  s->position += bytes;
  return bytes / item_size;
}

// Origins are those of fseek: 0 start, 1 current, 2 end. In 100 bytes, -10 from the end gives 90,
// and 50 past the end is held at 100, so `size - position` in OggSourceRead can't wrap. A target
// before the start fails and leaves the position alone; an unknown origin goes to the start.
// vorbisfile takes only -1 as failure, so returning the position is fine.
int OggSourceSeek(void* source, std::int64_t offset, int origin)
{
  auto* s = static_cast<OggMemorySource*>(source);
  if (s == nullptr) return -1;
  std::int64_t base = 0;
  if (origin == 1) base = static_cast<std::int64_t>(s->position);
  if (origin == 2) base = static_cast<std::int64_t>(s->size);
  if (origin < 0 || origin > 2) {
    base = 0;
    offset = 0;
  }
  const std::int64_t target = base + offset;
  if (target < 0) return -1;
  s->position = std::min(static_cast<std::size_t>(target), s->size);
  return static_cast<int>(std::min<std::size_t>(s->position, 0x7FFFFFFF));
}

// Nothing is freed: the bytes belong to the caller of DecodeOgg.
int OggSourceClose(void* source) { return source != nullptr ? 0 : -1; }

long OggSourceTell(void* source)
{
  auto* s = static_cast<OggMemorySource*>(source);
  return s != nullptr ? static_cast<long>(s->position) : -1;
}

// Fills `layout` as it goes, so it is complete only on ok. need_more comes only without
// `whole_file`; it isn't logged, as it just makes DecodeSoundFile read the rest.
WavParse ParseWavHeader(const std::u16string& path, const std::uint8_t* data, std::size_t size, bool whole_file,
                        WavLayout* layout)
{
  if (size < 12) {
    if (whole_file) LogWavError(path, "file too short.");
    return whole_file ? WavParse::bad : WavParse::need_more;
  }
  if (std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    LogWavError(path, "not a RIFF WAVE file.");
    return WavParse::bad;
  }
  bool have_format = false;
  std::size_t pos = 12;
  while (pos + 8 <= size) {
    const std::uint8_t* chunk = data + pos;
    const std::uint32_t chunk_size = load_le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunk_size < 16) {
        LogWavError(path, "format chunk too short.");
        return WavParse::bad;
      }
      if (pos + 8 + 16 > size) break;
      WaveFormat& f = layout->format;
      f.format_tag = load_le16(chunk + 8);
      f.channels = load_le16(chunk + 10);
      f.samples_per_sec = load_le32(chunk + 12);
      f.avg_bytes_per_sec = load_le32(chunk + 16);
      f.block_align = load_le16(chunk + 20);
      f.bits_per_sample = load_le16(chunk + 22);
      if (f.channels == 0) {
        LogWavError(path, "zero channels.");
        return WavParse::bad;
      }
      if (f.block_align == 0) {
        LogWavError(path, "zero block alignment.");
        return WavParse::bad;
      }
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!have_format) {
        LogWavError(path, "data before format.");
        return WavParse::bad;
      }
      layout->data_offset = pos + 8;
      layout->data_size = chunk_size;
      // A partial read is expected to cut the samples off, so the size is checked only for a whole
      // file. The subtraction can't wrap, since the loop condition holds pos + 8 within the size.
      if (whole_file && chunk_size > size - layout->data_offset) {
        LogWavError(path, "data size past the end of the file.");
        return WavParse::bad;
      }
      return WavParse::ok;
    }
    // Chunks are padded to even length: a size of 5 moves on by 8 + 5 + 1 = 14.
    pos += 8 + static_cast<std::size_t>(chunk_size) + (chunk_size & 1u);
  }
  if (whole_file) {
    LogWavError(path, have_format ? "no data chunk." : "no format chunk.");
    return WavParse::bad;
  }
  return WavParse::need_more;
}

// Depths other than 8 and 16 pass unchanged, and an odd last byte of 16-bit data is left as it is.
// At a gain of 2, a 16-bit 20000 becomes 40000 and is held at 32767.
void ScalePcmSamples(std::uint8_t* data, std::size_t bytes, WORD bits_per_sample, float gain)
{
  if (bits_per_sample == 16) {
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
      std::int16_t s = 0;
      std::memcpy(&s, data + i, 2);
      const float v = std::clamp(std::trunc(static_cast<float>(s) * gain), -32768.0f, 32767.0f);
      s = static_cast<std::int16_t>(v);
      std::memcpy(data + i, &s, 2);
    }
  } else if (bits_per_sample == 8) {
    for (std::size_t i = 0; i < bytes; ++i) {
      // Scales the distance from 128: 100 at half gain gives 128 - 14 = 114, and 200 at a gain of
      // 2 gives 272, held at 255.
      const float v = std::clamp(std::trunc((static_cast<float>(data[i]) - 128.0f) * gain) + 128.0f, 0.0f, 255.0f);
      data[i] = static_cast<std::uint8_t>(v);
    }
  }
}

DWORD DecodeSoundData(const std::u16string& path, const std::uint8_t* data, std::size_t size, bool whole_file,
                      WaveFormat* format, std::vector<std::uint8_t>* pcm, DWORD limit, float gain)
{
  if (data == nullptr || size == 0) return 0;
  const std::size_t tag = Id3TagLength(data, size);
  data += tag;
  size -= tag;
  // A local format leaves the caller's untouched on failure, and gives the gain step its bit depth
  // when the caller wants no format.
  WaveFormat f;
  DWORD bytes = 0;
  // An MPEG frame starts with 11 set bits: 0xFF, then the top three of the next byte. What is
  // neither MPEG nor Ogg goes to the WAV parser, which rejects anything but RIFF WAVE.
  if (size >= 2 && data[0] == 0xFF && data[1] >= 0xE0) {
    bytes = DecodeMpeg(path, data, size, &f, pcm, limit);
  } else if (size >= 3 && std::memcmp(data, "Ogg", 3) == 0) {
    bytes = DecodeOgg(path, data, size, &f, pcm, limit);
  } else {
    bytes = DecodeWav(path, data, size, whole_file, &f, pcm, limit);
  }
  if (bytes == 0) return 0;
  if (pcm != nullptr && gain != 1.0f && f.format_tag == WAVE_FORMAT_PCM)
    ScalePcmSamples(pcm->data(), pcm->size(), f.bits_per_sample, gain);
  if (format != nullptr) *format = f;
  return bytes;
}

DWORD DecodeSoundFile(const std::u16string& path, WaveFormat* format, std::vector<std::uint8_t>* pcm, DWORD limit,
                      float gain)
{
  const bool partial = pcm == nullptr || limit != 0;
  // Measuring reads 44 bytes and a limit of 1000 reads 1044, enough for a plain WAV; 0 reads the
  // entire file.
  const std::size_t maximum = partial ? static_cast<std::size_t>(limit) + kCanonicalHeader : 0;
  loaded_block file = read_data_file(path.c_str(), nullptr, maximum);
  if (!file || file.size() == 0) return 0;
  // Fewer bytes than asked for means that the file ended. Exactly `maximum` bytes may be cut
  // short, so they are not taken as whole.
  bool whole = maximum == 0 || file.size() < maximum;
  if (!whole) {
    // A WAV whose header runs past the first bytes, or a compressed file,
    // needs the whole file after all.
    const bool is_wav = file.size() >= 4 && std::memcmp(file.data(), "RIFF", 4) == 0;
    WavLayout layout;
    const WavParse parse =
        is_wav ? ParseWavHeader(path, file.data(), file.size(), false, &layout) : WavParse::need_more;
    if (parse == WavParse::bad) return 0;
    if (parse == WavParse::need_more || layout.format.format_tag != WAVE_FORMAT_PCM) {
      file = read_data_file(path.c_str(), nullptr, 0);
      if (!file || file.size() == 0) return 0;
      whole = true;
    }
  }
  return DecodeSoundData(path, file.data(), file.size(), whole, format, pcm, limit, gain);
}
