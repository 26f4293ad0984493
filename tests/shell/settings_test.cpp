/*
 * Checks how settings travel between a registry-like store and their global variables: reading at
 * several steps, rejecting values, resetting, and storing without writing bare defaults. The
 * fixture empties a folder and points GAME_USER_ROOT at it; the tests then write stored values,
 * run a read step and compare the variables. Tests that walk the row table use helpers which turn
 * the three value kinds (dword, colour, hsv) into one list of 32-bit words. The last test stands
 * apart from the fixture and replaces the memory queries behind the image cache default.
 */
#include "shell/settings.h"

#include "foundation/registry.h"
#include "foundation/utf_text.h"
#include "support/scoped_settings.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>
#include <unistd.h>

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // The process id keeps test programs that run at the same time apart. Tests in one process
    // share the name, so the folder is emptied here as well as in TearDown, in case an earlier run
    // stopped halfway.
    root_ = std::filesystem::temp_directory_path() / ("settings-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    setenv("GAME_USER_ROOT", root_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // ASSERT_TRUE leaves only this helper: a failed write marks the test as failed, but the test
  // body goes on.
  static void store(const char16_t* name, DWORD value) { ASSERT_TRUE(WriteRegistryDword(value, u"main", name)); }

  using words = std::vector<int32_t>;

  static std::size_t word_count(const settings::setting_row& row)
  {
    return row.type == settings::value_type::hsv ? 4 : 1;
  }

  static words value_of(const settings::setting_row& row)
  {
    // Colour rows hold an unsigned value behind row.colour, the others ints behind row.variable.
    // The cast keeps the bits, so the result compares with default_of and stored word by word.
    if (row.type == settings::value_type::colour) return {static_cast<int32_t>(*row.colour)};
    return words(row.variable, row.variable + word_count(row));
  }

  // The copy runs for the length of value, so value must hold word_count(row) words.
  static void set_value(const settings::setting_row& row, const words& value)
  {
    if (row.type == settings::value_type::colour)
      *row.colour = static_cast<uint32_t>(value[0]);
    else
      std::copy(value.begin(), value.end(), row.variable);
  }

  static words default_of(const settings::setting_row& row)
  {
    if (row.type == settings::value_type::dword) return {row.default_value};
    if (row.type == settings::value_type::colour) return {static_cast<int32_t>(row.default_colour)};
    // An hsv row gives its default as one packed ARGB colour, which has to be unpacked before it
    // compares with the variable's four words.
    words hsv(4);
    settings::hsv_from_argb(row.default_colour, hsv.data());
    return hsv;
  }

  // A value of the row's range that is not its default.
  static words other_value(const settings::setting_row& row)
  {
    // Dwords go one down where they can, so a default at the top of its range stays inside: 95
    // gives 94, 0 gives 1. For the other kinds the XOR always changes the first word, as
    // 0x99FFFFFF to 0x99FFFFCA; an hsv row keeps its other three words.
    words value = default_of(row);
    if (row.type == settings::value_type::dword)
      value[0] = value[0] > 0 ? value[0] - 1 : value[0] + 1;
    else
      value[0] ^= 0x35;
    return value;
  }

  static void store_unless_default(const settings::setting_row& row)
  {
    // The hsv call gets the array by its own name, so a further hsv row needs a branch here; until
    // then it fails the test instead of being skipped.
    if (row.type == settings::value_type::dword)
      settings::store_unless_default(*row.variable);
    else if (row.type == settings::value_type::colour)
      settings::store_unless_default(*row.colour);
    else if (row.variable == settings::WndColorHSV)
      settings::store_unless_default(settings::WndColorHSV);
    else
      ADD_FAILURE() << u16_to_utf8(row.name) << ": an hsv row this test does not know";
  }

  // What is stored under the row's name, as words; empty when nothing is.
  static words stored(const settings::setting_row& row)
  {
    // One word more than the largest form, so an overlong value can show up as a fifth word. The
    // size comes back in bytes: 16 gives four words.
    int32_t value[5] = {};
    DWORD size = 0;
    if (!ReadRegistryValue(settings::sub_key_name(row.key), row.name, value, sizeof value, &size)) return {};
    return words(value, value + size / sizeof(int32_t));
  }

  std::filesystem::path root_;
  // As a member it is built before SetUp and destroyed after TearDown, so it spans whatever a test
  // does to the global settings.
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

// A volume above 100 is not simply cut to 100: 150 gives SoundVolume its default 95, and 101 gives
// MusicVolume 35. VoiceVolume ends at 100 under either rule, so the first two rows tell them
// apart.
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
  // With the short form ignored, HSV is derived from this colour: red 255, green 128 and blue 0
  // give hue 60 * 128 / 255 = 30, saturation and value 255, and alpha 0x80 in the fourth word.
  store(u"WndColor", 0x80FF8000);
  settings::read_start_up_settings();
  EXPECT_EQ(settings::WndColor, 0x80FF8000u) << "a 12-byte HSV form is ignored";
  EXPECT_EQ(settings::WndColorHSV[0], 30);
  EXPECT_EQ(settings::WndColorHSV[1], 255);
  EXPECT_EQ(settings::WndColorHSV[2], 255);
  EXPECT_EQ(settings::WndColorHSV[3], 0x80);

  // WndColor is still stored, so hue 200 instead of 30 shows that a full 16-byte form wins.
  const int32_t hsv[4] = {200, 100, 50, 7};
  ASSERT_TRUE(WriteRegistryValue(u"main", u"WndColorHSV", REG_BINARY, hsv, sizeof hsv));
  settings::read_start_up_settings();
  EXPECT_EQ(settings::WndColorHSV[0], 200);
  EXPECT_EQ(settings::WndColorHSV[3], 7);
}

