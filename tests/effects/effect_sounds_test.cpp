// Effect sounds as they reach the sound back end (rendered without an audio
// device): the repeat guard, the volume rule and delayed sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/direct_sound.h"
#include "backends/sound_fixtures.h"
#include "effect_probe.h"
#include "effects/effect_sounds.h"
#include "effects/sound_repeat_guard.h"
#include "foundation/resource_paths.h"
#include "shell/volume_levels.h"
#include "support/program_files.h"
#include "support/scoped_settings.h"

using tobiro::effects::clear_all_effects;
using tobiro::effects::effect_layer_counts;
using tobiro::effects::effect_volume;
using tobiro::effects::live_effect_count;
using tobiro::effects::play_se;
using tobiro::effects::sound_repeat_guard;
using tobiro::effects::update_all_effects;

namespace {

constexpr char16_t kTone[] = u"fx_effect_tone";

// SetUp puts a real WAV file behind kTone and starts the back end without a device, so play_se
// runs its whole path and played() can read back what it started.
class EffectSoundTest : public EffectTableTest {
 protected:
  void SetUp() override
  {
    EffectTableTest::SetUp();
    init_path_tables(u"test\\effects");
    using namespace sound_fixtures;
    const std::vector<std::uint8_t> wav = MakeWav(2, 44100, 16, AsBytes(SquareWave(441, 2, 8000)));
    write_program_file("sound/fx_effect_tone.wav", std::string(wav.begin(), wav.end()));
    settings::MasterVolume = settings::SoundVolume = 100;
    settings::MasterMute = settings::SoundMute = 0;
    ComputeOutputLevels();
    SetSoundRenderWithoutDevice(true);
    ASSERT_EQ(DirectSound::Initialize(nullptr), S_OK);
  }
  void TearDown() override
  {
    DirectSound::Release();
    SetSoundRenderWithoutDevice(false);
    ComputeOutputLevels();
    EffectTableTest::TearDown();
  }

  // The volume of every sound started so far, in hundredths of a decibel.
  static std::vector<LONG> played()
  {
    std::vector<LONG> volumes;
    for (const DSSound* sound : DirectSound::Sounds()) volumes.push_back(sound->volume());
    return volumes;
  }

  scoped_settings settings_;
};

// 0.025 is exactly half of 0.05 in binary too, so the second step brings the guard to exactly 0,
// and a guard at 0 must already let the name through.
TEST_F(EffectSoundTest, ANameSoundsOnceUntilNonZeroStepsHaveAgedItsGuard)
{
  play_se(kTone, 100, 0.0);
  play_se(kTone, 100, 0.0);
  EXPECT_EQ(played().size(), 1u);
  for (int i = 0; i < 3; ++i) update_all_effects(0.0);
  play_se(kTone, 100, 0.0);
  EXPECT_EQ(played().size(), 1u) << "steps of 0 leave the guard as it was";
  update_all_effects(0.025);
  play_se(kTone, 100, 0.0);
  EXPECT_EQ(played().size(), 1u) << "0.025 s of the guard's 0.05 s left";
  update_all_effects(0.025);
  play_se(kTone, 100, 0.0);
  EXPECT_EQ(played().size(), 2u);
}

// The product is held within 0 to 100 and each percent is worth 100 units: 100 * 50 / 100 = 50
// gives -5000, 250 is held at 100 and gives 0, and -20 is held at 0 and gives -10000.
TEST_F(EffectSoundTest, TheLevelIsTheEffectVolumeTimesTheSoundsPercentOfTheSettingClamped)
{
  struct level_case {
    int effect_volume;
    int percent;
    LONG buffer_volume;
  };
  const level_case cases[] = {
      {100, 100, 0},      {100, 250, 0}, {100, 50, -5000}, {50, 1, -10000},  // 50 * 1 / 100 truncates to 0
      {100, -20, -10000},
  };
  for (const level_case& c : cases) {
    // The clear empties the repeat guard, which would hold back the second case, and puts
    // effect_volume back to 100, so the case's own value has to be set after it.
    clear_all_effects();
    effect_volume = c.effect_volume;
    play_se(kTone, c.percent, 0.0);
    ASSERT_FALSE(played().empty()) << c.effect_volume << " " << c.percent;
    EXPECT_EQ(played().back(), c.buffer_volume) << c.effect_volume << " " << c.percent;
  }
}

// Either zero keeps the sound from being started at all, while a percent that works out to 0 still
// starts one at -10000.
TEST_F(EffectSoundTest, ASoundMutedByAVolumeOfZeroStillHoldsItsNameBack)
{
  struct muted_case {
    int sound_setting;
    int effect_volume;
  };
  for (const muted_case c : {muted_case{0, 100}, muted_case{100, 0}}) {
    clear_all_effects();
    settings::SoundVolume = c.sound_setting;
    ComputeOutputLevels();
    effect_volume = c.effect_volume;
    play_se(kTone, 100, 0.0);
    EXPECT_TRUE(played().empty()) << c.sound_setting << " " << c.effect_volume;
    EXPECT_TRUE(sound_repeat_guard().contains(kTone)) << c.sound_setting << " " << c.effect_volume;
  }
}

// Four steps of 0.125 make exactly 0.5, so the sound is due in the fourth. In the second round an
// immediate play sets the guard just before that step, and the delayed sound is held back although
// 0.125 exceeds the guard's 0.05: the effect has to run before the same update ages the guard.
TEST_F(EffectSoundTest, ADelayedSoundPlaysOnTheFirstUpdateAfterItsDelayWhenTheGuardAllows)
{
  for (const bool same_name_just_before : {false, true}) {
    clear_all_effects();
    // Starting the back end again empties its list of sounds, so played() counts for this round
    // alone.
    DirectSound::Release();
    ASSERT_EQ(DirectSound::Initialize(nullptr), S_OK);
    play_se(kTone, 100, 0.5);
    EXPECT_EQ(effect_layer_counts[16], 1);
    for (int i = 0; i < 3; ++i) update_all_effects(0.125);
    EXPECT_TRUE(played().empty());
    if (same_name_just_before) play_se(kTone, 100, 0.0);
    update_all_effects(0.125);
    EXPECT_EQ(played(), std::vector<LONG>{0}) << same_name_just_before;
    EXPECT_EQ(live_effect_count(), 0) << "it ends after its one update";
  }
}

// A waiting sound keeps the effect volume it was made under, so raising it to 100 afterwards
// changes nothing: 0 * 100 / 100 = 0 gives -10000.
TEST_F(EffectSoundTest, ADelayedSoundPlaysAtTheLowestLevelWhenItsEffectVolumeWasZero)
{
  effect_volume = 0;
  play_se(kTone, 100, 0.25);
  effect_volume = 100;
  update_all_effects(0.25);
  EXPECT_EQ(played(), std::vector<LONG>{-10000});
}

}  // namespace
