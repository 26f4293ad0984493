/*
 * Checks the sound and voice data made by the build, reading it from the build folder. The first
 * test decodes the files in the three stage folders and parses the headers of the two music
 * tracks. The second hands the voice table to the loader and then looks lines up by their three
 * numbers, so loading has to come first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "backends/sound_decode.h"
#include "backends/voice_table.h"

namespace {

// The build folder: the tools sit in its "tools" folder.
std::filesystem::path BuildFolder()
{
  // Without the variable the result is an empty path, and the data folders are then looked up
  // relative to the current directory.
  const char* tools = std::getenv("GAME_TOOLS_DIR");
  return tools != nullptr ? std::filesystem::path(tools).parent_path() : std::filesystem::path();
}

std::u16string Wide(const std::filesystem::path& p)
{
  // Widens byte by byte, which is right for ASCII paths only.
  const std::string s = p.string();
  return std::u16string(s.begin(), s.end());
}

TEST(DemoSounds, EveryMadeSoundDecodes)
{
  const std::filesystem::path stage = BuildFolder() / "data" / "sound" / "stage";
  // Stops here when the data has not been built, because directory_iterator throws on a folder
  // that does not exist.
  ASSERT_TRUE(std::filesystem::exists(stage / "sound" / "se001.ogg"));
  int files = 0;
  for (const char* folder : {"sound", "voice", "music"}) {
    for (const auto& entry : std::filesystem::directory_iterator(stage / folder)) {
      ++files;
      WaveFormat f;
      std::vector<std::uint8_t> pcm;
      EXPECT_GT(DecodeSoundFile(Wide(entry.path()), &f, &pcm, 0, 1.0f), 0u) << entry.path();
      EXPECT_EQ(f.bits_per_sample, 16) << entry.path();
      EXPECT_EQ(f.samples_per_sec, 44100u) << entry.path();
    }
  }
  // Guards against folders that exist but are nearly empty, where the loop would pass with little
  // checked.
  EXPECT_GE(files, 15);
  // The music pair streams: plain PCM that outgrows the 256 KiB ring.
  for (const char* track : {"bgm01a.wav", "bgm01b.wav"}) {
    std::ifstream in(stage / "music" / track, std::ios::binary);
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    WavLayout layout;
    ASSERT_EQ(ParseWavHeader(u"music", bytes.data(), bytes.size(), true, &layout), WavParse::ok);
    EXPECT_EQ(layout.format.format_tag, WAVE_FORMAT_PCM);
    EXPECT_EQ(layout.format.channels, 2);
    EXPECT_GT(layout.data_size, 0x40000u);
  }
}

TEST(DemoSounds, VoiceTableNamesTheSpokenLines)
{
  std::ifstream in(BuildFolder() / "data-staging" / "data" / "btVoice.dat", std::ios::binary);
  const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
  ASSERT_FALSE(bytes.empty());
  loaded_block block = loaded_block::allocate(bytes.size());
  std::copy(bytes.begin(), bytes.end(), block.data());
  // The block is moved into the loader, so it must not be used after this line.
  tobiro::sound::load_voice_table(std::move(block));
  const tobiro::sound::voiceinf_t* line = tobiro::sound::find_voiceinf(1, 1, 1);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(std::u16string(line->name), u"Hn00039");
  EXPECT_EQ(std::u16string(line->alternative2), u"Hn00041");
  EXPECT_EQ(line->volume, 100);
  const tobiro::sound::voiceinf_t* effect = tobiro::sound::find_voiceinf(2, 1, 2);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(std::u16string(effect->name), u"*se005");
  const tobiro::sound::voiceinf_t* group = tobiro::sound::find_voiceinf(0, 0, 2);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->priority, 2);
}

}  // namespace
