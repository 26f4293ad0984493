/*
 * Runs WAV, ADPCM, Ogg Vorbis and MP3 data built in memory through DecodeSoundData and checks the
 * returned byte count, the format record and the PCM bytes. A return of 0 covers both a failure
 * and a file without samples, so several failure tests also compare the exact line written to
 * stderr. The format and PCM pointers may be null when a caller does not want them. The last test
 * drives the callbacks that let a decoder read Ogg data from memory.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cstring>

#include "backends/sound_decode.h"
#include "sound_fixtures.h"

namespace {

using namespace sound_fixtures;

// Wraps the call with defaults for the common case: a limit of 0 means no limit. The name is
// test.wav even for Ogg and MP3 input, so the decoder has to go by the contents, and the same name
// appears in the expected log lines.
DWORD Decode(const std::vector<std::uint8_t>& file, WaveFormat* format, std::vector<std::uint8_t>* pcm, DWORD limit = 0,
             float gain = 1.0f, bool whole = true)
{
  return DecodeSoundData(u"test.wav", file.data(), file.size(), whole, format, pcm, limit, gain);
}

TEST(SoundDecode, WavGivesItsFormatAndSamples)
{
  const std::vector<std::uint8_t> samples = AsBytes(SquareWave(1000, 2, 1234));
  WaveFormat f;
  std::vector<std::uint8_t> pcm;
  // 1000 frames of 2 channels at 2 bytes each make 4000 bytes; the same 4-byte frame gives 22050 *
  // 4 = 88200 bytes per second.
  ASSERT_EQ(Decode(MakeWav(2, 22050, 16, samples), &f, &pcm), 4000u);
  EXPECT_EQ(f.format_tag, WAVE_FORMAT_PCM);
  EXPECT_EQ(f.channels, 2);
  EXPECT_EQ(f.samples_per_sec, 22050u);
  EXPECT_EQ(f.avg_bytes_per_sec, 88200u);
  EXPECT_EQ(f.block_align, 4);
  EXPECT_EQ(f.bits_per_sample, 16);
  EXPECT_EQ(pcm, samples);
}

TEST(SoundDecode, WavSizeQueryNeedsOnlyTheHeader)
{
  const std::vector<std::uint8_t> file = MakeWav(1, 44100, 16, std::vector<std::uint8_t>(5000, 7));
  WaveFormat f;
  // Only the 44 header bytes are passed, with whole set to false, so the 5000 comes from the size
  // field of the data chunk.
  EXPECT_EQ(Decode({file.begin(), file.begin() + 44}, &f, nullptr, 0, 1.0f, false), 5000u);
  EXPECT_EQ(f.samples_per_sec, 44100u);
}

TEST(SoundDecode, WavLimitCutsOrZeroFills)
{
  const std::vector<std::uint8_t> file = MakeWav(1, 44100, 16, std::vector<std::uint8_t>(100, 7));
  std::vector<std::uint8_t> pcm;
  // A limit also fixes the output size: 100 bytes are padded with zeros up to 300, and a limit of
  // 40 cuts them.
  ASSERT_EQ(Decode(file, nullptr, &pcm, 300), 300u);
  EXPECT_EQ(pcm[99], 7);
  EXPECT_EQ(pcm[100], 0);
  EXPECT_EQ(pcm[299], 0);
  ASSERT_EQ(Decode(file, nullptr, &pcm, 40), 40u);
  EXPECT_EQ(pcm.size(), 40u);
}

TEST(SoundDecode, WavWithAnEmptyDataChunkGivesNoSamples)
{
  // Starts non-empty to show that the call clears old contents even when it yields no samples.
  std::vector<std::uint8_t> pcm{1, 2};
  EXPECT_EQ(Decode(MakeWav(1, 44100, 16, {}), nullptr, &pcm), 0u);
  EXPECT_TRUE(pcm.empty());
}

TEST(SoundDecode, WavSkipsChunksBeforeTheData)
{
  std::vector<std::uint8_t> file = MakeWav(1, 8000, 8, {1, 2, 3});
  // The chunk declares 3 bytes but takes up 4, since RIFF pads odd chunks to an even length. A
  // reader that ignored the padding would look for the data chunk one byte too early.
  const std::uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // Offset 36 is the end of the 12-byte RIFF header plus the 24-byte format chunk.
  file.insert(file.begin() + 36, std::begin(list), std::end(list));
  std::vector<std::uint8_t> pcm;
  ASSERT_EQ(Decode(file, nullptr, &pcm), 3u);
  EXPECT_EQ(pcm, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(SoundDecode, BadWavHeadersFailInsteadOfReadingPastTheData)
{
  struct Case {
    const char* what;
    std::size_t offset;
    std::uint8_t value;
  };
  // Each row patches one header byte. Byte 41 is the second byte of the data size, so 64 becomes
  // 0x1040 = 4160 with only 64 bytes present. The text in what is also the exact message expected
  // in the log.
  const Case cases[] = {
      {"data size past the end of the file", 41, 0x10},
      {"zero channels", 22, 0},
      {"zero block alignment", 32, 0},
      {"not a RIFF WAVE file", 0, 'X'},
      {"format chunk too short", 16, 4},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> file = MakeWav(1, 44100, 16, std::vector<std::uint8_t>(64, 1));
    file[c.offset] = c.value;
    std::vector<std::uint8_t> pcm;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Decode(file, nullptr, &pcm), 0u) << c.what;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("dslib:WAV Error(test.wav): ") + c.what + ".\n");
  }
  const std::vector<std::uint8_t> file = MakeWav(1, 44100, 16, std::vector<std::uint8_t>(64, 1));
  // A file cut off inside its format chunk must fail too.
  EXPECT_EQ(Decode({file.begin(), file.begin() + 30}, nullptr, nullptr), 0u);
}

TEST(SoundDecode, GainScalesAndSaturates)
{
  struct Case {
    float gain;
    std::vector<std::int16_t> in;
    std::vector<std::int16_t> out;
  };
  // Results are cut towards zero, so 3 * 0.5 gives 1 and -3 * 0.5 gives -1. Values out of range
  // stop at the limits: 20000 * 2 becomes 32767.
  const Case cases[] = {
      {0.5f, {3, -3, 1000, -32768}, {1, -1, 500, -16384}},
      {2.0f, {20000, -20000, 5, -1}, {32767, -32768, 10, -2}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> pcm;
    ASSERT_EQ(Decode(MakeWav(1, 44100, 16, AsBytes(c.in)), nullptr, &pcm, 0, c.gain), c.in.size() * 2);
    std::vector<std::int16_t> got(c.in.size());
    std::memcpy(got.data(), pcm.data(), pcm.size());
    EXPECT_EQ(got, c.out) << c.gain;
  }
  std::vector<std::uint8_t> pcm;
  ASSERT_EQ(Decode(MakeWav(1, 8000, 8, {0, 128, 200, 255}), nullptr, &pcm, 0, 2.0f), 4u);
  // 8-bit samples are unsigned with silence at 128, so gain acts on the distance from 128: 200
  // gives 128 + 72 * 2 = 272, held at 255.
  EXPECT_EQ(pcm, (std::vector<std::uint8_t>{0, 128, 255, 255}));
  ASSERT_EQ(Decode(MakeWav(1, 8000, 8, {0, 128, 131, 255}), nullptr, &pcm, 0, 0.5f), 4u);
  // 131 gives 128 + 1.5, cut to 129, and 255 gives 128 + 63.5, cut to 191.
  EXPECT_EQ(pcm, (std::vector<std::uint8_t>{64, 128, 129, 191}));
}

TEST(SoundDecode, AdpcmWavDecodesToPcm)
{
  const std::vector<std::int16_t> tone = SquareWave(8000, 1, 8000);
  for (int codec : {SF_FORMAT_MS_ADPCM, SF_FORMAT_IMA_ADPCM}) {
    const std::vector<std::uint8_t> file = Encode(SF_FORMAT_WAV | codec, 1, 22050, tone);
    ASSERT_FALSE(file.empty());
    WaveFormat f;
    std::vector<std::uint8_t> pcm;
    const DWORD bytes = Decode(file, &f, &pcm);
    // A lower bound, 8000 samples of 2 bytes: ADPCM is stored in whole blocks, so the last one may
    // decode to some extra samples.
    EXPECT_GE(bytes, 16000u) << codec;
    EXPECT_EQ(f.format_tag, WAVE_FORMAT_PCM);
    EXPECT_EQ(f.bits_per_sample, 16);
    EXPECT_EQ(f.samples_per_sec, 22050u);
  }
}

TEST(SoundDecode, OggVorbisDecodesWholeOrToTheLimit)
{
  const std::vector<std::int16_t> tone = SquareWave(22050, 2, 10000);
  const std::vector<std::uint8_t> file = Encode(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, tone);
  ASSERT_FALSE(file.empty());
  WaveFormat f;
  std::vector<std::uint8_t> pcm;
  ASSERT_EQ(Decode(file, &f, &pcm), 22050u * 4);
  EXPECT_EQ(f.channels, 2);
  EXPECT_EQ(f.samples_per_sec, 44100u);
  EXPECT_EQ(f.block_align, 4);
  EXPECT_EQ(f.avg_bytes_per_sec, 176400u);
  // The limit counts output bytes, so 1000 bytes are 250 stereo frames.
  ASSERT_EQ(Decode(file, &f, &pcm, 1000), 1000u);
  EXPECT_EQ(pcm.size(), 1000u);
}

TEST(SoundDecode, BrokenOggFailsWithItsLogLine)
{
  std::vector<std::uint8_t> file = Encode(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, SquareWave(4000, 1, 100));
  ASSERT_GT(file.size(), 100u);
  // The first Ogg page has a 28-byte header here, so this wipes the Vorbis identification packet
  // and leaves the Ogg signature in place. The data is still taken for Ogg and fails with that
  // decoder's message.
  std::memset(file.data() + 28, 0x55, 40);
  std::vector<std::uint8_t> pcm;
  testing::internal::CaptureStderr();
  EXPECT_EQ(Decode(file, nullptr, &pcm), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "dslib:Ogg/Vorbis Error(test.wav): Bitstream does not contain any Vorbis data.\n");
}

TEST(SoundDecode, OggWithMoreThanTwoChannelsIsRefused)
{
  // The encoder accepts three channels, so the file itself is valid and the refusal comes from the
  // decoder's own rule.
  const std::vector<std::uint8_t> file = Encode(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 3, 44100, SquareWave(4000, 3, 100));
  ASSERT_FALSE(file.empty());
  std::vector<std::uint8_t> pcm;
  testing::internal::CaptureStderr();
  EXPECT_EQ(Decode(file, nullptr, &pcm), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "dslib:Ogg/Vorbis Error(test.wav): only mono and stereo streams are played.\n");
}

TEST(SoundDecode, Mp3WithId3TagsDecodes)
{
  const std::vector<std::int16_t> tone = SquareWave(44100, 2, 8000);
  const std::vector<std::uint8_t> plain = Encode(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2, 44100, tone);
  ASSERT_FALSE(plain.empty());
  // An ID3v2 header of 10 bytes whose last byte gives a body of 20. The body is filled with 0xFF,
  // which resembles the start of an MPEG frame, so the tag has to be skipped by its size.
  std::vector<std::uint8_t> tagged = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20};
  tagged.insert(tagged.end(), 20, 0xFF);
  tagged.insert(tagged.end(), plain.begin(), plain.end());
  // An ID3v1 tag is 128 bytes at the end of the file, beginning with TAG.
  std::vector<std::uint8_t> trailer(128, 0xFF);
  std::memcpy(trailer.data(), "TAG", 3);
  tagged.insert(tagged.end(), trailer.begin(), trailer.end());

  WaveFormat f;
  std::vector<std::uint8_t> from_plain;
  std::vector<std::uint8_t> from_tagged;
  const DWORD bytes = Decode(plain, &f, &from_plain);
  // MP3 coding need not keep the exact length, so nine tenths of the input is enough here. The
  // tagged file must still decode to the same bytes as the plain one.
  EXPECT_GE(bytes, 44100u * 4 * 9 / 10);
  EXPECT_EQ(f.channels, 2);
  EXPECT_EQ(f.samples_per_sec, 44100u);
  EXPECT_EQ(f.bits_per_sample, 16);
  EXPECT_EQ(Decode(tagged, &f, &from_tagged), bytes);
  EXPECT_EQ(from_tagged, from_plain);
}

TEST(SoundDecode, OggMemorySourceSeeksAndReads)
{
  const std::uint8_t bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  OggMemorySource s{bytes, sizeof bytes, 0};
  struct Case {
    std::int64_t offset;
    int origin;
    int result;
  };
  // Origins 0, 1 and 2 count from the start, the current position and the end, and the rows build
  // on each other: 4, then 4 + 3 = 7, then 10 - 2 = 8. Offset 50 is held at the end, 10; a
  // negative target returns -1, and the unknown origin 9 returns 0.
  const Case cases[] = {{4, 0, 4}, {3, 1, 7}, {-2, 2, 8}, {50, 0, 10}, {-1, 0, -1}, {5, 9, 0}};
  for (const Case& c : cases) EXPECT_EQ(OggSourceSeek(&s, c.offset, c.origin), c.result) << c.offset;
  OggSourceSeek(&s, 7, 0);
  std::uint8_t out[8] = {};
  // From position 7 only 3 of the 10 bytes remain, so a request for 8 returns 3 and leaves the
  // position at the end.
  EXPECT_EQ(OggSourceRead(out, 1, 8, &s), 3u);
  EXPECT_EQ(out[0], 7);
  EXPECT_EQ(OggSourceTell(&s), 10);
  EXPECT_EQ(OggSourceClose(&s), 0);
  EXPECT_EQ(OggSourceTell(nullptr), -1);
  EXPECT_EQ(OggSourceSeek(nullptr, 0, 0), -1);
}

}  // namespace
