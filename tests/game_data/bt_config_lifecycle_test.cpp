/*
 * Takes the configuration through one fixed sequence: a load that fails, a corrected file that
 * goes unnoticed until a reset, a good load, and a load with the file gone. The log text of each
 * block shows when loading and checking happen.
 */
#include <gtest/gtest.h>

#include <string>

#include "game_data/bt_config.h"
#include "game_data/tdx_fixture.h"
#include "game_data/world_fixture.h"
#include "tlib/log_capture.h"

using namespace tobiro::data;
using fixture::tv;
using fixture::tv_array;
using fixture::tv_object;

// One case on purpose: the steps depend on each other and on this program's
// data folder.
TEST(BtConfigLifecycle, LoadsOnceChecksOnceAndReloadsAfterReset)
{
  fixture::write_data_file("btConfig", fixture::document(tv(tv_object{{"6", 50}})));
  {
    log_capture log;
    EXPECT_EQ(bt_config_get(6), nullptr);
    EXPECT_EQ(bt_config_int_or(6, 100), 100);
    const std::string text = log.take();
    const std::string not_array = "tlib\\tdxDeserialize(88): error: deserialize. not array \"btConfig\"\r\n";
    const auto first = text.find(not_array);
    EXPECT_NE(first, std::string::npos) << text;
    // Two reads were made, so a second match after the first would mean the failed load ran again.
    EXPECT_EQ(text.find(not_array, first + 1), std::string::npos) << text;
    EXPECT_NE(text.find("battle\\btConfig(241): error: mismatch config id. #1 checker0\r\n"), std::string::npos)
        << text;
  }
  // 81 elements give ids 0 to 80, hence 80 is found below and 81 is not.
  tv_array values(81, tv(0));
  values[6] = tv(50);
  values[7] = tv("x");
  // Without these values the check would log mismatches and the exact log comparison further down
  // would fail.
  for (int id : bt_config_checker_ids)
    values[static_cast<std::size_t>(id)] = tv(std::uint32_t{bt_config_checker_value});
  fixture::write_data_file("btConfig", fixture::document(tv(values)));
  {
    log_capture log;
    EXPECT_EQ(bt_config_int_or(6, 100), 100);  // still the failed load: not retried
    EXPECT_EQ(log.take(), "");
  }
  bt_config_reset();
  {
    log_capture log;
    EXPECT_EQ(bt_config_int_or(6, 100), 50);
    EXPECT_EQ(bt_config_int_or(7, 9), 9);
    EXPECT_EQ(bt_config_get(-1), nullptr);
    EXPECT_EQ(bt_config_get(81), nullptr);
    EXPECT_NE(bt_config_get(80), nullptr);
    EXPECT_EQ(bt_config_int_clamped(6, 0, 1, 20), 20);
    // Comparing the whole text also proves that the reads of ids -1 and 81 log nothing.
    EXPECT_EQ(log.take(), "battle\\btConfig(212): error: unknown config type. 7:\"x\"\r\n");
  }
  fixture::remove_data_file("btConfig");
  bt_config_reset();
  {
    log_capture log;
    EXPECT_EQ(bt_config_double_or(12, 1.5), 1.5);
    EXPECT_NE(log.take().find("deserialize. not array \"btConfig\""), std::string::npos);
  }
}
