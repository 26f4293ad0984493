/*
 * Writes documents to the data folder, loads them with tdx_load and checks the printed tree or the
 * failure message. The second load option upper-cases keys, and the third turns a failure into an
 * exception instead of an empty root. The last two tests pin down the text of the error helpers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "log_capture.h"
#include "data_folder.h"
#include "tdx_json.h"
#include "tlib/tdx_document.h"
#include "tlib/tdx_print.h"

namespace {

std::vector<std::uint8_t> compiled(const char* json)
{
  const tdx_json_result_t r = tdx_from_json(json);
  EXPECT_TRUE(r.ok) << r.error;
  return r.bytes;
}

// Returns a marker text when nothing is thrown, so a missing exception shows up as a failed
// comparison.
std::string message_of(const tdx_load_options_t& options)
{
  try {
    tdx_load(options);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no exception)";
}

TEST(TdxDocument, LoadsAndParsesWithUpperCaseKeys)
{
  const data_file doc("tdxDocTest", compiled(R"({"atk": [1, 2.5], "name": "a"})"));
  const tdx_document_t plain = tdx_load({doc.name(), false, true});
  EXPECT_EQ(tdx_print_string(plain.root), u"{\"atk\":[1,2.5],\"name\":\"a\"}");
  const tdx_document_t upper = tdx_load({doc.name(), true, false});
  EXPECT_EQ(tdx_print_string(upper.root), u"{\"ATK\":[1,2.5],\"NAME\":\"a\"}");
  EXPECT_TRUE(upper.buffer);
}

TEST(TdxDocument, Failures)
{
  const tdx_document_t missing = tdx_load({u"noSuchDocument", false, false});
  EXPECT_TRUE(missing.root.is_empty());
  EXPECT_FALSE(missing.buffer);
  EXPECT_EQ(message_of({u"noSuchDocument", false, true}), "can't load. noSuchDocument");

  const data_file empty("tdxEmpty", std::string());
  // An empty file counts as not loaded, like a missing one. The process id is part of the name
  // data_file made.
  EXPECT_EQ(message_of({empty.name(), false, true}), std::string("can't load. tdxEmpty") + std::to_string(::getpid()));

  const data_file scalar("tdxScalar", std::string("\x03"));
  EXPECT_EQ(message_of({scalar.name(), false, true}),
            std::string("can't deserialize. tdxScalar") + std::to_string(::getpid()));
  // Without exceptions, the kept buffer is what tells a file that failed to parse from one that
  // failed to load.
  const tdx_document_t kept = tdx_load({scalar.name(), false, false});
  EXPECT_TRUE(kept.root.is_empty());
  EXPECT_TRUE(kept.buffer);

  const data_file truncated("tdxTruncated", std::string("\x08\x14\x01\x08"));
  const tdx_document_t partial = tdx_load({truncated.name(), false, true});
  // Data that ends early is no failure: both open arrays are kept with what they had so far.
  EXPECT_EQ(tdx_print_string(partial.root), u"[1,[]]");
}

TEST(TdxDocument, ErrorLine)
{
  log_capture log;
  try {
    // Relies on the data folder having no such document; otherwise nothing is thrown or logged.
    tdx_load({u"btConfig", false, true});
  } catch (const std::exception& e) {
    tdx_log_error(u"btConfig", e);
  }
  // The file layer reports the missing file first.
  const std::string text = log.take();
  const std::string line = "tlib\\tdxDeserialize(88): error: deserialize. can't load. btConfig \"btConfig\"\r\n";
  // Stops here on a short log, as the unsigned subtraction below would wrap.
  ASSERT_GE(text.size(), line.size());
  EXPECT_EQ(text.substr(text.size() - line.size()), line);
}

TEST(TdxDocument, ThrowAtLine)
{
  try {
    tdx_throw_at_line(241, std::runtime_error("m"));
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "241:m");
  }
  try {
    tdx_throw_at_line(7, std::runtime_error(std::string(5000, 'x')));
  } catch (const std::exception& e) {
    // "7:" plus 5000 characters would be 5002, so the message is cut to 4095.
    EXPECT_EQ(std::string(e.what()).size(), 4095u);
  }
}

}  // namespace
