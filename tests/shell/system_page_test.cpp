/*
 * Checks the texts of the system page and how its controls react. The free text functions are
 * tested with plain numbers; the page tests prepare the fixture's sound device or log file, open
 * the page, press its controls by id and look at the control states and the recorded clipboard.
 */
#include "shell/system_page.h"

#include "config_page_fixture.h"
#include "foundation/log.h"
#include "foundation/product_info.h"

namespace {

class SystemPageTest : public ConfigPageTest {
 protected:
  system_page page_;
};

TEST(SystemPageTexts, FrequencyAndDriverVersion)
{
  // Frequencies count hundredths of a MHz: 99999 is 999.99MHz, and from 100000 on the text changes
  // to GHz with two decimals.
  const std::pair<uint32_t, std::u16string> frequencies[] = {
      {0, u"0.00MHz"}, {99999, u"999.99MHz"}, {100000, u"1.00GHz"}, {360000, u"3.60GHz"}, {412345, u"4.12GHz"}};
  for (const auto& [frequency, text] : frequencies) EXPECT_EQ(frequency_text(frequency), text) << frequency;
  EXPECT_EQ(driver_version_text(0), u"0.00.00.0000");
  // The version is four 16-bit fields from the top down, written in decimal, so 0x0016 reads 22.
  EXPECT_EQ(driver_version_text(0x0004000500160003ull), u"4.05.22.0003");
}

TEST(SystemPageTexts, TheVersionLineNamesTheRevisionByALetter)
{
  version_info_t v{u"Game", u"(C) Maker", 1, 2, 2};
  EXPECT_EQ(version_line(v), u"Game Ver.1.02b\r\n(C) Maker");
  v.revision = 0;
  EXPECT_EQ(version_line(v), u"Game Ver.1.02\r\n(C) Maker");
}

TEST_F(SystemPageTest, WithoutASoundDeviceTheSoundTextsAreEmpty)
{
  // The device state is set before open, which fills in the texts.
  sound_.device = false;
  page_.open();
  EXPECT_EQ(page_.control(1226).text, u"");
  EXPECT_EQ(page_.control(1227).text, u"0.00.00.0000");
}

TEST_F(SystemPageTest, TheSoundDeviceIsNamedWithItsVersion)
{
  sound_.device_version = 0x0001000200030004ull;
  page_.open();
  EXPECT_EQ(page_.control(1226).text, u"Dummy audio");
  EXPECT_EQ(page_.control(1227).text, u"1.02.03.0004");
  EXPECT_FALSE(page_.control(1356).items.empty());
  EXPECT_GE(page_.control(1356).value, 0) << "the temporary folder's file system is selected";
}

TEST_F(SystemPageTest, CopyPutsTheLogOnTheClipboardAndAnUnreadableLogLeavesItAlone)
{
  page_.open();
  page_.user_press(1229);
  // Counting writes tells an untouched clipboard from one overwritten with empty text.
  EXPECT_EQ(desktop_.clipboard_writes, 0) << "no log file yet";

  const std::filesystem::path log = folder_.path() / "game.log";
  temp_folder::write(log, "first line\r\nsecond line\r\n");
  SetLogFilePath(folder_.wide("game.log"));
  page_.user_press(1229);
  EXPECT_EQ(desktop_.clipboard, u"first line\r\nsecond line\r\n");
}

TEST_F(SystemPageTest, TheDetailViewTakesThePlaceOfTheSummary)
{
  page_.open();
  EXPECT_FALSE(page_.control(1230).visible);
  page_.user_check(1228, true);
  EXPECT_TRUE(page_.control(1230).visible);
  // The summary controls must be disabled as well as hidden.
  for (int id : {1217, 1224, 1356}) {
    EXPECT_FALSE(page_.control(id).visible) << id;
    EXPECT_FALSE(page_.control(id).enabled) << id;
  }
  page_.user_check(1228, false);
  EXPECT_FALSE(page_.control(1230).visible);
  EXPECT_TRUE(page_.control(1217).visible);
}

}  // namespace
