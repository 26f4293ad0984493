/*
 * Builds sound files for the tests without stored samples: a WAV image is put together byte by
 * byte, and other formats go through libsndfile and a temporary file. SquareWave makes the
 * samples, AsBytes turns them into the bytes MakeWav expects, and WriteFile puts an image on disk.
 */
#include "sound_fixtures.h"

#include <sndfile.h>

#include <fstream>
#include <iterator>

#include "support/temp_folder.h"

namespace sound_fixtures {

namespace {

// Writes the low byte first, as RIFF requires, whatever the byte order of the host.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> MakeWav(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                                  const std::vector<std::uint8_t>& samples)
{
  std::vector<std::uint8_t> out;
  const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8 bytes of tag and length, so the 44-byte header counts as
  // 36. With 400 bytes of samples the field holds 436.
  Put32(out, static_cast<std::uint32_t>(36 + samples.size()));
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  // Format tag 1 is plain PCM, whose format chunk is 16 bytes long.
  Put16(out, 1);
  Put16(out, channels);
  Put32(out, rate);
  // Bytes per second: 16-bit stereo has blocks of 4 bytes, so 44100 Hz gives 176400.
  Put32(out, rate * block);
  Put16(out, block);
  Put16(out, bits);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, static_cast<std::uint32_t>(samples.size()));
  out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

std::vector<std::int16_t> SquareWave(std::size_t frames, std::uint16_t channels, std::int16_t amplitude)
{
  std::vector<std::int16_t> out(frames * channels);
  for (std::size_t i = 0; i < frames; ++i)
    for (std::uint16_t c = 0; c < channels; ++c)
      out[i * channels + c] = (i / 50) % 2 == 0 ? amplitude : static_cast<std::int16_t>(-amplitude);
  return out;
}

// Copies the samples in the host's byte order, which matches the WAV format on little-endian
// machines.
std::vector<std::uint8_t> AsBytes(const std::vector<std::int16_t>& samples)
{
  const auto* p = reinterpret_cast<const std::uint8_t*>(samples.data());
  return std::vector<std::uint8_t>(p, p + samples.size() * 2);
}

// Returns an empty vector if the library cannot open the file in this format. The channel count
// must not be zero, and samples that do not fill a last frame are left out by the division.
std::vector<std::uint8_t> Encode(int format, std::uint16_t channels, std::uint32_t rate,
                                 const std::vector<std::int16_t>& samples)
{
  const temp_folder folder;
  const std::filesystem::path path = folder.path() / "out.bin";
  SF_INFO info{};
  info.samplerate = static_cast<int>(rate);
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (f == nullptr) return {};
  sf_writef_short(f, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
  // Closing completes the file, so it has to happen before the bytes are read back.
  sf_close(f);
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
  // Creates the missing parent folders first, since an ofstream does not create them; an existing
  // file is overwritten.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace sound_fixtures
