/*
 * Checks how a text number or key code becomes a string, first from the local.json document and
 * then from the built-in tables. A section takes its JSON object from a provider callback and asks
 * a second callback whether the archives are still mounting; LocalizedStrings puts a built-in
 * array behind it. The section's state() reads 0 while it waits, 1 once its array is usable and -1
 * when it is not. Most tests feed in a document written in place, and the later ones also read the
 * process-wide tables and the shipped language files.
 */
#include "shell/local_text.h"
#include "shell/local_text_sections.h"

#include "shell/builtin_ui_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A section over a document of our own, with the archives' mounting state
// under the test's control.
struct fixture_doc {
  // A document that fails to parse leaves value null, and provider() then returns null, which is
  // how the tests imitate an absent file.
  explicit fixture_doc(const std::string& json)
  {
    std::string error;
    value = local_text::parse_local_json(json, &error);
  }
  // The lambda holds this and looks at value on each call, so the document must outlive the
  // section using it, and replacing value later takes effect.
  local_text::root_provider provider() const
  {
    return [this] { return value ? &value->get<picojson::object>() : nullptr; };
  }
  std::unique_ptr<picojson::value> value;
};

// Entry 0 is null, so number 0 has no built-in text. The length is passed separately as 4.
const char16_t* const builtin[] = {nullptr, u"one", u"two", u"three"};

std::u16string text_of(const LocalizedStrings& strings, int n) { return strings.Get(n); }

