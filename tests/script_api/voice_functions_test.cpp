/*
 * Checks character voice volumes and the script functions that play, fade, time and repeat voices.
 * A test that needs stored volumes writes rows under the voice key, calls
 * LoadCharacterVoiceSettings, and then reads the outcome from the settings, from the playing
 * sounds or from a script's return values joined by commas. Loudest renders sound and gives its
 * peak, so it both measures and moves playback on. Fades and background voices move on through
 * Advance and UpdateBackVoicePlayers, which lets the tests state exact times.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>

#include "backends/sound_effects.h"
#include "foundation/registry.h"
#include "sound_test_fixture.h"

namespace {

DWORD StoredWord(const char16_t* name)
{
  // The read's result is dropped, so the preset must be a word that no test expects; a read that
  // stores nothing then shows up as a mismatch.
  DWORD value = 0xFFFFFFFF;
  DWORD size = 0;
  ReadRegistryValue(u"voice", name, &value, sizeof value, &size);
  return value;
}

using VoiceTest = SoundTest;

TEST_F(VoiceTest, CharacterVolumesFollowNamesSwitchesAndStoredWords)
{
  ASSERT_TRUE(WriteRegistryDword(0, u"voice", u"male"));
  ASSERT_TRUE(WriteRegistryDword(70, u"voice", u"TSUKINA"));
  // A word holds the volume with switches as flag bits beside it. LADIES keeps its 40 while
  // switched off, and La001 below still reads 0.
  ASSERT_TRUE(WriteRegistryDword(40 | kVoiceSwitchedOff, u"voice", u"LADIES"));
  LoadCharacterVoiceSettings();
  const struct {
    const char16_t* name;
    int32_t expected;
  } cases[] = {
      {u"", 0},        {u"_any", 100}, {u"*Hn001", 0}, {u"Me001", 0},
      {u"hn001", 100}, {u"TS001", 70}, {u"La001", 0},  {u"Xy001", 100},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetCharacterVoiceVolume(c.name, false), c.expected) << std::string(c.name, c.name + 5);
  // A character met first is stored with its group switch; no row, nothing.
  EXPECT_EQ(StoredWord(u"HINARO"), 100u);
  // With male at 0 the volume stays 100 and only the group flag is added, which is why Me001 reads
  // 0 above.
  EXPECT_EQ(StoredWord(u"MENS"), 100u | kVoiceGroupOff);
  EXPECT_EQ(StoredWord(u"TSUKINA"), 70u);
  EXPECT_EQ(GetCharacterVoiceVolume(u"Xy001", true), 100);
  // Names that belong to no character row share the one slot after the last row.
  EXPECT_EQ(SampleVoiceNames()[kVoiceCharacterRows], u"Xy001");

  EXPECT_EQ(Run("return _getvoicevolume('Ts002'), _is_onceplayvoice('Ts002'), _is_onceplayvoice('zz')"),
            "70,true,true");
  EXPECT_EQ(SampleVoiceNames()[2], u"Ts002");
  WriteSampleVoiceNames();
  char16_t text[32] = {};
  DWORD size = 0;
  // The size is given in bytes, and the zeroed buffer keeps the text terminated for the
  // comparison.
  ASSERT_TRUE(ReadRegistryValue(u"voice", u"S_TSUKINA", text, sizeof text, &size));
  EXPECT_EQ(std::u16string(text), u"Ts002");

  settings::VoiceMute = 1;
  // The mute reaches character volumes through the computed output levels, so these are worked out
  // again first. HINARO's stored word is 100, yet the voice now reads 0.
  ComputeOutputLevels();
  EXPECT_EQ(GetCharacterVoiceVolume(u"Hn001", false), 0);
}

// A voice the sounds play takes its character's volume from the
// scenario's table: a character switched off is not heard.
TEST_F(VoiceTest, VoicesOfTheSoundsPlayAtTheirCharactersVolumes)
{
  ASSERT_TRUE(WriteRegistryDword(70, u"voice", u"TSUKINA"));
  ASSERT_TRUE(WriteRegistryDword(40 | kVoiceSwitchedOff, u"voice", u"LADIES"));
  LoadCharacterVoiceSettings();
  namespace sound = tobiro::sound;
  const scoped_install<sound::character_voice_volume_t> table(sound::character_voice_volumes(),
                                                              ScenarioCharacterVoiceVolumes());
  // The first entry is spelled as a pair so that the braced ones take its type. A stored 70
  // becomes a gain of 0.7, the switched-off 40 becomes 0, and a name without a row plays at 1.
  for (const auto& [name, gain] : {std::pair{u"TS001", 0.7f}, {u"LA001", 0.0f}, {u"_ANY", 1.0f}}) {
    sound::buffer_t voice;
    voice.kind = sound::kVoice;
    voice.name = name;
    // The call answers whether the voice is heard and leaves the gain in the buffer, so it must
    // come before the next check. Four characters are printed because the shortest name has no
    // more.
    EXPECT_EQ(sound::buffer_t::audible_gain(voice, 1.0f), gain > 0.0f) << std::string(name, name + 4);
    EXPECT_FLOAT_EQ(voice.effective_gain, gain) << std::string(name, name + 4);
  }
}

TEST_F(VoiceTest, TheVoicePageSetsClampedVolumesThatTheNextVoiceKeeps)
{
  ASSERT_TRUE(WriteRegistryDword(0, u"voice", u"female"));
  LoadCharacterVoiceSettings();
  const struct {
    int32_t volume;
    bool on;
    int32_t word;
  } cases[] = {{150, true, 100 | kVoiceGroupOff},
               {-5, true, kVoiceGroupOff},
               {60, false, 60 | kVoiceSwitchedOff | kVoiceGroupOff}};
  for (const auto& c : cases) {
    SetCharacterVoice(1031, c.volume, c.on);
    EXPECT_EQ(CharacterVoiceSettings()[1].word, c.word) << c.volume;
    EXPECT_EQ(CharacterVoiceSettings()[1].needs_initialisation, 0);
  }
  // An id that belongs to no character must change nothing. Row 0 is compared with its earlier
  // word as well, since a failed lookup could fall back to the first row.
  const int32_t before = CharacterVoiceSettings()[0].word;
  SetCharacterVoice(4242, 10, true);
  for (int row = 0; row < kVoiceCharacterRows; ++row) EXPECT_NE(CharacterVoiceSettings()[row].word, 10);
  EXPECT_EQ(CharacterVoiceSettings()[0].word, before);
  // The next voice of the row keeps the volume set on the page.
  ASSERT_TRUE(WriteRegistryDword(1, u"voice", u"female"));
  // The group switch was turned back on without loading the settings again, and the new volume
  // must still be heard.
  SetCharacterVoice(1033, 30, true);
  EXPECT_EQ(GetCharacterVoiceVolume(u"Ts001", false), 30);
}

TEST_F(VoiceTest, PlayVoiceIsHeardAndStopsTheLastPageOnlyWhenAsked)
{
  const std::u16string first = Voice("Hn", "a", 7000, 44100);
  const std::u16string second = Voice("Ts", "b", 3000, 44100);
  EXPECT_TRUE(PlayVoice(first, true));
  EXPECT_TRUE(GetVoiceFlags().voice_played);
  EXPECT_EQ(Loudest(), 7000);
  EXPECT_TRUE(PlayVoice(second, true));
  EXPECT_EQ(PlayingVoices().size(), 2u);
  // Both voices sound together, so their peaks add up: 7000 + 3000.
  EXPECT_EQ(Loudest(), 10000);

  // The request serves one play and is cleared by it. A peak of 3000, not 13000, shows that both
  // earlier voices were stopped.
  GetVoiceFlags().stop_before_next = true;
  EXPECT_TRUE(PlayVoice(second, true));
  ASSERT_EQ(PlayingVoices().size(), 1u);
  EXPECT_FALSE(GetVoiceFlags().stop_before_next);
  EXPECT_EQ(Loudest(), 3000);

  StopCharacterVoices(u"Xy001");
  EXPECT_EQ(PlayingVoices().size(), 1u);
  // Voices are matched by the character prefix in either case, not by the whole name, so ts999
  // stops the Ts voice that Xy001 left alone.
  StopCharacterVoices(u"ts999");
  EXPECT_TRUE(PlayingVoices().empty());
  EXPECT_EQ(Loudest(), 0);
  // A stopped voice must also be released, not merely silent.
  EXPECT_TRUE(DirectSound::Sounds().empty());

  // While skipping, a voice whose file exists is not played, but counts as
  // played; a forced one plays and leaves the flag as it was.
  StoreSystemFlagValue(MsgSkipFlag, 1);
  // Copying character by character narrows the name correctly only while it is plain ASCII.
  const std::string name(first.begin(), first.end());
  EXPECT_EQ(Run("return _playvoice('" + name + "', false)"), "true");
  EXPECT_TRUE(PlayingVoices().empty());
  EXPECT_EQ(Run("return _playvoice('" + name + "', true)"), "true");
  EXPECT_EQ(PlayingVoices().size(), 1u);
  EXPECT_EQ(SystemFlagValue(MsgSkipFlag), 1);
  // True means that the file was found, not that it is heard, so a missing file gives false even
  // when forced.
  EXPECT_EQ(Run("return _playvoice('Hn_missing', true)"), "false");

  GetReplayState().replaying = 1;
  // The forced voice from above is still playing; it is stopped first so that the empty list
  // speaks for the new call.
  EXPECT_EQ(Run("_stopvoice() return _playvoice('" + name + "', false)"), "true");
  EXPECT_TRUE(PlayingVoices().empty());
}

TEST_F(VoiceTest, VoiceTimesAreLengthsOrTheFurthestPlayPosition)
{
  const std::u16string voice = Voice("Hn", "len", 5000, 22050);
  const std::string name(voice.begin(), voice.end());
  // 22050 samples at 44100 a second last 0.5 s. The star asks for the play position, which is 0
  // while nothing plays.
  EXPECT_EQ(Run("return _getvoicetime('" + name + "'), _getvoicetime('*'), _getvoicetime(nil)"), "0.5,0,0");
  EXPECT_EQ(Run("return _playvoice('" + name + "', false)"), "true");
  // Called for its side effect: rendering 4410 samples moves the voice on by 0.1 s.
  Loudest(4410);
  EXPECT_EQ(Run("return _getvoicetime('*'), _getvoicetime('')"), "0.1,0.1");
}

TEST_F(VoiceTest, FadeVoiceGivesEveryVoiceTheSameTarget)
{
  // With no voice playing, a fade must do nothing and raise no error.
  EXPECT_EQ(Run("_fadevoice(50, 2)"), "");
  ASSERT_TRUE(WriteRegistryDword(60, u"voice", u"HINARO"));
  LoadCharacterVoiceSettings();
  const std::u16string quiet = Voice("Hn", "q", 5000, 44100);
  const std::u16string full = Voice("Xy", "f", 5000, 44100);
  ASSERT_TRUE(PlayVoice(quiet, false));
  ASSERT_TRUE(PlayVoice(full, false));
  const int level = CurrentVoiceLevel();
  EXPECT_EQ(level, 10000) << "the last voice started was at full volume";
  DSSound* a = PlayingVoices()[0];
  DSSound* b = PlayingVoices()[1];
  EXPECT_EQ(a->volume(), tobiro::sound::scale_volume(-10000 + 10000, 0.6f));
  const LONG before = a->volume();
  Run("_fadevoice(50, 2)");
  // The target comes from the level of the last voice started: 50 * 10000 / 100 - 10000 = -5000.
  // The quiet voice's own 60 percent plays no part, so both voices end there.
  const LONG target = 50 * level / 100 - 10000;
  Advance(20);
  // Two seconds hold 100 steps of 20 ms, so one step covers a hundredth of the way.
  EXPECT_EQ(a->volume(), before + (target - before) / 100) << "one step every 20 ms";
  Advance(2000);
  EXPECT_EQ(a->volume(), target);
  EXPECT_EQ(b->volume(), target);
  EXPECT_EQ(b->volume_percent(), 50);
}

TEST_F(VoiceTest, ChannelLimitSilencesEveryChannelAndRestoresTheirVolumes)
{
  const std::string tone = Effect("tone", 9000);
  Run("_playsound('" + tone + "', 'amb', 50, 1)");
  ASSERT_TRUE(PlayVoice(Voice("Hn", "lim", 4000, 44100), false));
  SetChannelVolumeLimit(-10000);
  EXPECT_EQ(Loudest(), 0);
  SetChannelVolumeLimit(0);
  // A peak above the voice's own 4000 means that the looping tone is back too.
  EXPECT_GT(Loudest(), 4000);
  // The tone still has the volume that 50 percent gave it, so the limit did not overwrite it.
  EXPECT_EQ(LoopingSounds()[0].sound->volume(), -5000);

  // Without an output the limit waits for the next one.
  StopSceneSounds();
  StopAllVoices();
  DirectSound::Release();
  SetChannelVolumeLimit(-10000);
  ASSERT_EQ(DirectSound::Initialize(nullptr), S_OK);
  EXPECT_EQ(DirectSound::Get()->master_volume, -10000);
}

TEST_F(VoiceTest, BackVoicesRepeatAndFallSilentWhileTheCharacterSpeaks)
{
  const std::u16string ambient = Voice("Hn", "amb", 6000, 4410);
  const std::string name(ambient.begin(), ambient.end());
  // The padding spaces add no arguments, so the call carries one pair instead of ten and must
  // fail.
  EXPECT_EQ(Run("_backvoice(0, true, false, '" + name + "', 100" + std::string(9 * 4, ' ') + ")").substr(0, 6),
            "error:")
      << "all ten pairs are needed";
  std::string empty_pairs;
  for (int i = 0; i < 9; ++i) empty_pairs += ", '', 0";
  Run("_backvoice(0, false, false, '" + name + "', 100" + empty_pairs + ")");
  // Number 0 names no player, so even a real voice starts nothing there.
  EXPECT_TRUE(BackVoicePlayers().empty());
  Run("_backvoice(3, false, false, '', 0" + empty_pairs + ")");
  // Players are kept by their number. One whose pairs are all empty is created but does not run.
  ASSERT_EQ(BackVoicePlayers().size(), 1u);
  EXPECT_EQ(BackVoicePlayers()[3].running, 0);

  Run("_backvoice(3, false, false, '" + name + "', 80" + empty_pairs + ")");
  // This reference is still used after player 4 is added below, so the container must not move its
  // elements.
  BackVoicePlayer& player = BackVoicePlayers()[3];
  EXPECT_EQ(player.running, 1);
  UpdateBackVoicePlayers(0.016);
  ASSERT_NE(player.current, nullptr);
  EXPECT_EQ(player.current->volume_percent(), 80);
  EXPECT_GT(Loudest(), 0);
  // The single item plays again once it has finished, at the next check.
  Loudest(4410);
  DSSound* first = player.current;
  UpdateBackVoicePlayers(0.25);
  EXPECT_EQ(player.current, first) << "not checked before half a second";
  // The second quarter completes the half second, so the finished voice is started again.
  UpdateBackVoicePlayers(0.25);
  ASSERT_NE(player.current, nullptr);
  EXPECT_GT(Loudest(), 0);

  // The same character speaks: the background voice fades out over 0.5 s.
  ASSERT_TRUE(PlayVoice(Voice("Hn", "fg", 1000, 44100), false));
  // A failed play must not make the player forget that this character is speaking.
  Run("_playvoice('Hn_none', false)");
  // Half a second brings the next check, which moves the voice from current to fading; the two
  // quarters after it are the fade itself.
  UpdateBackVoicePlayers(0.5);
  EXPECT_EQ(player.current, nullptr);
  ASSERT_EQ(player.fading.size(), 1u);
  UpdateBackVoicePlayers(0.25);
  ASSERT_EQ(player.fading.size(), 1u);
  EXPECT_LT(player.fading.front().channel->volume(), -500);
  UpdateBackVoicePlayers(0.25);
  EXPECT_TRUE(player.fading.empty());
  EXPECT_EQ(Loudest(), 1000) << "only the foreground voice is left";

  Run("_stopvoice()");
  // The bits are compared rather than the value, so the match is exact down to the sign.
  EXPECT_EQ(std::bit_cast<uint64_t>(player.wait), 0x8010000000000000u);
  // There is no player 9, so player 3 keeps running. The 0 in the next call stops every player.
  Run("_stopbackvoice(9)");
  EXPECT_EQ(player.running, 1);
  Run("_backvoice(4, false, false, '" + name + "', 80" + empty_pairs + ") _stopbackvoice(0)");
  EXPECT_EQ(player.running, 0);
  EXPECT_EQ(BackVoicePlayers()[4].running, 0);
  EXPECT_TRUE(player.playlist.empty());
}

TEST_F(VoiceTest, BindingsCheckTheirArguments)
{
  struct Case {
    const char* code;
    const char* expected;
  };
  const Case cases[] = {
      {"_playvoice('a')", "error in function '_playvoice'.\n     argument #2 is '[no object]'; 'boolean' expected.\n"},
      {"_playvoice('a', 1)", "error in function '_playvoice'.\n     argument #2 is 'number'; 'boolean' expected.\n"},
      {"_stopvoice(1)", "error in function '_stopvoice'.\n     argument #1 is 'number'; '[no object]' expected.\n"},
      {"_fadevoice(1)", "error in function '_fadevoice'.\n     argument #2 is '[no object]'; 'number' expected.\n"},
      {"_stopbackvoice('x')",
       "error in function '_stopbackvoice'.\n     argument #1 is 'string'; 'number' expected.\n"},
      {"_backvoice(1, true)",
       "error in function '_backvoice'.\n     argument #3 is '[no object]'; 'boolean' expected.\n"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The interpreter is called directly to get the whole error text. A missing argument is
    // reported as '[no object]', and a surplus one is told that '[no object]' was expected.
    lua_->Run(c.code, &error);
    EXPECT_EQ(error, c.expected) << c.code;
  }
  // Arguments are checked before any work, so the refused _backvoice call left no player behind.
  EXPECT_TRUE(BackVoicePlayers().empty());
}

}  // namespace
