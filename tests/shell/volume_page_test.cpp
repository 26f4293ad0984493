/*
 * Operates the volume page as a player would, by typing, sliding, ticking and pressing, and checks
 * that the controls, the settings, the output levels and the live sound agree. Changes reach the
 * settings and the sound at once, while closing the page is what puts changed values in the
 * registry. The reset asks first, then deletes the stored values and brings back the defaults.
 * Sound kinds are told apart by number: 1 for effects, 2 for voices.
 */
#include "shell/volume_page.h"

#include "config_page_fixture.h"
#include "shell/volume_levels.h"

namespace {

constexpr int kMasterMute = 1231, kMasterSlider = 1232, kMasterEdit = 1233;
constexpr int kSoundSlider = 1240, kVoicePower = 1247, kReset = 1248;

class VolumePageTest : public ConfigPageTest {
 protected:
  // The output levels are computed from the current settings before the page opens, so no levels
  // from an earlier test remain.
  VolumePageTest()
  {
    ComputeOutputLevels();
    page_.open();
  }
  ~VolumePageTest() override { ComputeOutputLevels(); }
  volume_page page_;
};

TEST_F(VolumePageTest, ANumberBoxAlwaysEndsShowingTheVolume)
{
  // The text typed into the box and the volume that must result.
  struct typed {
    std::u16string text;
    int32_t volume;
  };
  // From the master volume 100, one after the other.
  const typed cases[] = {{u"250", 100}, {u"42", 42}, {u"", 42}, {u"x7", 42}, {u"7", 7}, {u"99999999999", 100}};
  // The order carries meaning: "" and "x7" are not numbers and keep the 42 typed before them, so
  // they can't be tried first. 250 is cut to 100, and so is 99999999999, which doesn't fit in 32
  // bits.
  for (const typed& t : cases) {
    page_.user_type(kMasterEdit, t.text);
    // Copying char by char narrows the UTF-16 text, which works because the cases are plain ASCII.
    EXPECT_EQ(settings::MasterVolume, t.volume) << "typed \"" << std::string(t.text.begin(), t.text.end()) << "\"";
    EXPECT_EQ(page_.control(kMasterEdit).text, decimal_text(t.volume));
    EXPECT_EQ(page_.control(kMasterSlider).value, t.volume);
  }
}

TEST_F(VolumePageTest, MasterMuteDisablesEveryRowAndSilencesEveryChannel)
{
  page_.user_check(kMasterMute, true);
  // The mute box itself, 1231, is not in this list. It has to stay usable, since unticking it
  // below is the way back.
  for (int id : {1232, 1233, 1234, 1236, 1237, 1240, 1241, 1244, 1245, 1252, 1254})
    EXPECT_FALSE(page_.control(id).enabled) << id;
  EXPECT_EQ(settings::MasterMute, 1);
  const OutputLevels& levels = GetOutputLevels();
  EXPECT_EQ(levels.music, 0);
  EXPECT_EQ(levels.sound_effect, 0);
  EXPECT_EQ(levels.voice, 0);
  EXPECT_EQ(levels.background_voice, 0);
  EXPECT_EQ(sound_.kind_levels[1], 0) << "live sound effects follow at once";
  EXPECT_EQ(sound_.kind_levels[2], 0);

  page_.user_check(kMasterMute, false);
  EXPECT_TRUE(page_.control(1240).enabled);
  EXPECT_GT(GetOutputLevels().sound_effect, 0);
}

TEST_F(VolumePageTest, DraggingTheEffectSliderLoopsTheSampleAtTheLevelBeingSet)
{
  page_.user_slide(kSoundSlider, 50, scroll_code::track);
  ASSERT_EQ(sound_.samples.size(), 1u);
  EXPECT_EQ(sound_.samples[0].kind, 1);
  EXPECT_EQ(sound_.samples[0].name, u"se076");
  EXPECT_EQ(settings::SoundVolume, 50);
  // The master volume is 100, so the slider's 50 % alone gives the gain of 0.5.
  EXPECT_EQ(sound_.kind_levels[1], GainToVolumeLevel(0.5));

  page_.user_slide(kSoundSlider, 20, scroll_code::track);
  EXPECT_EQ(sound_.samples.size(), 1u) << "further drag steps keep the same loop";
  EXPECT_EQ(sound_.kind_levels[1], GainToVolumeLevel(0.2));

  // Letting go of the slider ends the loop; the value stays at 20.
  page_.user_slide(kSoundSlider, 20, scroll_code::released);
  EXPECT_EQ(sound_.playing_count(), 0);
}

TEST_F(VolumePageTest, WithoutASoundDeviceTheSlidersStillSetTheLevels)
{
  // No device means no preview, but the setting and the computed level must follow the slider all
  // the same.
  sound_.device = false;
  page_.user_slide(1244, 10, scroll_code::track);
  EXPECT_TRUE(sound_.samples.empty());
  EXPECT_EQ(settings::VoiceVolume, 10);
  EXPECT_EQ(GetOutputLevels().voice, GainToVolumeLevel(0.1));
}

TEST_F(VolumePageTest, TheVoicePowerBoxPlaysTheVoiceSampleOnce)
{
  page_.user_check(kVoicePower, true);
  EXPECT_EQ(settings::VoicePower, 1);
  ASSERT_EQ(sound_.voices_once.size(), 1u);
  EXPECT_EQ(sound_.voices_once[0], u"Hn00039");
}

TEST_F(VolumePageTest, WithoutBackgroundVoicesTheirRowHidesAndTheOthersSpreadOut)
{
  for (int id : {1382, 1250, 1252, 1254, 1256}) EXPECT_FALSE(page_.control(id).visible) << id;
  // The remaining controls move down in steps of 16 to fill the gap: 16, 32 and 48 for successive
  // pairs, 8 for control 1386, and none for the master slider. Two ids with the same shift move
  // together.
  const std::pair<int, int> shifts[] = {{1386, 8},  {1236, 16}, {1385, 16}, {1240, 32},
                                        {1384, 32}, {1244, 48}, {1383, 48}, {1232, 0}};
  for (const auto& [id, shift] : shifts) EXPECT_EQ(page_.control(id).shift, shift) << id;
}

TEST_F(VolumePageTest, ClosingStoresOnlyWhatChanged)
{
  // 60 differs from the default music volume of 35, so closing has one change to store.
  page_.user_type(1237, u"60");
  page_.close();
  EXPECT_EQ(stored_value(u"MusicVolume"), 60u);
  for (const char16_t* name :
       {u"MasterVolume", u"SoundVolume", u"VoiceVolume", u"BackVolume", u"MasterMute", u"VoicePower"})
    EXPECT_FALSE(stored(name)) << "untouched values stay unstored";
}

TEST_F(VolumePageTest, TheResetDeletesTheElevenValuesOnlyOnYes)
{
  const char16_t* const names[] = {u"MasterVolume", u"SoundVolume", u"MusicVolume", u"VoiceVolume",
                                   u"BackVolume",   u"MasterMute",  u"SoundMute",   u"MusicMute",
                                   u"VoiceMute",    u"BackMute",    u"VoicePower"};
  // All eleven values are written first, so that a deletion can be told from a value that never
  // existed.
  for (const char16_t* name : names) ASSERT_TRUE(WriteRegistryDword(1, u"main", name));
  page_.user_type(kMasterEdit, u"30");

  // After No, both the typed 30 and the stored values must survive.
  desktop_.answer = IDNO;
  page_.user_press(kReset);
  EXPECT_EQ(desktop_.questions, 1);
  EXPECT_EQ(settings::MasterVolume, 30);
  for (const char16_t* name : names) EXPECT_TRUE(stored(name));

  desktop_.answer = IDYES;
  page_.user_press(kReset);
  EXPECT_EQ(settings::MasterVolume, 100);
  EXPECT_EQ(page_.control(kMasterEdit).text, u"100");
  // Defaults differ by channel: music goes back to 35, not 100.
  EXPECT_EQ(settings::MusicVolume, 35);
  for (const char16_t* name : names) EXPECT_FALSE(stored(name));
}

}  // namespace