TEST(LocalText, ValueTypesAndFallbacks)
{
  fixture_doc doc(R"({"system": [ "zero", null, 3, 12.5, true, ["a",1], {"k":"v"}, -4 ]})");
  LocalTextSection section("system", doc.provider(), [] { return false; });
  LocalizedStrings strings{section, builtin, 4};
  // Strings come through as they are, numbers and booleans as their JSON spelling, arrays and
  // objects as compact JSON. The null at 1 falls back to the built-in "one"; 8 and -1 lie outside
  // both arrays and give an empty string.
  const struct {
    int number;
    std::u16string expected;
  } cases[] = {
      {0, u"zero"},      {1, u"one"},           {2, u"3"},  {3, u"12.5"}, {4, u"true"},
      {5, u"[\"a\",1]"}, {6, u"{\"k\":\"v\"}"}, {7, u"-4"}, {8, u""},     {-1, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(strings, c.number), c.expected) << c.number;
  EXPECT_EQ(section.state(), 1);
}

TEST(LocalText, ShortArrayFallsBackToBuiltinThenEmpty)
{
  fixture_doc doc(R"({"system": ["x"]})");
  LocalTextSection section("system", doc.provider(), [] { return false; });
  LocalizedStrings strings{section, builtin, 4};
  EXPECT_EQ(text_of(strings, 0), u"x");
  // The file has one entry, so 3 comes from the built-in array, while 4 is past the end of both.
  // Get turns that into an empty string, text_or_null into null.
  EXPECT_EQ(text_of(strings, 3), u"three");
  EXPECT_EQ(text_of(strings, 4), u"");
  EXPECT_EQ(strings.text_or_null(4), nullptr);
}

TEST(LocalText, WrongTypeMissingSectionAndMissingFileUseBuiltins)
{
  // In turn: a section that is an object instead of an array, a section that is absent, a root
  // that is not an object, and broken JSON. The last two give the provider no object at all.
  const char* documents[] = {R"({"system": {"1": "no"}})", R"({"other": []})", "[1]", "{bad"};
  for (const char* json : documents) {
    fixture_doc doc(json);
    LocalTextSection section("system", doc.provider(), [] { return false; });
    LocalizedStrings strings{section, builtin, 4};
    EXPECT_EQ(text_of(strings, 1), u"one") << json;
    EXPECT_EQ(section.state(), -1) << json;
  }
}

TEST(LocalText, ParseErrorsAreReported)
{
  std::string error;
  EXPECT_EQ(local_text::parse_local_json("[1]", &error), nullptr);
  EXPECT_EQ(error, "Root was not a JSON object.");
  error.clear();
  EXPECT_EQ(local_text::parse_local_json("{", &error), nullptr);
  EXPECT_FALSE(error.empty());
  error.clear();
  // The syntax is valid, but 1e999 is beyond the range of a double (about 1.8e308), and one such
  // number rejects the whole document.
  EXPECT_EQ(local_text::parse_local_json(R"({"system": [1e999]})", &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(LocalText, WaitsWhileArchivesMount)
{
  fixture_doc doc(R"({"system": [null, "file"]})");
  // Captured by reference, so changing it below changes the section's answer. A lookup during
  // mounting serves the built-in text without settling the state, which lets the next lookup read
  // the file.
  bool mounting = true;
  LocalTextSection section("system", doc.provider(), [&] { return mounting; });
  LocalizedStrings strings{section, builtin, 4};
  EXPECT_EQ(text_of(strings, 1), u"one");
  EXPECT_EQ(section.state(), 0);
  mounting = false;
  EXPECT_EQ(text_of(strings, 1), u"file");
}

TEST(LocalText, DecodeErrorLogsOnceThenBuiltin)
{
  // The bytes FF and FE cannot occur in UTF-8. The parser lets them through, so the error appears
  // only when entry 1 is looked up.
  fixture_doc doc("{\"system\": [null, \"\xff\xfe\"]}");
  LocalTextSection section("system", doc.provider(), [] { return false; });
  LocalizedStrings strings{section, builtin, 4};
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(text_of(strings, 1), u"one");
  EXPECT_EQ(text_of(strings, 1), u"one");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Error: 'local.json': system: 1: Decode error."), std::string::npos) << err;
  // The search starts one character past the first match, so finding nothing proves that the
  // second lookup did not log again.
  EXPECT_EQ(err.find("Decode error.", err.find("Decode error.") + 1), std::string::npos);
  // The flag tells the two null results apart: it is true for the entry that failed to decode and
  // false for the null written in the file.
  bool missing = false;
  EXPECT_EQ(section.At(1, &missing), nullptr);
  EXPECT_TRUE(missing);
  EXPECT_EQ(section.At(0, &missing), nullptr);
  EXPECT_FALSE(missing);
}

TEST(LocalText, KeyboardSectionByNameAndCodeWithDuplicates)
{
  // VK_RETURN and VK_ENTER are both code 13. A picojson object is a sorted map, so VK_ENTER is
  // visited first and wins although it comes second in the text. Blanks around a name are ignored,
  // and a plain decimal such as "65" is taken as the code itself.
  fixture_doc doc(R"({"keyboard": {"VK_RETURN": "second", "VK_ENTER": "Enter!", " VK_F2\t": "F2", "65": "Letter A",
                                   "VK_F1": [], "VK_SPACE": null, "NOT_A_KEY": "x"}})");
  ::testing::internal::CaptureStderr();
  KeyTextSection keys(doc.provider(), [] { return false; });
  bool missing = false;
  EXPECT_EQ(std::u16string(keys.Text(13, &missing)), u"Enter!");
  EXPECT_EQ(std::u16string(keys.Text(65, &missing)), u"Letter A");
  EXPECT_EQ(std::u16string(keys.Text(113, &missing)), u"F2");
  // The empty array cannot become a key text and counts as missing, whereas the null for VK_SPACE
  // below gives no text but leaves the flag false.
  EXPECT_EQ(keys.Text(112, &missing), nullptr);
  EXPECT_TRUE(missing);
  EXPECT_EQ(keys.Text(32, &missing), nullptr);
  EXPECT_FALSE(missing);
  EXPECT_EQ(keys.Text(66, &missing), nullptr);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("keyboard: VK_RETURN: Key is duplicated. (before:VK_ENTER)"), std::string::npos) << err;
  EXPECT_NE(err.find("VK_F1: Decode error. (0x8000000b)"), std::string::npos) << err;
}

TEST(LocalText, VirtualKeyNamesAndBuiltinKeyNames)
{
  // A name made of digits is its own code, so "42" gives 42. An unknown name, or digits followed
  // by something else as in "4x", gives 0.
  const struct {
    const char* name;
    unsigned code;
  } names[] = {{"VK_LBUTTON", 1},     {"VK_HANGUL", 21}, {"VK_NUMPADENTER", 195}, {"VK_PGDN", 34},
               {"VK_OEM_CLEAR", 254}, {"42", 42},        {"VK_NOPE", 0},          {"4x", 0}};
  for (const auto& n : names) EXPECT_EQ(KeyTextSection::code_of(n.name), n.code) << n.name;
  const struct {
    unsigned code;
    const char16_t* name;
  } keys[] = {{19, u"Pause"},        {96, u"NumPad0"}, {105, u"NumPad9"}, {106, u"NumPadMultiply"},
              {195, u"NumPadEnter"}, {0, nullptr},     {65, nullptr}};
  for (const auto& k : keys) {
    bool missing = false;
    const char16_t* name = BuiltinKeyNames::find(k.code, &missing);
    // A dash stands for null on both sides, as a string must not be built from a null pointer.
    EXPECT_EQ(name ? std::u16string(name) : u"-", k.name ? std::u16string(k.name) : u"-");
    EXPECT_EQ(missing, k.name == nullptr);
  }
}

TEST(LocalText, BuiltinRowsOfTheProcessTables)
{
  EXPECT_EQ(std::u16string(system_text(5)), u"\u306f\u3044");
  EXPECT_EQ(std::u16string(system_text(9)), u"\u25bc");
  EXPECT_EQ(std::u16string(system_text(13)), u"\u3000 \t\r\n");
  EXPECT_EQ(std::u16string(system_text(251)), u"");
  EXPECT_EQ(std::u16string(get_ui_text(ui_text_table::pad_xinput, 0)), u"[67ff00]A[]");
  // The text is one higher than its row, so row 19 reads "20"; it is the last one, and row 20
  // gives null.
  EXPECT_EQ(std::u16string(get_ui_text(ui_text_table::pad_dinput, 19)), u"20");
  EXPECT_EQ(get_ui_text(ui_text_table::pad_dinput, 20), nullptr);
  EXPECT_EQ(std::u16string(get_ui_text(ui_text_table::keyboard, 111)), u"NumPadDivide");
}

TEST(LocalText, TheAppSetFallsBackEntryByEntry)
{
  // Eighteen entries, numbers 0 to 17. Number 2 and number 17 are null and 18 is past the end, so
  // these three come from the built-in set.
  fixture_doc doc(R"({"app": ["naked", "Append", null, "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x",
                               "x", "x", null]})");
  LocalTextSection section("app", doc.provider(), [] { return false; });
  LocalizedStrings strings{section, builtin_app_texts.texts, builtin_app_texts.count};
  struct Case {
    std::int32_t id;
    const char16_t* text;  // null: none
  };
  const Case cases[] = {{1, u"Append"},      {2, u"キャラクターが行動する直前に、効果範囲を表示します。"},
                        {17, u"整頓しない"}, {18, u"ダンジョンでは整頓しない"},
                        {21, u""},           {24, u""},
                        {25, nullptr},       {-1, nullptr}};
  for (const Case& c : cases) {
    // The placeholder keeps an empty text apart from no text: 21 is a built-in entry with nothing
    // in it, 25 is beyond the built-in set.
    const char16_t* text = strings.text_or_null(c.id);
    EXPECT_EQ(text ? std::u16string(text) : u"(null)", c.text ? std::u16string(c.text) : u"(null)") << c.id;
  }
  EXPECT_EQ(get_ui_text(ui_text_table::app, 25), nullptr);
  EXPECT_EQ(std::u16string(get_ui_text(ui_text_table::app, 20)), u"自動で整頓する");
}

