// Battle speech: which lines overlap, how a unit's sequenced lines keep
// apart, the answers a line triggers, and a silent voice channel. Lines
// play a short tone; a unit's ready time tells that its line started.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/direct_sound.h"
#include "backends/sound_effects.h"
#include "backends/sound_fixtures.h"
#include "backends/voice_table.h"
#include "battle/kit/stage_kit.h"
#include "battle/stage/actor_speech.h"
#include "foundation/resource_paths.h"
#include "platform/clock.h"
#include "platform/sound_device.h"
#include "shell/volume_levels.h"
#include "support/scoped_settings.h"

namespace {

using namespace tobiro::Interface;
namespace sound = tobiro::sound;

constexpr std::int32_t kA = 1;
constexpr std::int32_t kB = 2;

// Shared by the whole process and never set back: SetUp adds 100 seconds to wherever the previous
// case left it, so time only moves forward from case to case.
double fake_now = 1000.0;
double fake_clock() { return fake_now; }

std::filesystem::path program_path()
{
  const std::u16string& folder = program_folder();
  return std::filesystem::path(std::string(folder.begin(), folder.end()));
}

// The tone's file name, this process's own: test cases run side by side,
// and each removes its file when done.
std::string tone_name() { return "ts" + std::to_string(::getpid()); }

// The key holds the unit in the low bits and the situation in the top byte, so unit 1 with
// situation 33 gives 0x21000001. The record starts zeroed, so the copied name ends in zeros as
// long as it is shorter than the array.
sound::voiceinf_t line(std::int32_t unit, std::int32_t situation)
{
  sound::voiceinf_t record{};
  record.key = std::uint32_t(unit) | std::uint32_t(situation) << 24;
  record.volume = 100;
  const std::string tone = tone_name();
  const std::u16string name(tone.begin(), tone.end());
  std::copy(name.begin(), name.end(), record.name);
  return record;
}

// Lines of units A and B for situations 2 to 5 and 33, 34.
void load_lines()
{
  std::vector<sound::voiceinf_t> records;
  for (std::int32_t unit : {kA, kB})
    for (std::int32_t situation : {2, 3, 4, 5, 33, 34}) records.push_back(line(unit, situation));
  // The loop yields all of A's lines before B's, which is not key order, since the situation sits
  // in the key's top byte: A's situation 3 (0x03000001) comes before B's situation 2 (0x02000002).
  std::sort(records.begin(), records.end(), sound::voiceinf_t::fld_less);
  const std::uint32_t size = std::uint32_t(16 + records.size() * 80);
  loaded_block block = loaded_block::allocate(size);
  // The header is 16 bytes: a tag, the size of the whole block with the header, the record size
  // and the record count. Twelve records give 16 + 12 * 80 = 976 bytes. The copy below relies on a
  // record being exactly 80 bytes.
  const std::uint32_t header[4] = {0x31444C46u, size, 80u, std::uint32_t(records.size())};
  std::memcpy(block.data(), header, 16);
  std::memcpy(block.data() + 16, records.data(), records.size() * 80);
  sound::load_voice_table(std::move(block));
}

class ActorSpeech : public battle_kit::StageFixture {
 protected:
  void SetUp() override
  {
    SetSoundRenderWithoutDevice(true);
    ASSERT_EQ(DirectSound::Initialize(nullptr), S_OK);
    settings::MasterVolume = settings::VoiceVolume = 100;
    settings::MasterMute = settings::VoiceMute = 0;
    // The levels are computed from the settings, so this has to follow the assignments above.
    ComputeOutputLevels();
    init_path_tables(u"maker\\product");
    sound::clear_cache();
    // The same name that line() puts into the records, with the extension added; every line of
    // both units plays this one file.
    tone_ = program_path() / "voice" / (tone_name() + ".wav");
    sound_fixtures::WriteFile(
        tone_,
        sound_fixtures::MakeWav(2, 44100, 16, sound_fixtures::AsBytes(sound_fixtures::SquareWave(100, 2, 8000))));
    load_lines();
    fake_now += 100.0;
    start = fake_now;
    SetPreciseTimeSource(&fake_clock);
    clear_voice_ready_times();
  }
  void TearDown() override
  {
    SetPreciseTimeSource(nullptr);
    sound::clear_cache();
    DirectSound::Release();
    SetSoundRenderWithoutDevice(false);
    std::filesystem::remove(tone_);
  }

  // The offset counts from the start of the case, not from the last call, and the frame afterwards
  // gives waiting lines their chance to start.
  void at(double offset)
  {
    fake_now = start + offset;
    frame();
  }
  void speak(std::int32_t unit, std::int32_t situation, const voice_responses_t& responses = {})
  {
    speak_one(*core, {unit, 0, situation}, responses);
  }
  std::size_t queued(std::int32_t unit) { return speak_t::instance(*core)->speech_queues[unit].size(); }

  double start = 0.0;
  const scoped_settings kept_;