// The colour rows are read by start-up's own rule (ColourForms).
TEST_F(SettingsTest, EachRowIsReadAtItsStep)
{
  // Every dword row gets a stored value before the first step runs, so a row read too early shows
  // up as changed.
  for (std::size_t i = 0; i < settings::row_count(); ++i) {
    const settings::setting_row& row = settings::rows()[i];
    if (row.type != settings::value_type::dword) continue;
    ASSERT_TRUE(WriteRegistryDword(DWORD(other_value(row)[0]), settings::sub_key_name(row.key), row.name));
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
      if (row.type != settings::value_type::dword) continue;
      bool read = false;
      // The steps add up: after step 1 the start_up and texture_filters rows must hold their
      // stored values, while display and voice rows must still be at their defaults.
      for (std::size_t s = 0; s <= done; ++s) read = read || steps[s].first == row.step;
      EXPECT_EQ(*row.variable, read ? other_value(row)[0] : row.default_value)
          << u16_to_utf8(row.name) << " after step " << done;
    }
  }
}

TEST_F(SettingsTest, DefaultsAreStoredOnlyOverAStoredValue)
{
  for (std::size_t i = 0; i < settings::row_count(); ++i) {
    const settings::setting_row& row = settings::rows()[i];
    const std::string name = u16_to_utf8(row.name);
    EXPECT_EQ(value_of(row), default_of(row)) << name << ": the variable starts at its row's default";
    store_unless_default(row);
    EXPECT_EQ(stored(row), words()) << name << ": the default is not stored on its own";
    set_value(row, other_value(row));
    store_unless_default(row);
    EXPECT_EQ(stored(row), other_value(row)) << name;
    // Going back to the default must overwrite the stored value; otherwise the next read would
    // bring the old one back.
    set_value(row, default_of(row));
    store_unless_default(row);
    EXPECT_EQ(stored(row), default_of(row)) << name << ": once stored, the default is stored too";
  }
}

// Files written before these settings had rows still read the same.
TEST_F(SettingsTest, StoredFormsKeepTheirNamesAndSizes)
{
  const struct {
    const char16_t* key;
    const char16_t* name;
    std::size_t bytes;
  } forms[] = {{u"main", u"WndColor", 4}, {u"main", u"WndColorHSV", 16}, {u"main", u"CursorImage", 4},
               {u"voice", u"MENS", 4},    {u"voice", u"HINARO", 4},      {u"voice", u"TSUKINA", 4},
               {u"voice", u"LADIES", 4}};
  for (const auto& form : forms) {
    const settings::setting_row* found = nullptr;
    for (std::size_t i = 0; i < settings::row_count(); ++i) {
      const settings::setting_row& row = settings::rows()[i];
      // Both the name and the sub key must match, so a row moved to another key counts as not
      // found.
      if (std::u16string_view(row.name) == form.name &&
          std::u16string_view(settings::sub_key_name(row.key)) == form.key)
        found = &row;
    }
    ASSERT_NE(found, nullptr) << u16_to_utf8(form.name);
    EXPECT_EQ(word_count(*found) * sizeof(int32_t), form.bytes) << u16_to_utf8(form.name);
  }
}

TEST_F(SettingsTest, ColourRowsResetToTheirDefault)
{
  const int32_t hsv[4] = {200, 100, 50, 7};
  ASSERT_TRUE(WriteRegistryValue(u"main", u"WndColorHSV", REG_BINARY, hsv, sizeof hsv));
  store(u"WndColor", 0x80FF8000);
  // The read puts the stored colours into the variables first, so the resets have both a variable
  // and a stored value to undo.
  settings::read_start_up_settings();
  settings::reset(settings::WndColor);
  settings::reset(settings::WndColorHSV);
  EXPECT_EQ(settings::WndColor, 0x99FFFFFFu);
  EXPECT_EQ(words(settings::WndColorHSV, settings::WndColorHSV + 4), (words{0, 0, 255, 0x99}));
  EXPECT_FALSE(RegistryValueExists(u"main", u"WndColor"));
  EXPECT_FALSE(RegistryValueExists(u"main", u"WndColorHSV"));
}

TEST_F(SettingsTest, CursorImageIsClampedToTheTable)
{
  settings::CursorImage = 9;
  // A table of 5 images has indexes 0 to 4, so 9 becomes 4. The row's default ends at 4 as well,
  // which the storing below relies on.
  settings::clamp_cursor_image(5);
  EXPECT_EQ(settings::CursorImage, 4);
  EXPECT_EQ(settings::default_of(settings::CursorImage), 4);
  // Storing 1 first is needed, because the default 4 would not be written into an empty store.
  settings::CursorImage = 1;
  settings::store_unless_default(settings::CursorImage);
  settings::CursorImage = 4;
  settings::store_unless_default(settings::CursorImage);
  DWORD stored = 0, size = 0;
  ASSERT_TRUE(ReadRegistryValue(u"main", u"CursorImage", &stored, sizeof stored, &size));
  EXPECT_EQ(stored, 4u) << "the clamped default is stored once a value is";
}

namespace {

// The replacement queries capture nothing and read these globals, so each case can change the
// answers without installing them again.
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
  // The limit is 2^30 bytes, and one byte less turns the cache off. 2^32 and 2^36 have only zeros
  // in their low 32 bits, so a total cut to 32 bits would fail. In the last case the failed query
  // still writes a large total, which must be ignored in favour of the older one.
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