TEST(LocalText, TheSortModeExplanationHasOneLinePerMode)
{
  const std::u16string text = get_ui_text(ui_text_table::app, 14);
  std::vector<std::u16string> lines;
  // The last piece has no newline after it, so npos serves both as the length of the tail and as
  // the signal to stop. A trailing newline would add an empty line and break the count of 8.
  for (std::size_t start = 0, end;; start = end + 1) {
    end = text.find(u'\n', start);
    lines.push_back(text.substr(start, end == std::u16string::npos ? end : end - start));
    if (end == std::u16string::npos) break;
  }
  ASSERT_EQ(lines.size(), 8u);
  const std::u16string explanations[] = {u"整頓コマンドが表示されません。",
                                         u"ダンジョン内では整頓コマンドが表示されません。",
                                         u"整頓コマンドが表示されます。", u"道具一覧を開くたびに自動で整頓します。"};
  for (int mode = 0; mode < 4; ++mode) {
    const std::u16string& line = lines[std::size_t(2 + mode)];
    EXPECT_EQ(line.substr(line.find_last_of(u'\t') + 1), explanations[mode]) << mode;
  }
  EXPECT_TRUE(lines[7].starts_with(u"Shift"));
}

}  // namespace

namespace {

// The interface texts shipped with the demo data parse and name the yes/no
// answers in their language.
TEST(LocalText, ShippedFilesParse)
{
  const char* data = std::getenv("GAME_TEST_DATA");
  ASSERT_TRUE(data);
  const struct {
    const char* file;
    std::u16string yes;
  } files[] = {{"/../../data/lang_en-US/data/local.json", u"Yes"},
               {"/../../data/lang_ja-JP/data/local.json", u"\u306f\u3044"}};
  for (const auto& f : files) {
    std::ifstream in(std::string(data) + f.file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    // The empty object is a placeholder; value is replaced by the shipped document before the
    // section first asks for it.
    fixture_doc doc("{}");
    doc.value = local_text::parse_local_json(bytes, &error);
    ASSERT_TRUE(doc.value) << f.file << ": " << error;
    LocalTextSection section("system", doc.provider(), [] { return false; });
    LocalizedStrings strings{section, builtin, 4};
    // The built-in array ends at 3, so text number 5 can only have come from the file.
    EXPECT_EQ(std::u16string(strings.Get(5)), f.yes) << f.file;
    EXPECT_EQ(section.state(), 1);
  }
}

}  // namespace