 private:
  std::filesystem::path tone_;
};

TEST_F(ActorSpeech, ImmediateLinesOverlapAndSequencedLinesKeepApart)
{
  speak(kA, 2);
  EXPECT_DOUBLE_EQ(voice_ready_at(kA), start + 0.25);
  speak(kA, 2);
  EXPECT_EQ(queued(kA), 1u);
  // A weak pointer, so that the case itself does not keep the player alive when it checks below
  // that the player has gone.
  const std::weak_ptr<speak_t> player = speak_t::instance(*core);

  // The clock is set without running a frame, so the waiting line gets no chance to start and the
  // change below comes from situation 5 alone.
  fake_now = start + 0.1;
  speak(kA, 5);
  EXPECT_DOUBLE_EQ(voice_ready_at(kA), start + 0.35);
  EXPECT_EQ(queued(kA), 1u);

  // The first line's 0.25 has passed, but the overlapping line moved the ready time to 0.35, so
  // the queued line still waits. At 0.36 it starts, giving 0.36 + 0.25 = 0.61, and the player goes
  // with its last queued line.
  at(0.3);
  EXPECT_EQ(queued(kA), 1u);
  at(0.36);
  EXPECT_DOUBLE_EQ(voice_ready_at(kA), start + 0.61);
  EXPECT_TRUE(player.expired());
}

TEST_F(ActorSpeech, AListPlaysOneImmediateLineAndQueuesTheRest)
{
  // The sequenced situation 2 stands between two others, so its place in the list does not decide.
  // It is the one entry left in the list and the one queued, and it starts as soon as the clock
  // reaches the ready time, not a frame later.
  std::vector<voice_candidate_t> list = {{kA, 0, 3}, {kA, 0, 2}, {kA, 0, 4}};
  speak_many(*core, list, {});
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].situation, 2);
  EXPECT_DOUBLE_EQ(voice_ready_at(kA), start + 0.25);
  EXPECT_EQ(queued(kA), 1u);
  at(0.25);
  EXPECT_DOUBLE_EQ(voice_ready_at(kA), start + 0.5);
}

TEST_F(ActorSpeech, OnlyPlayingLinesOfSituations33And34AddTheirSound)
{
  // Situation 35 has no record in the table, so no line plays and no sound joins it; situation 3
  // has a line but is not one of the two that add the sound.
  const struct {
    std::int32_t situation;
    bool joined;
  } cases[] = {{33, true}, {34, true}, {3, false}, {35, false}};
  for (const auto& c : cases) {
    sounds.lines.clear();
    clear_voice_ready_times();
    speak(kB, c.situation);
    EXPECT_EQ(sounds.lines, c.joined ? std::vector<std::string>{"sc025 1.000000"} : std::vector<std::string>{})
        << c.situation;
  }
}

TEST_F(ActorSpeech, AnAnswerWaitsForTheSpeakerAndNeverCascades)
{
  // An immediate answer plays over the line; its own table entry is not used.
  speak(kA, 2, {{2, {kB, 3}}, {3, {kA, 33}}});
  EXPECT_DOUBLE_EQ(voice_ready_at(kB), start + 0.25);
  EXPECT_TRUE(sounds.lines.empty());

  // A sequenced answer waits until the speaker is ready.
  clear_voice_ready_times();
  // A is ready again at 1.25. B has no ready time of its own here, so its answer waits for A
  // alone: still queued at 1.2, started at 1.25 and ready at 1.5.
  fake_now = start + 1.0;
  speak(kA, 2, {{2, {kB, 2}}});
  EXPECT_EQ(queued(kB), 1u);
  at(1.2);
  EXPECT_EQ(queued(kB), 1u);
  at(1.25);
  EXPECT_DOUBLE_EQ(voice_ready_at(kB), start + 1.5);
  at(1.6);
  EXPECT_EQ(queued(kB), 0u);
}

TEST_F(ActorSpeech, WithTheVoiceChannelOffQueuesDrainSilently)
{
  speak(kA, 33);
  speak(kA, 2);
  ASSERT_EQ(queued(kA), 1u);
  const std::weak_ptr<speak_t> player = speak_t::instance(*core);
  // The mute takes effect through ComputeOutputLevels, after one line has started and another is
  // queued.
  settings::VoiceMute = 1;
  ComputeOutputLevels();
  sounds.lines.clear();
  at(0.3);
  EXPECT_TRUE(player.expired());
  // Had the queued line started at 0.3, the time would now be 0.55. The queue is emptied without
  // touching it.
  EXPECT_DOUBLE_EQ(voice_ready_at(kA), start + 0.25);
  speak(kB, 33);
  EXPECT_DOUBLE_EQ(voice_ready_at(kB), 0.0);
  EXPECT_TRUE(sounds.lines.empty());
}

TEST_F(ActorSpeech, AStageThatGoesForgetsTheReadyTimes)
{
  speak(kA, 2);
  {
    // A second stage built on the same core is destroyed at the closing brace. The ready times are
    // shared between stages, so the time set by the first one goes too.
    interface_t other(*core, &layer, &events);
  }
  EXPECT_EQ(voice_ready_at(kA), 0.0);
}

}  // namespace
