#include "shell/settings.h"

#include "foundation/registry.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    root_ = std::filesystem::temp_directory_path() / ("settings-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    setenv("GAME_USER_ROOT", root_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  static void store(const char16_t* name, DWORD value) { ASSERT_TRUE(WriteRegistryDword(value, u"main", name)); }

  std::filesystem::path root_;
};

}  // namespace

TEST_F(SettingsTest, EmptyStoreGivesTheDefaults)
{
  settings::read_start_up_settings();
  EXPECT_EQ(settings::TextSpeed, 8);
  EXPECT_EQ(settings::SoundVolume, 95);
  EXPECT_EQ(settings::WndColor, 0x99FFFFFFu);
  EXPECT_EQ(settings::WndColorHSV[2], 255);
  EXPECT_EQ(settings::WndColorHSV[3], 0x99);
  EXPECT_EQ(settings::BtlSortMode, 2);
}

TEST_F(SettingsTest, VolumeClamps)
{
  store(u"SoundVolume", 150);
  store(u"MusicVolume", 101);
  store(u"VoiceVolume", 200);
  store(u"BackVolume", 100);
  store(u"MasterVolume", 150);
  settings::read_start_up_settings();
  EXPECT_EQ(settings::SoundVolume, 95);
  EXPECT_EQ(settings::MusicVolume, 35);
  EXPECT_EQ(settings::VoiceVolume, 100);
  EXPECT_EQ(settings::BackVolume, 100);
  EXPECT_EQ(settings::MasterVolume, 150) << "the master volume is taken as stored";
}

TEST_F(SettingsTest, ColourForms)
{
  const int32_t short_hsv[3] = {10, 20, 30};
  ASSERT_TRUE(WriteRegistryValue(u"main", u"WndColorHSV", REG_BINARY, short_hsv, sizeof short_hsv));
  store(u"WndColor", 0x80FF8000);
  settings::read_start_up_settings();
  EXPECT_EQ(settings::WndColor, 0x80FF8000u) << "a 12-byte HSV form is ignored";
  EXPECT_EQ(settings::WndColorHSV[0], 30);
  EXPECT_EQ(settings::WndColorHSV[1], 255);
  EXPECT_EQ(settings::WndColorHSV[2], 255);
  EXPECT_EQ(settings::WndColorHSV[3], 0x80);

  const int32_t hsv[4] = {200, 100, 50, 7};
  ASSERT_TRUE(WriteRegistryValue(u"main", u"WndColorHSV", REG_BINARY, hsv, sizeof hsv));
  settings::read_start_up_settings();
  EXPECT_EQ(settings::WndColorHSV[0], 200);
  EXPECT_EQ(settings::WndColorHSV[3], 7);
}

TEST_F(SettingsTest, DefaultsAreStoredOnlyOverAStoredValue)
{
  settings::store_unless_default(u"TextSpeed", 8, 8);
  EXPECT_FALSE(RegistryValueExists(u"main", u"TextSpeed"));
  settings::store_unless_default(u"TextSpeed", 5, 8);
  settings::store_unless_default(u"TextSpeed", 8, 8);
  DWORD value = 0, size = 0;
  ASSERT_TRUE(ReadRegistryValue(u"main", u"TextSpeed", &value, sizeof value, &size));
  EXPECT_EQ(value, 8u);
}

TEST_F(SettingsTest, CursorImageIsClampedToTheTable)
{
  settings::CursorImage = 9;
  settings::clamp_cursor_image(5);
  EXPECT_EQ(settings::CursorImage, 4);
  EXPECT_EQ(settings::cursor_image_default, 4);
}
