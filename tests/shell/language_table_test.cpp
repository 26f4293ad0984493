/*
 * Checks how LocalizeInfoEx turns the lang_*.json files of a folder into one table, picks a
 * language and fills its fields, with defaults for what is absent. Most tests write files into a
 * temporary folder, build the object and compare its fields. The choice tries the stored Language
 * value, then the system language, then 1033, then the first member. Problems are collected as
 * text: warnings for a file or value that is passed over, errors when the built-in English has to
 * step in. One test loads the real built files instead.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "foundation/registry.h"
#include "shell/language_file.h"
#include "shell/language_table.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using INTERNATIONAL::LocalizeInfoEx;

namespace {

const char* const english = R"({"langid": 1033, "caption": "English", "tag": "en-US"})";
// The monospace list mixes a plain name, an object with a weight, a number and an object without a
// face; only the first two can become fonts. The wrap array has one element on purpose, to leave
// its second half to the default.
const char* const japanese = R"({"langid": 1041, "caption": "Japanese", "tag": "ja-JP", "codepage": 932,
  "clocale": "JPN_JPN", "wrap": [false], "halfwidth": true, "density": 70, "space": 0.25,
  "font": {"charset": 128, "monospace": ["MS Gothic", {"face": "Bold", "weight": 700}, 5, {"weight": 1}]}})";

// Googletest makes a new fixture for each test, so language files and stored values do not pass
// from one test to the next. Within a test they stay, and a loop must reset what it changes.
class LanguageTable : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("GAME_USER_ROOT", profile_.path().c_str(), 1); }
  void TearDown() override { ::unsetenv("GAME_USER_ROOT"); }

  void file(const std::string& name, const std::string& text) { temp_folder::write(dir_.path() / name, text); }
  // The folder and the stored language are read when the object is built, so files and registry
  // values have to be in place before this call.
  LocalizeInfoEx build(std::uint16_t system = 0) { return LocalizeInfoEx(dir_.path(), system); }

  temp_folder profile_;
  temp_folder dir_;
};

// Gives each face as name/weight, such as "Bold/700", so that a whole list compares at once. The
// name is cut by its length field and not by a terminator.
std::vector<std::string> face_names(const std::vector<INTERNATIONAL::FontFaceRef>& faces)
{
  std::vector<std::string> out;
  for (const auto& f : faces) out.push_back(std::string(f.face, f.length) + "/" + std::to_string(f.weight));
  return out;
}

}  // namespace

TEST_F(LanguageTable, NoLanguageFilesGiveTheEnglishDefaults)
{
  // The system language is Japanese, yet the result is English: without a file there is no table
  // in which 1041 could be found.
  const LocalizeInfoEx r = build(1041);
  EXPECT_EQ((std::vector<std::string>{"lang_*.json:The system cannot find the file specified."}), r.errors);
  EXPECT_EQ(u"en-US", r.tag);
  EXPECT_EQ(u"lang_en-US", r.folder);
  EXPECT_EQ(1033, r.langid);
  EXPECT_EQ("ENU_USA.1252", r.clocale);
  EXPECT_EQ("ENU_USA.UTF8", r.clocale_utf8);
  EXPECT_TRUE(r.languages.empty());
  EXPECT_EQ((std::vector<std::string>{"Consolas/400"}), face_names(r.GetConsoleFonts()));
  EXPECT_EQ((std::vector<std::string>{"Trebuchet MS/400"}), face_names(r.GetProportionalFonts()));
}

TEST_F(LanguageTable, FilesMergeFirstWinsWithWarnings)
{
  file("lang_a.json", std::string("{\"1033\": ") + english + ", \"1041\": " + japanese + "}");
  file("lang_b.json", R"({"1041": {"langid": 1041, "caption": "Other", "tag": "xx"}})");
  file("lang_c.json", "[1, 2]");
  file("lang_d.json", "\xEF\xBB\xBF{\"2052\": {\"langid\": 2052, \"caption\": \"Chinese\", \"tag\": \"zh-CN\"}}");
  file("lang_e.json", "{\n\"1\": \n}");
  // The name fits the pattern, but a folder is passed over silently: the three warnings below all
  // belong to other files.
  fs::create_directory(dir_.path() / "lang_f.json");
  const LocalizeInfoEx r = build(2052);
  ASSERT_EQ(3u, r.warnings.size());
  EXPECT_EQ("lang_b.json:Language IDs must be unique.", r.warnings[0]);
  EXPECT_EQ("lang_c.json:Root is not object.", r.warnings[1]);
  EXPECT_EQ(0u, r.warnings[2].find("lang_e.json:syntax error at line 3")) << r.warnings[2];
  EXPECT_TRUE(r.errors.empty());
  EXPECT_EQ(u"zh-CN", r.tag);  // the byte-order mark is skipped
  EXPECT_EQ(2, r.ui_language);
}

TEST_F(LanguageTable, AnEmptyTagCountsAsMissing)
{
  file("lang_a.json", R"({"1033": {"langid": 1033, "caption": "English", "tag": ""}})");
  const LocalizeInfoEx r = build(1033);
  EXPECT_EQ(u"en-US", r.tag);
  EXPECT_EQ(u"lang_en-US", r.folder);
}

TEST_F(LanguageTable, ChoiceOrderAndAliases)
{
  // An alias is a member whose value is another member's ID, as a string or a number, in place of
  // an object. 4105 points to 9999, which is not in the table; that only moves the choice on to
  // the system language and is no error.
  const std::string table = std::string("{\"1033\": ") + english + ", \"1041\": " + japanese +
                            R"(, "2057": "1033", "3081": 1033, "4105": "9999"})";
  struct case_t {
    DWORD stored;  // 0: none stored
    std::uint16_t system;
    std::uint16_t langid;
  } cases[] = {
      {2057, 1041, 1033},                       // the stored value, through a string alias
      {3081, 1041, 1033},                       // through a number alias
      {1041, 1033, 1041}, {70000, 1041, 1041},  // out of range: the system language next
      {4105, 1041, 1041},                       // an alias to nothing: the system language next
      {0, 5000, 1033},                          // neither: 1033
  };
  file("lang_x.json", table);
  for (const case_t& c : cases) {
    // The value stored by the previous row would win over the system language, so a row with 0 has
    // to delete it.
    if (c.stored) {
      ASSERT_TRUE(WriteRegistryDword(c.stored, u"main", u"Language"));
    } else {
      ASSERT_TRUE(DeleteRegistryValue(u"main", u"Language"));
    }
    const LocalizeInfoEx r = build(c.system);
    EXPECT_EQ(c.langid, r.langid) << c.stored;
    EXPECT_TRUE(r.errors.empty());
  }
}

TEST_F(LanguageTable, ChosenMemberThatIsNoObjectFallsBackToEnglish)
{
  // The member 1033 holds its own ID, so following it never reaches an object. The sound 1041
  // entry is not taken in its place: the built-in English is, with code page 1252 and not 932.
  file("lang_x.json", R"({"1033": 1033, "1041": {"langid": 1041, "caption": "J", "tag": "ja-JP", "codepage": 932}})");
  const LocalizeInfoEx r = build(1033);
  EXPECT_EQ((std::vector<std::string>{"Localaize data is not object."}), r.errors);
  EXPECT_EQ(1033, r.langid);
  EXPECT_EQ(1252, r.codepage);
}

TEST_F(LanguageTable, FirstMemberWhenNothingElseMatches)
{
  // Neither 5000 nor the usual fallback 1033 is in this table, so the first member is used.
  file("lang_x.json", R"({"3082": {"langid": 3082, "caption": "Spanish", "tag": "es-ES"}, "4100": {"tag": "zz"}})");
  EXPECT_EQ(u"es-ES", build(5000).tag);
}

TEST_F(LanguageTable, AppliedFields)
{
  file("lang_x.json", std::string("{\"1041\": ") + japanese + "}");
  const LocalizeInfoEx r = build(1041);
  EXPECT_EQ(u"Japanese", r.caption);
  EXPECT_EQ(u"lang_ja-JP", r.folder);
  EXPECT_EQ(932, r.codepage);
  EXPECT_EQ(1, r.ui_language);
  // The code page is appended to the clocale of the file: "JPN_JPN" and 932 give "JPN_JPN.932".
  EXPECT_EQ("JPN_JPN.932", r.clocale);
  EXPECT_EQ(0, r.wrap_first);
  // The array ends after its first element, so the second half keeps its default of 1.
  EXPECT_EQ(1, r.wrap_second);
  EXPECT_EQ(1, r.halfwidth);
  EXPECT_EQ(1, r.worddivider);
  EXPECT_EQ(70u, r.density);
  EXPECT_FLOAT_EQ(0.25f, r.space);
  EXPECT_EQ(128, r.charset);
  EXPECT_EQ(14, r.consolesize);
  EXPECT_TRUE(r.GetProportionalFonts().empty());  // no default faces with a charset
  EXPECT_EQ((std::vector<std::string>{"MS Gothic/400", "Bold/700"}), face_names(r.GetMonospaceFonts()));
  EXPECT_EQ((std::vector<std::string>{"MS Gothic/400", "Bold/700"}), face_names(r.GetConsoleFonts()));
}

TEST_F(LanguageTable, WrapFacesAndDefaults)
{
  // A single boolean for wrap sets both halves, an array sets them by position, and a value of
  // another type, such as "no", leaves both at 1. In the last row {"face": 3} and true are dropped
  // from the font list, and "B" gets the default weight of 400.
  struct case_t {
    const char* extra;
    int wrap_first, wrap_second;
    std::vector<std::string> console, proportional;
  } cases[] = {
      {R"("wrap": false)", 0, 0, {"Lucida Console/400"}, {"Trebuchet MS/400"}},
      {R"("wrap": "no")", 1, 1, {"Lucida Console/400"}, {"Trebuchet MS/400"}},
      {R"("wrap": [true, false], "font": {"monospace_wo_anti": "Lucida Console", "monospace": "Consolas"})",
       1,
       0,
       {"Lucida Console/400"},
       {"Trebuchet MS/400"}},
      {R"("font": {"proportional": [{"face": "A", "weight": 300}, {"face": 3}, true, "B"]})",
       1,
       1,
       {"Lucida Console/400"},
       {"A/300", "B/400"}},
  };
  for (const case_t& c : cases) {
    file("lang_x.json", std::string(R"({"1033": {"langid": 1033, "caption": "E", "tag": "en-US", )") + c.extra + "}}");
    const LocalizeInfoEx r = build(1033);
    EXPECT_EQ(c.wrap_first, r.wrap_first) << c.extra;
    EXPECT_EQ(c.wrap_second, r.wrap_second) << c.extra;
    // An English entry read from a file defaults to Lucida Console here, while the built-in
    // English used without files has Consolas.
    EXPECT_EQ(c.console, face_names(r.GetConsoleFonts())) << c.extra;
    EXPECT_EQ(c.proportional, face_names(r.GetProportionalFonts())) << c.extra;
  }
}

TEST_F(LanguageTable, OnlyInstalledLanguagesAreOfferedSortedByCaption)
{
  file("lang_x.json", R"({
    "1033": {"langid": 1033, "caption": "English", "tag": "en-US"},
    "1041": {"langid": 1041, "caption": "Japanese", "tag": "ja-JP"},
    "1031": {"langid": 1031, "caption": "Deutsch", "tag": "de-DE"},
    "1036": {"langid": 1036, "caption": "Fr", "tag": "fr-FR"},
    "1040": {"langid": 1040, "caption": "", "tag": "it-IT"},
    "1046": {"caption": "Portugues", "tag": "pt-BR"},
    "2057": "1033"})");
  // A language is installed if there is a folder named lang_ plus its tag, or a regular file named
  // game_ plus its tag and .pak. French drops out because its .pak is a folder, 1040 for its empty
  // caption, 1046 for its missing langid, and the alias 2057 adds no entry.
  for (const char* folder : {"lang_en-US", "lang_it-IT", "lang_pt-BR"}) fs::create_directory(dir_.path() / folder);
  file("game_ja-JP.pak", "");
  file("game_de-DE.pak", "");
  fs::create_directory(dir_.path() / "game_fr-FR.pak");
  const LocalizeInfoEx r = build(1040);
  std::vector<std::u16string> offered;
  for (const auto& l : r.languages) offered.push_back(l.caption);
  EXPECT_EQ((std::vector<std::u16string>{u"Deutsch", u"English", u"Japanese"}), offered);
  EXPECT_EQ(1040, r.langid);  // chosen although not offered
  EXPECT_EQ(u"lang_it-IT", r.folder);
}

TEST_F(LanguageTable, UiLanguageOfLangid)
{
  // The low ten bits of a langid hold the primary language, and they are 4 for all Chinese ones:
  // 1028, 2052, 3076, 4100, 5124 and 31748. They cannot tell the traditional variants (3) from the
  // simplified ones (2), so the whole ID matters.
  const std::pair<std::uint16_t, int> cases[] = {{1028, 3}, {3076, 3}, {5124, 3}, {31748, 3}, {1041, 1},
                                                 {2052, 2}, {4100, 2}, {2057, 0}, {1033, 0},  {0, 0}};
  for (const auto& [id, ui] : cases) EXPECT_EQ(ui, INTERNATIONAL::ui_language_of(id)) << id;
}

TEST_F(LanguageTable, LoaderErrors)
{
  // The comma operator creates the empty file first, as resize_file needs an existing one. The new
  // size is 4 GiB, one more than 32 bits can hold, and is set without writing any data.
  fs::resize_file((file("lang_big.json", ""), dir_.path() / "lang_big.json"), 0x100000000ull);
  std::string deep(101, '[');
  deep += std::string(101, ']');
  file("deep.json", deep);
  const std::pair<fs::path, std::string> cases[] = {
      {dir_.path() / "lang_big.json", "File size is too large."},
      {dir_.path() / "missing.json", "The system cannot find the file specified."},
      {fs::path(), "The parameter is incorrect."},
  };
  for (const auto& [path, text] : cases) {
    const auto result = INTERNATIONAL::load_json_object(path);
    // The loader returns either the object or an error text. This must be an ASSERT, since
    // std::get throws when the variant holds the other alternative.
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << path;
    EXPECT_EQ(text, std::get<std::string>(result));
  }
  EXPECT_TRUE(std::holds_alternative<std::string>(INTERNATIONAL::load_json_object(dir_.path() / "deep.json")));
}

TEST(BuiltLanguageFiles, LoadWithoutErrorsOrWarnings)
{
  // A profile of its own: a language the user chose on this machine would
  // win over the system's.
  temp_folder profile;
  ::setenv("GAME_USER_ROOT", profile.path().c_str(), 1);
  // The built language files lie one folder above the one GAME_TOOLS_DIR names, so that variable
  // has to be set for this test.
  const fs::path built = fs::path(std::getenv("GAME_TOOLS_DIR")).parent_path();
  const std::pair<std::uint16_t, std::u16string> cases[] = {{1033, u"en-US"}, {1041, u"ja-JP"}, {2052, u"zh-CN"},
                                                            {1028, u"zh-TW"}, {2057, u"en-US"}, {3076, u"zh-TW"}};
  for (const auto& [system, tag] : cases) {
    const LocalizeInfoEx r(built, system);
    EXPECT_TRUE(r.errors.empty()) << system;
    EXPECT_TRUE(r.warnings.empty()) << system;
    EXPECT_EQ(tag, r.tag) << system;
  }
  ::unsetenv("GAME_USER_ROOT");
}

TEST_F(LanguageTable, UnknownCodePagesFallBackTo1252WithAWarning)
{
  const struct {
    int codepage;
    bool known;
  } cases[] = {{42, false}, {0, false}, {12345, false}, {3, false}, {932, true}, {65001, true}, {1251, true}};
  for (const auto& c : cases) {
    file("lang_x.json", "{\"1041\": {\"langid\": 1041, \"caption\": \"J\", \"tag\": \"ja-JP\", \"codepage\": " +
                            std::to_string(c.codepage) + "}}");
    const LocalizeInfoEx r = build(1041);
    EXPECT_EQ(c.known ? c.codepage : 1252, r.codepage) << c.codepage;
    // The entry has no clocale, so even Japanese gets ENU_USA here. The suffix follows the code
    // page in use, not the one asked for: 12345 gives "ENU_USA.1252".
    EXPECT_EQ("ENU_USA." + std::to_string(r.codepage), r.clocale);
    const std::vector<std::string> warned{"lang_x.json:Unknown code page " + std::to_string(c.codepage) +
                                          "; 1252 is used."};
    EXPECT_EQ(c.known ? std::vector<std::string>{} : warned, r.warnings);
  }
}

TEST_F(LanguageTable, AFifoInPlaceOfALanguageFileIsAWarning)
{
  file("lang_a.json", std::string("{\"1033\": ") + english + "}");
  // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
  // loader that simply opened it would hang the test.
  ASSERT_EQ(0, ::mkfifo((dir_.path() / "lang_b.json").c_str(), 0600));
  const LocalizeInfoEx r = build(1033);
  EXPECT_EQ(1033, r.langid);
  ASSERT_EQ(1u, r.warnings.size());
  EXPECT_EQ(0u, r.warnings[0].find("lang_b.json:"));
}
