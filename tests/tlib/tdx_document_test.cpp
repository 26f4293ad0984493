#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "log_capture.h"
#include "platform/module.h"
#include "tdx_json.h"
#include "tlib/tdx_document.h"
#include "tlib/tdx_print.h"

namespace {

// A document in the program's data folder for one test.
class data_document {
 public:
  data_document(const std::string& stem, const std::vector<std::uint8_t>& bytes)
      : file_(std::filesystem::path(std::u16string(program_folder())) / "data" /
              (stem + std::to_string(::getpid()) + ".dat")) {
    temp_folder::write(file_, std::string(bytes.begin(), bytes.end()));
    const std::string n = file_.stem().string();
    name_.assign(n.begin(), n.end());
  }
  ~data_document() { std::filesystem::remove(file_); }
  const char16_t* name() const { return name_.c_str(); }

 private:
  std::filesystem::path file_;
  std::u16string name_;
};

std::vector<std::uint8_t> compiled(const char* json) {
  const tdx_json_result_t r = tdx_from_json(json);
  EXPECT_TRUE(r.ok) << r.error;
  return r.bytes;
}

std::string message_of(const tdx_load_options_t& options) {
  try {
    tdx_load(options);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no exception)";
}

TEST(TdxDocument, LoadsAndParsesWithUpperCaseKeys) {
  const data_document doc("tdxDocTest", compiled(R"({"atk": [1, 2.5], "name": "a"})"));
  const tdx_document_t plain = tdx_load({doc.name(), false, true});
  EXPECT_EQ(tdx_print_string(plain.root), u"{\"atk\":[1,2.5],\"name\":\"a\"}");
  const tdx_document_t upper = tdx_load({doc.name(), true, false});
  EXPECT_EQ(tdx_print_string(upper.root), u"{\"ATK\":[1,2.5],\"NAME\":\"a\"}");
  EXPECT_TRUE(upper.buffer);
}

TEST(TdxDocument, Failures) {
  const tdx_document_t missing = tdx_load({u"noSuchDocument", false, false});
  EXPECT_TRUE(missing.root.is_empty());
  EXPECT_FALSE(missing.buffer);
  EXPECT_EQ(message_of({u"noSuchDocument", false, true}), "can't load. noSuchDocument");

  const data_document empty("tdxEmpty", {});
  EXPECT_EQ(message_of({empty.name(), false, true}), std::string("can't load. tdxEmpty") + std::to_string(::getpid()));

  const data_document scalar("tdxScalar", {0x03});
  EXPECT_EQ(message_of({scalar.name(), false, true}),
            std::string("can't deserialize. tdxScalar") + std::to_string(::getpid()));
  const tdx_document_t kept = tdx_load({scalar.name(), false, false});
  EXPECT_TRUE(kept.root.is_empty());
  EXPECT_TRUE(kept.buffer);

  const data_document truncated("tdxTruncated", {0x08, 0x14, 0x01, 0x08});
  const tdx_document_t partial = tdx_load({truncated.name(), false, true});
  EXPECT_EQ(tdx_print_string(partial.root), u"[1,[]]");
}

TEST(TdxDocument, ErrorLine) {
  log_capture log;
  try {
    tdx_load({u"btConfig", false, true});
  } catch (const std::exception& e) {
    tdx_log_error(u"btConfig", e);
  }
  // The file layer reports the missing file first.
  const std::string text = log.take();
  const std::string line = "tlib\\tdxDeserialize(88): error: deserialize. can't load. btConfig \"btConfig\"\r\n";
  ASSERT_GE(text.size(), line.size());
  EXPECT_EQ(text.substr(text.size() - line.size()), line);
}

TEST(TdxDocument, ThrowAtLine) {
  try {
    tdx_throw_at_line(241, std::runtime_error("m"));
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "241:m");
  }
  try {
    tdx_throw_at_line(7, std::runtime_error(std::string(5000, 'x')));
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()).size(), 4095u);
  }
}

}  // namespace
