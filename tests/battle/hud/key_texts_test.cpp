/*
 * Checks how key names become the texts of the guide, from joining and substituting names up to
 * the Lua function that scripts call. input_key_text takes a row number and a device, builds the
 * text from the current bindings where the row names commands, and otherwise falls back to the
 * text table or a dash. The bindings are one shared object that tests edit in place, so the
 * fixture saves them, starts from the defaults and restores them afterwards. Many expected texts
 * are built with hud_key_text and key_name_text rather than written out, so they follow the
 * default bindings.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/hud/key_text_script_functions.h"
#include "battle/hud/key_texts.h"
#include "foundation/utf_text.h"
#include "foundation/service_slot.h"
#include "game_data/keys/key_bindings.h"
#include "game_data/text/key_name_text.h"
#include "gauge_world.h"
#include "script/lua_test_state.h"
#include "support/script_api_install.h"

namespace {

using namespace tobiro::Interface;
using tobiro::battle::key_bindings;
using tobiro::battle::key_bindings_t;

constexpr int kKeyboard = 2;
constexpr int kPad = 3;

std::u16string name_of(int vk) { return std::u16string(tobiro::battle::key_name_text(vk).view()); }

// Every case starts from the default bindings and puts the player's back.
class KeyTexts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gauge_world::install(); }
  // The copy in the initializer list is taken before the body overwrites the shared bindings;
  // assigning saved_ in the body after the defaults would lose the player's keys.
  KeyTexts() : saved_(key_bindings()) { key_bindings() = key_bindings_t::make_defaults(); }
  ~KeyTexts() override
  {
    key_bindings() = saved_;
    // The overlaps follow from the bindings, so they are rebuilt once the saved ones are back.
    key_bindings().rebuild_overlaps();
  }

  // The result is dereferenced unchecked, so use this only with arguments for which input_key_text
  // yields a text.
  static std::u16string input(int id, int device, int mode, bool strip)
  {
    return *input_key_text(id, device, mode, strip);
  }
  // The four key codes are packed from the lowest byte up as left, up, right, down: 0x41, 0x57,
  // 0x44, 0x53.
  static void bind_wasd() { key_bindings().dir_keys1 = 0x53445741u; }  // left A, up W, right D, down S

 private:
  key_bindings_t saved_;
};

TEST_F(KeyTexts, JoiningDropsRepeatsAndWrapsOnlyTwoOrMore)
{
  // Empty and repeated names are dropped before the brackets are decided. "A", "A", "B" leaves two
  // names and is wrapped, while "", "A", "A" leaves one and stays bare although wrap is set.
  const struct {
    std::u16string a, b, c;
    bool wrap;
    std::u16string joined;
  } cases[] = {
      {u"A", u"A", u"B", true, u"(A / B)"},    {u"A", u"", u"", true, u"A"}, {u"", u"A", u"A", true, u"A"},
      {u"A", u"B", u"C", false, u"A / B / C"}, {u"", u"", u"", true, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(join_key_texts(c.a, c.b, c.c, c.wrap), c.joined) << int(c.joined.size());
}

TEST_F(KeyTexts, RowsWithoutADeviceTextComeFromTheTextTableAndNoneGivesADash)
{
  // The device chooses the text column, 0 to 3 giving row, book, key and pad. A row with no text
  // and a device outside that range both end in a dash.
  EXPECT_EQ(input(329, 0, 0, false), u"row329");
  EXPECT_EQ(input(329, 1, 0, false), u"book329");
  EXPECT_EQ(input(329, kKeyboard, 0, false), u"key329");
  EXPECT_EQ(input(329, kPad, 0, false), u"pad329");
  EXPECT_EQ(input(330, kKeyboard, 0, false), u"-");
  EXPECT_EQ(input(329, 7, 0, false), u"-");
}

TEST_F(KeyTexts, RowsNameTheKeysOfTheirCommands)
{
  const std::u16string key1 = hud_key_text(1, 1);
  ASSERT_FALSE(key1.empty());
  EXPECT_EQ(input(321, kKeyboard, 0, false), key1);
  EXPECT_EQ(input(316, kKeyboard, 0, false), hud_key_text(1, 2));
  // On the keyboard Escape (0x1B) is joined to the bound key; the pad line below has no such
  // addition.
  EXPECT_EQ(input(325, kKeyboard, 0, false), join_key_texts(hud_key_text(1, 7), name_of(0x1B), u"", false));
  EXPECT_EQ(input(325, kPad, 0, false), hud_key_text(2, 7).empty() ? u"-" : hud_key_text(2, 7));
}

// The switch is the first binding's code on the device.
TEST_F(KeyTexts, TheAlternateSwitchOfTheDeviceChangesThreeRows)
{
  const std::u16string plus = u" + ";
  const std::uint32_t bound = key_bindings().bind1.code;
  // A code of 0 leaves no switch on either device. The old value is kept in bound, because the
  // second half of the test restores just its low byte.
  key_bindings().bind1.code = 0;
  EXPECT_EQ(input(318, kKeyboard, 0, false), hud_key_text(1, 3) + plus + u"row316");
  EXPECT_EQ(input(319, kKeyboard, 0, false), hud_key_text(1, 1) + plus + u"row316");
  EXPECT_EQ(input(317, kKeyboard, 0, false), u"key317");
  key_bindings().bind1.code = bound & 0xFFu;  // the keyboard's only
  EXPECT_EQ(input(317, kKeyboard, 0, false), hud_key_text(1, 1) + plus + u"row316");
  EXPECT_EQ(input(318, kKeyboard, 0, false), hud_key_text(1, 4).empty() ? u"-" : hud_key_text(1, 4));
  EXPECT_EQ(input(319, kKeyboard, 0, false), hud_key_text(1, 1) + plus + u"row318");
  // The mask removed the pad's part of the code, so the pad still has no switch and keeps its
  // table text.
  EXPECT_EQ(input(317, kPad, 0, false), u"pad317");
}

TEST_F(KeyTexts, TheDirectionRowNamesKeysOnlyWhenTheyAreNotTheArrows)
{
  EXPECT_EQ(input(320, kKeyboard, 0, false), u"key320");
  bind_wasd();
  // Names of one character each run together without separators, in the order up, left, down,
  // right, and so not in the order they are packed.
  EXPECT_EQ(input(320, kKeyboard, 0, false), u"WASD");
  EXPECT_EQ(input(320, kPad, 0, false), u"pad320");
  // Mode 2 adds the direction text to the first command's keys; mode 1
  // takes it from the first text column.
  EXPECT_EQ(input(321, kKeyboard, 2, false), hud_key_text(1, 1) + u" + WASD");
  EXPECT_EQ(input(321, kKeyboard, 1, false), hud_key_text(1, 1) + u" + row320");
  // Names longer than one character are joined with separators.
  key_bindings().dir_keys1 = 0x28272641u;  // A in place of the left arrow
  // The lowest byte, 0x41, is left, then come 0x26 up, 0x27 right and 0x28 down. Shown as up,
  // left, down, right, this gives 0x26, 0x41, 0x28, 0x27.
  EXPECT_EQ(display_key_text(320, kKeyboard, true),
            u"(" + name_of(0x26) + u" / " + name_of(0x41) + u" / " + name_of(0x28) + u" / " + name_of(0x27) + u")");
}

TEST_F(KeyTexts, StrippingKeepsTheFirstKeyOfEachLine)
{
  // Only the low byte is replaced, so the other bits of the binding keep their value.
  key_bindings().bind6b.code = (key_bindings().bind6b.code & ~0xFFu) | 0x51u;  // Q beside Tab
  const std::u16string both = input(323, kKeyboard, 0, false);
  EXPECT_EQ(both, name_of(0x09) + u" / " + name_of(0x51));
  EXPECT_EQ(input(323, kKeyboard, 0, true), name_of(0x09));
}

// Names with characters that patterns and replacements treat specially
// are swapped as plain text.
TEST_F(KeyTexts, NamesAreSubstitutedAsPlainText)
{
  // As a pattern, "A+" would swallow both letters of "AA+"; as plain text it matches from the
  // second A, so one A stays in front. "$&1" must appear literally, "." must match just the full
  // stop, and the empty name must be skipped, since it would match everywhere.
  const std::vector<std::pair<std::u16string, std::u16string>> names{
      {u"A+", u"$&1"}, {u"(B)", u"$2"}, {u".", u"dot"}, {u"", u"never"}};
  std::u16string text = u"AA+ / (B) / X.";
  substitute_names(text, names);
  EXPECT_EQ(text, u"A$&1 / $2 / Xdot");
}

}  // namespace

namespace {

class KeyTextScript : public KeyTexts {
 protected:
  // A static function hides the base's, so the base setup is called explicitly. The key text
  // functions are provided before the script API is installed, and both precede the Lua state,
  // which is a member built per test.
  static void SetUpTestSuite()
  {
    KeyTexts::SetUpTestSuite();
    ProvideKeyTextScriptFunctions();
    install_script_api();
  }
  // The arguments are pasted into the Lua source as they are, so they must be valid Lua.
  std::string run(const std::string& args) { return lua_.Run("return _BTL_GetInputKeyText(" + args + ")"); }
  LuaTestState lua_;
};

TEST_F(KeyTextScript, CommandsNameBindingsOrGuideRows)
{
  const std::string ctrl = u16_to_utf8(hud_key_text(1, 1));
  EXPECT_EQ(run("1, 2, false, false"), ctrl);
  EXPECT_EQ(run("1, 0, false, false"), "") << "no key set";
  // Row 315 either way: the first form's device by its third argument.
  EXPECT_EQ(run("1000, 0, true, false"), "row315");
  EXPECT_EQ(run("1000, 0, false, false"), "key315");
  EXPECT_EQ(run("2000, 0, true, true"), "key315");
  // Numbers from 1000 count on from row 315, so 1006 is row 321, whose keys are those of the first
  // command.
  EXPECT_EQ(run("1006, 0, false, false"), ctrl);
  // With two arguments missing the call fails, and Run hands the failure back as text.
  EXPECT_NE(run("1000, 0").find("error"), std::string::npos);
}

}  // namespace
