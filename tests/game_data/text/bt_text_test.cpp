/*
 * Checks the text table, the messages built from it, the bounded print functions and the names of
 * keys. Table tests load small documents into tables of their own and compare both the entries and
 * the logged warnings. Message tests instead write a document into the program's data folder,
 * where the process-wide table reads it, then fill placeholders and compare the result. In that
 * document group 1 holds names by id and group 2 the message texts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game_data/text/bt_printf.h"
#include "game_data/text/bt_text.h"
#include "backends/input/di_application.h"
#include "game_data/text/bt_text_table.h"
#include "game_data/text/key_name_text.h"
#include "shell/language_table.h"
#include "game_data/bt_text_fixture.h"
#include "foundation/file_layer.h"
#include "platform/module.h"
#include "support/temp_folder.h"

namespace tobiro::battle {
namespace {

using bt_text_fixture::array;
using bt_text_fixture::document;

std::u16string wide_of(const bt_text_entry_t* e)
{
  // A null entry gives an empty string here, so it looks the same as an empty text; tests that
  // care about absence check the pointer first.
  const basic_string_t<char16_t>& w = bt_text_entry_t::wide(e);
  return std::u16string(w.c_str(), w.length());
}

// Loads a document into a fresh table and gives the log lines it wrote.
std::string load_logging(bt_text_table_t& table, const std::vector<std::uint8_t>* bytes)
{
  ::testing::internal::CaptureStderr();
  // Null bytes with size 0 stand for a file that could not be read.
  table.load(bytes ? bytes->data() : nullptr, bytes ? bytes->size() : 0);
  return ::testing::internal::GetCapturedStderr();
}

class BtTextTableTest : public ::testing::Test {
 protected:
  // gtest makes a new fixture, and so a new folder, for each test; the variable therefore has to
  // be set again each time.
  void SetUp() override { ::setenv("GAME_USER_ROOT", folder_.path().c_str(), 1); }
  temp_folder folder_;
};

TEST_F(BtTextTableTest, UnreadableFileOrWrongRootLoadsNothing)
{
  bt_text_table_t missing;
  EXPECT_EQ(load_logging(missing, nullptr), "battle\\btText(165): warning: btText load error.\r\n");
  EXPECT_EQ(missing.find(1, 1), nullptr);

  // A well-formed document, but with an array as its root where the table expects an object.
  tdx_writer_t root = tdx_writer_begin_array();
  root.put_string("1");
  std::vector<std::uint8_t> bytes;
  root.finish(bytes);
  bt_text_table_t wrong_root;
  EXPECT_EQ(load_logging(wrong_root, &bytes), "battle\\btText(162): warning: btText unknown root type.\r\n");
  EXPECT_EQ(wrong_root.find(1, 1), nullptr);
}

TEST_F(BtTextTableTest, BadGroupsAndValuesAreSkippedTheRestLoads)
{
  // Each bad part is followed by a good one: text 7 after the number at 6, and group 2 after the
  // broken group 3. This shows that loading goes on in both cases.
  const auto bytes = document({
      {"1", {{"5", "five"}, {"6", 66}, {"7", "seven"}}},
      {"3", {}, true},
      {"2", {{"9", "nine"}}},
  });
  bt_text_table_t table;
  EXPECT_EQ(load_logging(table, &bytes),
            "battle\\btText(154): warning: btText unknown value type. 6\r\n"
            "battle\\btText(158): warning: btText unknown group type.\r\n");
  EXPECT_EQ(wide_of(table.find(1, 5)), u"five");
  EXPECT_EQ(table.find(1, 6), nullptr);
  EXPECT_EQ(wide_of(table.find(1, 7)), u"seven");
  EXPECT_EQ(wide_of(table.find(2, 9)), u"nine");
}

TEST_F(BtTextTableTest, ArraysKeysAndSharedTexts)
{
  // Keys are read as leading numbers: blanks, zeros and trailing letters do not count, so the
  // group is 4. A key without digits gives 0, and -1 wraps to 0xFFFFFFFF. "08" is the same id as
  // "8", and the later text wins.
  const auto bytes = document({
      {"  0004xyz",
       {{"1", array{"only"}},
        {"2", array{"a", std::nullopt, "c"}},
        {"3", array{}},
        {"abc", "zero"},
        {"-1", "all bits"},
        {"8", "same"},
        {"08", "replaced"},
        {"9", "same"},
        {"10", "same"}}},
  });
  bt_text_table_t table;
  EXPECT_EQ(load_logging(table, &bytes), "");
  struct at_case {
    std::uint32_t id, index;
    const char16_t* text;  // null: absent
  };
  // The first element names its type so that the list type can be deduced. A null inside an array
  // keeps its place as an empty text, so index 2 is still "c", while an empty array has no entry
  // even at index 0.
  for (const at_case& c : {at_case{1, 0, u"only"},
                           {1, 1, nullptr},
                           {2, 0, u"a"},
                           {2, 1, u""},
                           {2, 2, u"c"},
                           {2, 3, nullptr},
                           {3, 0, nullptr},
                           {0, 0, u"zero"},
                           {0xFFFFFFFFu, 0, u"all bits"},
                           {8, 0, u"replaced"},
                           {9, 0, u"same"}}) {
    const bt_text_entry_t* e = table.find_at(4, c.id, c.index);
    if (!c.text) {
      EXPECT_EQ(e, nullptr) << c.id << "/" << c.index;
    } else {
      // Stops the test before a missing entry would be compared as if it were an empty text.
      ASSERT_NE(e, nullptr) << c.id << "/" << c.index;
      EXPECT_EQ(wide_of(e), c.text);
    }
  }
  // Identical texts share one string.
  EXPECT_EQ(table.find(4, 9)->text.c_str(), table.find(4, 10)->text.c_str());
}

TEST(BtTextEntryTest, FormsAreMadeOnceAndDroppedOnAssign)
{
  bt_text_entry_t e;
  bt_text_assign(e, basic_string_t<char8_t>(u8"na\u00efve"));
  const basic_string_t<char16_t>& w = bt_text_entry_t::wide(&e);
  EXPECT_EQ(std::u16string(w.c_str()), u"na\u00efve");
  // The same address on a second request shows that the wide form was kept, not made again.
  EXPECT_EQ(&bt_text_entry_t::wide(&e), &w);
  bt_text_assign(e, basic_string_t<char8_t>(u8"new"));
  // Asks for the form again after the assign, which must have dropped the old one.
  EXPECT_EQ(std::u16string(bt_text_entry_t::wide(&e).c_str()), u"new");
  EXPECT_EQ(std::string(bt_text_entry_t::ansi(&e).c_str()), "new");
  EXPECT_EQ(bt_text_entry_t::wide(nullptr).length(), 0);
}

// The process-wide table reads the document from the program's data folder.
class BtMessageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite()
  {
    // The long keys are ids in decimal whose top byte gives the kind: 16777217 is 0x01000001, a
    // trap, 33554433 is 0x02000001, an item, and 268435457 is 0x10000001, a skill.
    const auto bytes = document({
        {"1",
         {{"10", "Aki"},
          {"77", "Slime"},
          {"16777217", "Pit"},
          {"33554433", "Herb"},
          {"33554434", "Stone"},
          {"268435457", "Fire"},
          {"99", "$1 50% off $& <unit>"}}},
        {"2",
         {{"1", "<unit> hits <unit> for <num>."},
          {"2", "<unit> finds <item> and <item2>."},
          {"3", "A <wGreat> sword<sa> of <d>fire<ix>!<i>"},
          {"4", array{"zero", "one <col>"}},
          {"5", "<skill>/<trap>/<item>"}}},
    });
    const std::u16string path = program_folder() + u"data/btText.dat";
    // Must happen before the first message is built, because that is when the shared table is
    // needed.
    ASSERT_TRUE(SaveFile(path.c_str(), bytes.data(), bytes.size(), false));
  }
};

std::u16string body(const bt_message_t& m) { return m.body; }

TEST_F(BtMessageTest, PlaceholdersColoursAndTags)
{
  struct message_case {
    const char* what;
    bt_message_t message;
    const char16_t* expected;
    std::int32_t items;
  };
  // The lambdas are called on the spot, so the messages are finished before the loop starts. The
  // put functions change the message passed in and also return it. In the tags row <wGreat> leaves
  // its word behind, while the other tags vanish.
  const message_case cases[] = {
      {"unit twice, party colour, number",
       [] {
         bt_message_t m = bt_text_plain(1);
         bt_message_put_unit(m, 10);
         return bt_message_put_num(m, -5);
       }(),
       u"[80ffff]Aki[] hits [80ffff]Aki[] for -5.", 0},
      {"other unit colour",
       [] {
         // A placeholder that nothing was put into stays in the text as written.
         bt_message_t m = bt_text_plain(1);
         return bt_message_put_unit(m, 77);
       }(),
       u"[ff8000]Slime[] hits [ff8000]Slime[] for <num>.", 0},
      {"two items then a third",
       [] {
         // The first item fills <item> and the second <item2>. The third finds no placeholder and
         // leaves the text alone, yet it is still counted.
         bt_message_t m = bt_text_plain(2);
         game_id_colored_name(m, 0x02000001u);
         game_id_colored_name(m, 0x02000002u);
         return game_id_colored_name(m, 0x02000001u);
       }(),
       u"<unit> finds [ffff40]Herb[] and [ffff40]Stone[].", 3},
      {"tags", bt_text_plain(3), u"A Great sword of fire!", 0},
      {"array element and colour text",
       [] {
         bt_message_t m = bt_text_plain(4, 1);
         return bt_message_put_col(m, u"[]");
       }(),
       u"one []", 0},
      {"kinds by id",
       [] {
         // Only the first two ids have an effect, filling <skill> and <trap>. Those with top byte
         // 0x09 and 0x11 change neither the text nor the item count.
         bt_message_t m = bt_text_plain(5);
         game_id_colored_name(m, 0x10000001u);
         game_id_colored_name(m, 0x01000001u);
         game_id_colored_name(m, 0x09000001u);
         return game_id_colored_name(m, 0x11000001u);
       }(),
       u"[ff80ff]Fire[]/[40ff40]Pit[]/<item>", 0},
      {"a unit id, an item without a name and a skill of kind 18",
       [] {
         // An id without a name still uses up its placeholder, leaving the colour marks around
         // nothing, and the unnamed item is still counted. An id with top byte 0, such as 10, is
         // taken as a unit.
         bt_message_t m = bt_text_plain(5);
         game_id_colored_name(m, 0x06000099u);
         game_id_colored_name(m, 0x12000001u);
         bt_message_t unit = bt_text_plain(1);
         game_id_colored_name(unit, 10);
         m.body += u" " + unit.body;
         return m;
       }(),
       u"[ff80ff][]/<trap>/[ffff40][] [80ffff]Aki[] hits [80ffff]Aki[] for <num>.", 1},
      {"names inserted as written",
       [] {
         // The name holds $1 and $&, which a regular expression replacement would expand, and
         // <unit> itself, which must not be filled a second time.
         bt_message_t m = bt_text_plain(1);
         return bt_message_put_unit(m, 99);
       }(),
       u"[ff8000]$1 50% off $& <unit>[] hits [ff8000]$1 50% off $& <unit>[] for <num>.", 0},
      {"absent name keeps its colour",
       [] {
         bt_message_t m = bt_text_plain(1);
         return bt_message_put_unit_coloured(m, 12345, u"[123456]");
       }(),
       u"[123456][] hits [123456][] for <num>.", 0},
      {"absent message", bt_text_plain(4242), u"", 0},
      {"kind 8 changes nothing",
       [] {
         // The unknown kind has to return the message unchanged, with its placeholders intact.
         bt_message_t m = bt_text_plain(5);
         return bt_text_replace_tag(m, 8, u"x", nullptr);
       }(),
       u"<skill>/<trap>/<item>", 0},
  };
  for (const message_case& c : cases) {
    EXPECT_EQ(body(c.message), c.expected) << c.what;
    EXPECT_EQ(c.message.item_count, c.items) << c.what;
    // text() is a separate string from body, so both are compared, the former by length as well.
    EXPECT_EQ(std::u16string(c.message.text().c_str(), c.message.text().length()), c.expected) << c.what;
  }
  EXPECT_EQ(wide_of(bt_text_find_at(2, 4, 0)), u"zero");
}

TEST(BtPrintfTest, FormatsAndCutsToTheBuffer)
{
  char16_t small[64];
  EXPECT_EQ(swprintf_64(small, u"%s=%d", u"x", 42), 4);
  EXPECT_EQ(std::u16string(small), u"x=42");
  const std::u16string long_text(100, u'a');
  // The result is the number of characters written, not the 100 that were asked for: 63 and the
  // terminator fill the 64.
  EXPECT_EQ(swprintf_64(small, u"%s", long_text.c_str()), 63);
  EXPECT_EQ(std::u16string(small), long_text.substr(0, 63));
  char16_t big[1024];
  // Here %S takes narrow text, while %s above takes 16-bit text.
  EXPECT_EQ(swprintf_1024(big, u"%S", "narrow"), 6);
  EXPECT_EQ(std::u16string(big), u"narrow");
}

}  // namespace
}  // namespace tobiro::battle

namespace tobiro::battle {
namespace {

TEST(KeyNameTextTest, WhiteSpaceRemovedForLanguagesWithoutWordDividers)
{
  struct strip_case {
    const char16_t* in;
    const char16_t* out;
  };
  // Covers the plain space, the tab and the wide space U+3000, at the ends as well as between
  // words.
  for (const strip_case& c : {strip_case{u"Page Down", u"PageDown"},
                              {u" Num\t5 ", u"Num5"},
                              {u"\u30b9\u30da\u30fc\u30b9\u3000\u30ad\u30fc", u"\u30b9\u30da\u30fc\u30b9\u30ad\u30fc"},
                              {u"", u""}}) {
    EXPECT_EQ(remove_white_space(c.in), c.out);
  }
}

TEST(KeyNameTextTest, NamesComeFromTheKeyTable)
{
  const std::u16string expected = DIApplication::GetKeyNameByVk(0x0D);
  const basic_string_t<char16_t> name = key_name_text(0x0D);
  // Two empty names would also compare equal, so the table must really have a name for this key.
  EXPECT_FALSE(expected.empty());
  const std::u16string shown(name.c_str(), name.length());
  // The expected form depends on whether the current language divides words, so the test holds for
  // either kind.
  if (INTERNATIONAL::LocalizeInfoEx::instance().worddivider)
    EXPECT_EQ(shown, expected);
  else
    EXPECT_EQ(shown, remove_white_space(expected));
}

}  // namespace
}  // namespace tobiro::battle
