#include "shell/settings.h"

#include "foundation/registry.h"
#include "foundation/utf_text.h"
#include "support/scoped_settings.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

  // A value of the row's range that is not its default.
  static int32_t other_value(const settings::setting_row& row)
  {
    return row.default_value > 0 ? row.default_value - 1 : row.default_value + 1;
  }

  static bool stored(const settings::setting_row& row, DWORD& value)
  {
    DWORD size = 0;
    return ReadRegistryValue(settings::sub_key_name(row.key), row.name, &value, sizeof value, &size);
  }

  std::filesystem::path root_;
  const scoped_settings kept_;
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

TEST_F(SettingsTest, EachRowIsReadAtItsStep)
{
  for (std::size_t i = 0; i < settings::row_count(); ++i) {
    const settings::setting_row& row = settings::rows()[i];
    ASSERT_TRUE(WriteRegistryDword(DWORD(other_value(row)), settings::sub_key_name(row.key), row.name));
  }
  using settings::read_step;
  const std::pair<read_step, std::function<void()>> steps[] = {
      {read_step::start_up, settings::read_start_up_settings},
      {read_step::texture_filters, settings::read_texture_filters},
      {read_step::display, [] { settings::read_rows(read_step::display); }},
      {read_step::voice, settings::read_voice_settings},
  };
  for (std::size_t done = 0; done < std::size(steps); ++done) {
    steps[done].second();
    for (std::size_t i = 0; i < settings::row_count(); ++i) {
      const settings::setting_row& row = settings::rows()[i];
      bool read = false;
      for (std::size_t s = 0; s <= done; ++s) read = read || steps[s].first == row.step;
      EXPECT_EQ(*row.variable, read ? other_value(row) : row.default_value)
          << u16_to_utf8(row.name) << " after step " << done;
    }
  }
}

TEST_F(SettingsTest, DefaultsAreStoredOnlyOverAStoredValue)
{
  for (std::size_t i = 0; i < settings::row_count(); ++i) {
    const settings::setting_row& row = settings::rows()[i];
    const std::string name = u16_to_utf8(row.name);
    DWORD value = 0;
    settings::store_unless_default(*row.variable);
    EXPECT_FALSE(stored(row, value)) << name << ": the default is not stored on its own";
    *row.variable = other_value(row);
    settings::store_unless_default(*row.variable);
    ASSERT_TRUE(stored(row, value)) << name;
    EXPECT_EQ(int32_t(value), other_value(row)) << name;
    *row.variable = row.default_value;
    settings::store_unless_default(*row.variable);
    ASSERT_TRUE(stored(row, value)) << name;
    EXPECT_EQ(int32_t(value), row.default_value) << name << ": once stored, the default is stored too";
  }
}

TEST_F(SettingsTest, CursorImageIsClampedToTheTable)
{
  settings::CursorImage = 9;
  settings::clamp_cursor_image(5);
  EXPECT_EQ(settings::CursorImage, 4);
  EXPECT_EQ(settings::cursor_image_default, 4);
}

namespace {

uint64_t g_total = 0;
uint32_t g_older_total = 0;
bool g_total_works = true;

}  // namespace

TEST(ImageCacheDefault, OneGibibyteOfMemoryTurnsTheCacheOn)
{
  const settings::memory_queries kept = settings::MemoryQueries();
  settings::MemoryQueries() = {[](uint64_t& bytes) {
                                 bytes = g_total;
                                 return g_total_works;
                               },
                               [](uint32_t& bytes) {
                                 bytes = g_older_total;
                                 return true;
                               }};
  const struct {
    bool total_works;
    uint64_t total;
    uint32_t older;
    int32_t expected;
  } cases[] = {{true, 1073741824, 0, 1},     {true, 1073741823, 0xFFFFFFFF, 0}, {true, 4294967296ull, 0, 1},
               {true, 68719476736ull, 0, 1}, {false, 0, 1073741824, 1},         {false, 68719476736ull, 1073741823, 0}};
  for (const auto& c : cases) {
    g_total_works = c.total_works;
    g_total = c.total;
    g_older_total = c.older;
    EXPECT_EQ(settings::image_cache_default(), c.expected) << c.total << " / " << c.older;
  }
  settings::MemoryQueries() = kept;
}
