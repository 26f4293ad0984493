/*
 * Drives the voice page and the volume dialog of a single character through their controls, then
 * checks the registry, the settings array and the samples played. A stored voice value is a
 * percentage with flag bits ORed in, so switching a voice off keeps its volume. The page opens the
 * dialog through run_modal, which the tests replace with a scripted player. Previews depend on the
 * scenario service, replaced here by one that has heard at most one voice.
 */
#include "shell/voice_page.h"

#include "config_page_fixture.h"
#include "shell/voice_character_table.h"
#include "shell/volume_levels.h"

namespace {

constexpr int kMaleBox = 1307, kMens = 1191, kHinaro = 1031, kMensButton = 1100, kHinaroButton = 1101;

// Knows a voice for one index only and gives an empty string for the rest. The starting -1 matches
// no row, so at first nothing has been heard.
struct voice_scenario : null_scenario_service {
  std::u16string sample_voice(int index) override { return index == heard_index ? heard : std::u16string(); }
  int heard_index = -1;
  std::u16string heard;
};

// Member order matters: scenario_ must exist before scenario_in_ takes a reference to it, and both
// are in place before page_ is built.
class VoicePageTest : public ConfigPageTest {
 protected:
  VoicePageTest() { std::fill(settings::character_voice, settings::character_voice + 4, 100); }
  static DWORD word(const char16_t* name) { return stored_value(name, u"voice"); }
  voice_scenario scenario_;
  scoped_install<scenario_service> scenario_in_{shell_scenario(), scenario_};
  voice_page page_;
};

TEST_F(VoicePageTest, TheMaleSwitchDisablesMaleRowsAndStoresOnlyExistingValues)
{
  // Only MENS gets a value beforehand, so the switch has one value to update, and the missing
  // HINARO and female values can show that none are created.
  ASSERT_TRUE(WriteRegistryDword(100, u"voice", u"MENS"));
  page_.open();
  page_.user_check(kMaleBox, false);
  EXPECT_EQ(word(u"male"), 0u);
  EXPECT_FALSE(page_.control(kMens).enabled);
  EXPECT_FALSE(page_.control(kMensButton).enabled);
  EXPECT_EQ(word(u"MENS"), DWORD(100 | kVoiceGroupOff));
  EXPECT_EQ(settings::character_voice[0], 100 | kVoiceGroupOff);
  EXPECT_TRUE(page_.control(kHinaro).enabled) << "the female rows are untouched";
  EXPECT_EQ(settings::character_voice[1], 100);
  EXPECT_FALSE(stored(u"HINARO", u"voice"));
  EXPECT_FALSE(stored(u"female", u"voice"));
}

TEST_F(VoicePageTest, ACharacterSwitchIsStoredAtOnce)
{
  page_.open();
  page_.user_check(kHinaro, false);
  // Unlike the group switch, this one creates a value that did not exist. The button text leaves
  // out the flag bit and still shows the plain percentage.
  EXPECT_EQ(word(u"HINARO"), DWORD(100 | kVoiceSwitchedOff));
  EXPECT_FALSE(page_.control(kHinaroButton).enabled);
  EXPECT_EQ(page_.control(kHinaroButton).text, u"100 %");
}

TEST_F(VoicePageTest, TheVolumeDialogSetsTheCharacterVolumeOnOk)
{
  page_.open();
  // Plays the player inside the modal dialog: type a volume, press a button, and report how the
  // dialog ended.
  page_.run_modal = [](config_page& dialog) {
    dialog.user_type(1245, u"40");
    dialog.user_press(IDOK);
    return dialog.ended_ok;
  };
  page_.user_press(kHinaroButton);
  EXPECT_EQ(word(u"HINARO"), 40u);
  EXPECT_EQ(page_.control(kHinaroButton).text, u"40 %");

  page_.run_modal = [](config_page& dialog) {
    dialog.user_type(1245, u"10");
    dialog.user_press(IDCANCEL);
    return dialog.ended_ok;
  };
  page_.user_press(kHinaroButton);
  EXPECT_EQ(word(u"HINARO"), 40u) << "Cancel changes nothing";
}

TEST_F(VoicePageTest, AGroupRowPreviewsOnlyAVoiceItHeard)
{
  character_volume_page mens(0, 100, u"その他（男性）");
  mens.open();
  mens.user_slide(1244, 50, scroll_code::track);
  EXPECT_TRUE(sound_.samples.empty()) << "a \"*\" row has no sample of its own";

  // From here on row 0 has a heard voice, so the same drag finds something to play.
  scenario_.heard_index = 0;
  scenario_.heard = u"Me00012";
  mens.user_slide(1244, 60, scroll_code::track);
  ASSERT_EQ(sound_.samples.size(), 1u);
  EXPECT_EQ(sound_.samples[0].name, u"Me00012");
  mens.user_slide(1244, 60, scroll_code::released);
  EXPECT_EQ(sound_.playing_count(), 0);

  character_volume_page hinaro(1, 100, u"Hinaro");
  hinaro.open();
  hinaro.user_slide(1244, 50, scroll_code::track);
  EXPECT_EQ(sound_.samples.back().name, u"Hn00039");
}

TEST_F(VoicePageTest, ThePreviewIsAsLoudAsTheCharactersPercentage)
{
  const int full = GetOutputLevels().voice;
  // The checks below subtract from this level, so it has to lie well above zero.
  ASSERT_GT(full, 2000);
  character_volume_page hinaro(1, 100, u"Hinaro");
  hinaro.open();
  hinaro.user_slide(1244, 100, scroll_code::track);
  EXPECT_EQ(sound_.kind_levels[2], full);
  hinaro.user_slide(1244, 50, scroll_code::track);
  EXPECT_EQ(sound_.kind_levels[2], full - 999) << "half the gain is about 10 dB less";
  hinaro.user_type(1245, u"10");
  EXPECT_EQ(sound_.kind_levels[2], full - 3320);
  hinaro.user_slide(1244, 0, scroll_code::track);
  EXPECT_EQ(sound_.kind_levels[2], 0);
}

TEST_F(VoicePageTest, TheResetStoresOnlyValuesThatExisted)
{
  ASSERT_TRUE(WriteRegistryDword(30 | kVoiceSwitchedOff, u"voice", u"TSUKINA"));
  ASSERT_TRUE(WriteRegistryDword(0, u"voice", u"male"));
  // The array is set to match the registry value, flag included, as both are expected to hold the
  // same state when the page opens.
  settings::character_voice[2] = 30 | kVoiceSwitchedOff;
  page_.open();
  desktop_.answer = IDYES;
  page_.user_press(1310);
  EXPECT_EQ(word(u"TSUKINA"), 100u);
  EXPECT_FALSE(stored(u"HINARO", u"voice"));
  EXPECT_FALSE(stored(u"male", u"voice"));
  EXPECT_EQ(page_.control(kMaleBox).value, 1);
}

}  // namespace
