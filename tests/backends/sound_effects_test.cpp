/*
 * Drives sound playback, the buffer cache and the voice table against a DirectSound object that
 * needs no real device, so mixed samples can be read back and compared with numbers. The fixture
 * writes short WAV files into the program's own folders, sets the settings to full volume and
 * replaces the timer clock with a counter. Tests start sounds through play, render some frames,
 * and then let Drain or Release free the instances. Settings, cache, loaded table and DirectSound
 * object are shared by the whole process, so the fixture clears the cache both before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "backends/direct_sound.h"
#include "backends/sound_effects.h"
#include "backends/voice_table.h"
#include "foundation/resource_paths.h"
#include "platform/module.h"
#include "platform/timer_queue.h"
#include "shell/settings.h"
#include "shell/volume_levels.h"
#include "sound_fixtures.h"
#include "support/scoped_settings.h"

namespace {

using namespace sound_fixtures;
namespace sound = tobiro::sound;

// The output levels are derived from these settings, so they are computed last. A test that
// changes a mute afterwards has to call ComputeOutputLevels again before the change counts.
void FullVolume()
{
  using namespace settings;
  MasterVolume = SoundVolume = MusicVolume = VoiceVolume = BackVolume = 100;
  MasterMute = SoundMute = MusicMute = VoiceMute = BackMute = VoicePower = 0;
  ComputeOutputLevels();
}

// Widens byte by byte, which is right for ASCII names alone; a UTF-8 sequence would become several
// wrong characters.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::filesystem::path ProgramFolder()
{
  // Each UTF-16 unit is cut down to one char, so the tests need a program folder whose path is
  // plain ASCII.
  const std::u16string& w = program_folder();
  return std::filesystem::path(std::string(w.begin(), w.end()));
}

// The size counts 16-bit units, hence the factor 2 for bytes. At most size - 1 units are copied
// over the zeroed field, so a terminator remains: a field of 11 holds 10 characters and a longer
// text is cut.
void SetName(char16_t* field, std::size_t size, const std::u16string& text)
{
  std::memset(field, 0, size * 2);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1) * 2);
}

sound::voiceinf_t Record(int unit, int situation, int group, const std::u16string& name,
                         const std::u16string& alt1 = {}, const std::u16string& alt2 = {}, std::int16_t priority = 0)
{
  sound::voiceinf_t r{};
  // The unit takes the low 16 bits, the situation the next 8 and the group the top 8. Unit 5,
  // situation 1, group 2 gives 0x02010005. A unit above 0xFFFF or a situation above 0xFF would
  // spill into the neighbouring part.
  r.key = static_cast<std::uint32_t>(unit) | static_cast<std::uint32_t>(situation) << 16 |
          static_cast<std::uint32_t>(group) << 24;
  r.priority = priority;
  r.volume = 100;
  SetName(r.name, 11, name);
  SetName(r.alternative1, 12, alt1);
  SetName(r.alternative2, 12, alt2);
  return r;
}

// Builds the table image in memory: a 16-byte header followed by records of 80 bytes, so one
// record makes a block of 96. Records are copied as raw bytes, which relies on voiceinf_t being
// exactly 80 bytes long. The block is handed over by move and must not be used here afterwards.
void LoadTable(const std::vector<sound::voiceinf_t>& records)
{
  const std::uint32_t size = static_cast<std::uint32_t>(16 + records.size() * 80);
  loaded_block block = loaded_block::allocate(size);
  const std::uint32_t header[4] = {0x31444C46u, size, 80u, static_cast<std::uint32_t>(records.size())};
  std::memcpy(block.data(), header, 16);
  // An empty vector may return a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!records.empty()) std::memcpy(block.data() + 16, records.data(), records.size() * 80);
  sound::load_voice_table(std::move(block));
}

class SoundEffectsTest : public testing::Test {
 protected:
  void SetUp() override
  {
    SetSoundRenderWithoutDevice(true);
    // The timer queue reads now_, so timer time stands still until Drain moves it. The lambda
    // holds this, which is why TearDown takes the clock away before the fixture object is
    // destroyed.
    SetTimerQueueClock([this] { return now_; });
    ASSERT_EQ(DirectSound::Initialize(nullptr), S_OK);
    FullVolume();
    init_path_tables(u"maker\\product");
    sound::clear_cache();
  }
  void TearDown() override
  {
    sound::clear_cache();
    DirectSound::Release();
    SetTimerQueueClock(nullptr);
    SetSoundRenderWithoutDevice(false);
    for (const auto& f : written_) std::filesystem::remove(f);
  }

  // A short tone in the program's sound or voice folder.
  void Put(const std::string& folder, const std::string& name, std::int16_t amplitude = 16000)
  {
    const std::filesystem::path path = ProgramFolder() / folder / (name + ".wav");
    // 100 stereo frames make 400 bytes of samples. The first 50 frames are at +amplitude, so a
    // test that renders fewer than 50 sees a constant level.
    WriteFile(path, MakeWav(2, 44100, 16, AsBytes(SquareWave(100, 2, amplitude))));
    written_.push_back(path);
  }

  // Lets every started instance finish and be freed.
  void Drain()
  {
    // 200 frames are twice the length of a file made by Put, so a sound started at its normal rate
    // runs past its end. The clock then jumps by 1000 before the timers are pumped.
    std::vector<std::int16_t> out(2 * 200);
    DirectSound::Get()->device()->Render(out.data(), 200);
    now_ += 1000;
    PumpTimerQueue();
  }

  std::vector<std::filesystem::path> written_;
  std::uint64_t now_ = 1000;
  const scoped_settings kept_;
};

// Values beyond the range clamp, so a pan of -2 gives the same -10000 as -1. For volumes, a factor
// of 0.5 costs 999 and a factor of 2 gives it back, 0.75 costs 414, and silence at -10000 stays
// silent even when doubled.
TEST(SoundVolumes, PanAndVolumeScaling)
{
  const struct {
    float pan;
    std::int32_t expected;
  } pans[] = {{-1.0f, -10000}, {-2.0f, -10000}, {0.5f, 999}, {-0.5f, -999}, {1.0f, 10000}, {0.0f, 0}};
  for (const auto& c : pans) EXPECT_EQ(sound::pan_to_buffer_pan(c.pan), c.expected) << c.pan;
  const struct {
    std::int32_t volume;
    float factor;
    std::int32_t expected;
  } volumes[] = {{0, 0.5f, -999},   {-999, 2.0f, 0},    {-10000, 2.0f, -10000},
                 {0, 0.0f, -10000}, {-600, 1.0f, -600}, {0, 0.75f, -414}};
  for (const auto& c : volumes) EXPECT_EQ(sound::scale_volume(c.volume, c.factor), c.expected) << c.volume;
}

// The first guard leaves its scope normally and its multiplier stays active, so the test must
// erase it by hand at the end. The second is unwound by the throw, and its music multiplier is
// gone once the handler has run.
TEST(FadeRegistrationGuard, ErasesItsEntryOnlyWhenAnExceptionPasses)
{
  const std::uint32_t kept = AddVolumeMultiplier(0.5, false, true);
  {
    sound::fade_registration_guard guard(kept);
  }
  EXPECT_TRUE(GetMultiplierState().sound_effect_active);
  const std::uint32_t dropped = AddVolumeMultiplier(0.25, true, false);
  try {
    sound::fade_registration_guard guard(dropped);
    throw std::runtime_error("fade failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(GetMultiplierState().music_active);
  EraseVolumeMultiplier(kept);
  EXPECT_FALSE(GetMultiplierState().sound_effect_active);
}

TEST_F(SoundEffectsTest, NothingPlaysWithoutANameAGainOrALevel)
{
  Put("sound", "t_quiet");
  EXPECT_EQ(sound::play(u"", 1.0f, 0.0f, nullptr), nullptr);
  EXPECT_EQ(sound::play(u"t_quiet", 0.0f, 0.0f, nullptr), nullptr);
  settings::SoundMute = 1;
  ComputeOutputLevels();
  EXPECT_EQ(sound::play(u"t_quiet", 1.0f, 0.0f, nullptr), nullptr);
  // A null result alone would not show that no instance was created, so the list of sounds is
  // checked as well. The same name plays once the mute is lifted, which proves that the file was
  // usable all along.
  EXPECT_TRUE(DirectSound::Sounds().empty());
  FullVolume();
  EXPECT_NE(sound::play(u"t_quiet", 1.0f, 0.0f, nullptr), nullptr);
  EXPECT_EQ(sound::play(u"t_missing", 1.0f, 0.0f, nullptr), nullptr);
}

TEST_F(SoundEffectsTest, GainAboveOneStacksTwoInstancesAtHalfTheGain)
{
  Put("sound", "t_loud", 10000);
  std::vector<DSSound*> instances;
  ASSERT_NE(sound::play(u"t_loud", 1.5f, 0.0f, &instances), nullptr);
  ASSERT_EQ(instances.size(), 2u);
  for (DSSound* s : instances) EXPECT_EQ(s->volume(), sound::scale_volume(0, 0.75f));
  std::vector<std::int16_t> out(2 * 40);
  DirectSound::Get()->device()->Render(out.data(), 40);
  // Two instances at 10000 add up to 20000, and -414 hundredths of a decibel scale that to about
  // 12417. Rendering 40 frames stays inside the positive half of the wave.
  EXPECT_NEAR(out[0], 2 * 10000 * std::pow(10.0, -414 / 2000.0), 2);
  for (DSSound* s : instances) s->Release();
  EXPECT_TRUE(DirectSound::Sounds().empty());
}

// Full left leaves the left sample at its 16000 and silences the right one.
TEST_F(SoundEffectsTest, PanNeedsThePanControlAndMovesTheSound)
{
  Put("sound", "t_left");
  std::vector<DSSound*> instances;
  ASSERT_NE(sound::play(u"t_left", 1.0f, -1.0f, &instances), nullptr);
  ASSERT_EQ(instances.size(), 1u);
  EXPECT_NE(instances[0]->creation_flags() & DSBCAPS_CTRLPAN, 0u);
  std::vector<std::int16_t> out(2 * 10);
  DirectSound::Get()->device()->Render(out.data(), 10);
  EXPECT_EQ(out[0], 16000);
  EXPECT_EQ(out[1], 0);
  instances[0]->Release();
}

// The star picks the folder and is not part of the stored name, which is kept in capitals. Playing
// the name without the star and in other letter case returns the same buffer, although no such
// file was put in the sound folder.
TEST_F(SoundEffectsTest, AStarPlaysTheVoiceFolderAndSharesTheCacheEntry)
{
  Put("voice", "t_shared");
  const sound::buffer_ptr voice = sound::play(u"*t_shared", 1.0f, 0.0f, nullptr);
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(voice->kind, sound::kVoice);
  EXPECT_EQ(voice->name, u"T_SHARED");
  EXPECT_EQ(sound::play(u"T_Shared", 1.0f, 0.0f, nullptr), voice);
  EXPECT_EQ(voice->kind, sound::kVoice);
}

TEST_F(SoundEffectsTest, VoicePowerLoadsVoicesWithTheBoostFactor)
{
  Put("voice", "t_boost", 10000);
  Put("sound", "t_boost", 10000);
  settings::VoicePower = 1;
  const struct {
    std::int32_t kind;
    std::int16_t first_sample;
  } cases[] = {{sound::kVoice, 20000}, {sound::kSoundEffect, 10000}};
  for (const auto& c : cases) {
    // Both kinds share one cache entry per name, so without this the second case would get the
    // boosted voice buffer back instead of loading the sound effect.
    sound::clear_cache();
    const sound::buffer_ptr buffer = sound::get_buffer(c.kind, u"t_boost", 0);
    ASSERT_NE(buffer, nullptr);
    std::int16_t first = 0;
    std::memcpy(&first, buffer->data.data(), 2);
    EXPECT_EQ(first, c.first_sample) << c.kind;
  }
}

// Fills the cache to its limit, then uses t_lru0 again so that t_lru1 becomes the oldest entry.
// One more name therefore pushes out t_lru1 and not t_lru0. The check of t_lru1 comes last because
// loading it again evicts another entry.
TEST_F(SoundEffectsTest, CacheKeepsTheMostRecentlyUsedNames)
{
  std::vector<sound::buffer_ptr> first(sound::kCacheLimit + 1);
  for (std::size_t i = 0; i <= sound::kCacheLimit; ++i) Put("sound", "t_lru" + std::to_string(i));
  for (std::size_t i = 0; i < sound::kCacheLimit; ++i) {
    const std::u16string name = Wide("t_lru" + std::to_string(i));
    first[i] = sound::get_buffer(sound::kSoundEffect, name.c_str(), 0);
    ASSERT_NE(first[i], nullptr);
  }
  EXPECT_EQ(sound::get_buffer(sound::kSoundEffect, u"t_lru0", 0), first[0]);
  const std::u16string newest = Wide("t_lru" + std::to_string(sound::kCacheLimit));
  ASSERT_NE(sound::get_buffer(sound::kSoundEffect, newest.c_str(), 0), nullptr);
  EXPECT_EQ(sound::get_buffer(sound::kSoundEffect, u"t_lru0", 0), first[0]);
  EXPECT_EQ(sound::get_buffer(sound::kSoundEffect, u"t_lru2", 0), first[2]);
  const sound::buffer_ptr reloaded = sound::get_buffer(sound::kSoundEffect, u"t_lru1", 0);
  ASSERT_NE(reloaded, nullptr);
  EXPECT_NE(reloaded, first[1]);
}

// The second alternative wins two draws in three, the first takes two thirds of the remaining
// third (2/9), and the main name gets the last 1/9. Of 2700 draws that is about 1800, 600 and 300,
// and the tolerance of 0.03 allows 81 either way.
TEST_F(SoundEffectsTest, RecordAlternativesPlayWithTheirProbabilities)
{
  Put("voice", "t_main");
  Put("voice", "t_alt1");
  Put("voice", "t_alt2");
  LoadTable({Record(5, 1, 2, u"t_main", u"t_alt1", u"t_alt2")});
  const sound::voiceinf_t* record = sound::find_voiceinf(5, 1, 2);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(sound::find_voiceinf(5, 1, 3), nullptr);
  sound::seed_voice_generator(12345);
  std::map<std::u16string, int> counts;
  const int draws = 2700;
  for (int i = 0; i < draws; ++i) {
    const sound::buffer_ptr played = sound::voiceinf_t::play(*record, 1.0f, 0.0f);
    ASSERT_NE(played, nullptr);
    ++counts[played->name];
    // Finished instances are freed every 100 draws so that they do not pile up over the loop.
    if (i % 100 == 99) Drain();
  }
  EXPECT_NEAR(counts[u"T_ALT2"] / double(draws), 2.0 / 3.0, 0.03);
  EXPECT_NEAR(counts[u"T_ALT1"] / double(draws), 2.0 / 9.0, 0.03);
  EXPECT_NEAR(counts[u"T_MAIN"] / double(draws), 1.0 / 9.0, 0.03);
}

TEST_F(SoundEffectsTest, AmongCandidatesTheLowestGroupPriorityPlays)
{
  Put("voice", "t_group1");
  Put("voice", "t_group5");
  // The two records with unit 0 and situation 0 supply the group priorities: 1 for group 1 and 5
  // for group 5. The others are the voices themselves, and t_nofile names a file that was not
  // written.
  LoadTable({Record(0, 0, 1, u"", u"", u"", 1), Record(0, 0, 5, u"", u"", u"", 5), Record(7, 3, 5, u"t_group5"),
             Record(8, 3, 1, u"t_group1"), Record(9, 3, 1, u"t_nofile")});
  const std::vector<sound::voice_t> candidates = {{7, 3, 5}, {8, 3, 1}, {4, 4, 4}};
  // Several seeds show that priority decides the outcome and not the draw. The candidate {4, 4, 4}
  // has no record and must simply be passed over.
  for (std::uint32_t seed : {1u, 2u, 3u, 99u}) {
    sound::seed_voice_generator(seed);
    const sound::voice_result_t result = sound::play_voice(candidates, 1.0f, 0.0f);
    ASSERT_NE(result.buffer, nullptr);
    EXPECT_EQ(result.buffer->name, u"T_GROUP1");
    EXPECT_EQ(result.unit, 8);
    EXPECT_EQ(result.situation, 3);
    EXPECT_EQ(result.group, 1);
  }
  // Unit 9 belongs to the better group but its file cannot be loaded, so the choice falls to unit
  // 7.
  const sound::voice_result_t fallback = sound::play_voice({{9, 3, 1}, {7, 3, 5}}, 1.0f, 0.0f);
  ASSERT_NE(fallback.buffer, nullptr);
  EXPECT_EQ(fallback.unit, 7);

  // No record has group 0, so nothing plays, yet the result still names the unit that was asked
  // for.
  const sound::voice_result_t no_group = sound::play_voice_key({8, 3, 0}, 1.0f, 0.0f);
  EXPECT_EQ(no_group.buffer, nullptr);
  EXPECT_EQ(no_group.unit, 8);
  EXPECT_NE(sound::play_voice_key({8, 3, 1}, 1.0f, 0.0f).buffer, nullptr);
  EXPECT_EQ(sound::play_voice({}, 1.0f, 0.0f).buffer, nullptr);
}

}  // namespace
