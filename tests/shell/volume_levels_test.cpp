/*
 * Checks the conversion between gain and volume level, the multipliers that lower music and
 * effects, and the output levels derived from the settings. The settings are globals, and the
 * output levels follow them only after ComputeOutputLevels, so tests that change settings call it
 * before reading those levels. Multipliers and the percentage functions take effect without that
 * call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shell/settings.h"
#include "shell/volume_levels.h"
#include "support/scoped_settings.h"

namespace {

class VolumeLevels : public ::testing::Test {
 protected:
  // Gives a test a known start: full volumes, no mutes, and output levels computed to match.
  static void FullVolume()
  {
    using namespace settings;
    MasterVolume = SoundVolume = MusicVolume = VoiceVolume = BackVolume = 100;
    MasterMute = SoundMute = MusicMute = VoiceMute = BackMute = 0;
    ComputeOutputLevels();
  }

  const scoped_settings kept_;
};

TEST_F(VolumeLevels, GainToVolumeLevel)
{
  // The expected levels fit 10000 + 3320 * log10(gain), limited to 0..10000. A gain of 0.5 gives
  // 10000 - 999.4, rounded to 9001; 0.001 gives 40, and 0.00097 already falls below zero. NaN
  // counts as silence.
  const struct {
    double gain;
    int level;
  } cases[] = {{0.0, 0},    {-1.0, 0},    {1.0, 10000},      {1.5, 10000},   {0.5, 9001},
               {0.001, 40}, {0.00097, 0}, {std::nan(""), 0}, {0.9999, 10000}};
  for (const auto& c : cases) EXPECT_EQ(GainToVolumeLevel(c.gain), c.level) << c.gain;
}

TEST_F(VolumeLevels, LevelToGainIsTheInverse)
{
  EXPECT_EQ(VolumeLevelToGain(0), 0.0);
  EXPECT_EQ(VolumeLevelToGain(-5), 0.0);
  EXPECT_EQ(VolumeLevelToGain(10000), 1.0);
  EXPECT_NEAR(VolumeLevelToGain(9001), 0.5, 0.001);
  // Levels are whole numbers, so a round trip may be off by one.
  for (int level : {1000, 5000, 9001, 9999}) EXPECT_NEAR(GainToVolumeLevel(VolumeLevelToGain(level)), level, 1);
}

TEST_F(VolumeLevels, MultipliersLowerMusicAndEffectsUntilErased)
{
  FullVolume();
  ASSERT_EQ(GetMusicVolumeLevel(), 10000);

  const std::uint32_t neutral = AddVolumeMultiplier(1.0, true, true);
  EXPECT_FALSE(GetMultiplierState().music_active);

  const std::uint32_t half_music = AddVolumeMultiplier(0.5, true, false);
  EXPECT_NE(half_music, 0u);
  EXPECT_NE(half_music, neutral);
  EXPECT_TRUE(GetMultiplierState().music_active);
  EXPECT_FALSE(GetMultiplierState().sound_effect_active);
  // Music scales linearly, so half is 5000, whereas effects go through the gain curve, where half
  // is 9001.
  EXPECT_EQ(GetMusicVolumeLevel(), 5000);
  EXPECT_EQ(ApplySeVolume(9001), 9001);

  // A negative factor acts as zero and silences the effects.
  const std::uint32_t quiet_effects = AddVolumeMultiplier(-3.0, false, true);
  EXPECT_TRUE(GetMultiplierState().sound_effect_active);
  EXPECT_EQ(ApplySeVolume(10000), 0);
  SetVolumeMultiplier(quiet_effects, 0.5);
  EXPECT_EQ(ApplySeVolume(10000), 9001);

  EraseVolumeMultiplier(half_music);
  EraseVolumeMultiplier(quiet_effects);
  EraseVolumeMultiplier(neutral);
  EXPECT_EQ(GetMusicVolumeLevel(), 10000);
  EXPECT_EQ(ApplySeVolume(9001), 9001);
  // NaN is refused, and the returned 0 marks the failure.
  EXPECT_EQ(AddVolumeMultiplier(std::numeric_limits<double>::quiet_NaN(), true, true), 0u);
}

TEST_F(VolumeLevels, OutputLevelsFollowTheSettings)
{
  FullVolume();
  settings::MasterVolume = 50;
  settings::VoiceVolume = 50;
  settings::BackMute = 1;
  ComputeOutputLevels();
  const OutputLevels& l = GetOutputLevels();
  EXPECT_EQ(l.music, 5000);
  EXPECT_EQ(l.sound_effect, 9001);
  // Master and channel multiply: 50 % of 50 % is a gain of 0.25.
  EXPECT_EQ(l.voice, GainToVolumeLevel(0.25));
  EXPECT_EQ(l.current_voice, l.voice);
  EXPECT_EQ(l.background_voice, 0);
  settings::MasterMute = 1;
  ComputeOutputLevels();
  EXPECT_EQ(GetOutputLevels().music, 0);
  EXPECT_EQ(GetOutputLevels().sound_effect, 0);
}

TEST_F(VolumeLevels, LevelsForAPercentageOfTheSettings)
{
  FullVolume();
  settings::VoiceVolume = 50;
  EXPECT_EQ(SoundEffectLevelForPercent(50.0), GainToVolumeLevel(0.5));
  // Voice is now 0.5 * 0.5 = 0.25, although the output levels were not recomputed: the function
  // reads the settings themselves.
  EXPECT_EQ(VoiceLevelForPercent(50.0), GainToVolumeLevel(0.25));
  EXPECT_EQ(SoundEffectLevelForPercent(300.0), kVolumeLevelMax) << "at most full";
  settings::SoundMute = 1;
  EXPECT_EQ(SoundEffectLevelForPercent(50.0), 0);
  EXPECT_GT(VoiceLevelForPercent(50.0), 0) << "each channel has its own switch";
}

}  // namespace
