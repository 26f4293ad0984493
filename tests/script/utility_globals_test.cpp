/*
 * Checks the helper functions that scripts call as Lua globals: argument lists, number tests, text
 * splitting and cleaning, text entry and folder listings. The fixture registers them in a Lua
 * state of its own, and Run executes a piece of Lua and returns its results as text joined by
 * commas, or the error message. Text entry is tested from both sides, with the C++ test filling in
 * the pending request that the script opened. The listing test works on real files below the
 * program folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "lua_test_state.h"
#include "foundation/resource_paths.h"
#include "platform/module.h"
#include "script/text_input.h"
#include "script/utility_globals.h"

namespace {

class UtilityGlobalsTest : public testing::Test {
 protected:
  void SetUp() override
  {
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    RegisterUtilityGlobals(lua_.L());
  }
  std::string Run(const std::string& code) { return lua_.Run(code); }

  LuaTestState lua_;
};

TEST_F(UtilityGlobalsTest, ArgumentLists)
{
  struct Case {
    const char* code;
    const char* expected;
  };
  // _argc counts nils as well, so two nils and a 3 make 3. _argv counts from 1, or from the end
  // when negative, and drops a fraction: 1.9 is 1; 0 and places outside the list give nil. _reduce
  // drops that many values from the front, or from the back when negative, and yields no values at
  // all when the count exceeds the list. _nil_coalescing skips nil but not false.
  const Case cases[] = {
      {"return _argc()", "0"},
      {"return _argc(nil, nil, 3)", "3"},
      {"return _argv(-1, 'a', 'b')", "b"},
      {"return _argv(2, 'a', 'b')", "b"},
      {"return _argv(-2, 'a', 'b')", "a"},
      {"return _argv(1.9, 'a', 'b')", "a"},
      {"return _argv(3, 'a', 'b')", "nil"},
      {"return _argv(-3, 'a', 'b')", "nil"},
      {"return _argv(0, 'a', 'b')", "nil"},
      {"return _reduce(1, 'a', 'b', 'c')", "b,c"},
      {"return _reduce(-1, 'a', 'b', 'c')", "a,b"},
      {"return select('#', _reduce(5, 'a'))", "0"},
      {"return select('#', _reduce(-5, 'a'))", "0"},
      {"return _reduce()", "error: There is nothing in the arguments."},
      {"return _nil_coalescing(nil, false, 3)", "false"},
      {"return _nil_coalescing(nil, nil)", "error: There is no non-nil arguments."},
      {"return _nil_coalescing()", "error: There is no non-nil arguments."},
  };
  for (const Case& c : cases) {
    std::string result = Run(c.code);
    // The 7 characters of "error: " only mark the case. The rest is searched for within the
    // result, since Lua may put a position before the message.
    if (std::string(c.expected).rfind("error: ", 0) == 0)
      EXPECT_NE(result.find(c.expected + 7), std::string::npos) << c.code << " gave " << result;
    else
      EXPECT_EQ(result, c.expected) << c.code;
  }
}

TEST_F(UtilityGlobalsTest, NumberTests)
{
  EXPECT_EQ(Run("return IsInfinite(1/0), IsInfinite(-1/0), IsInfinite(0/0), IsInfinite(1)"), "true,true,false,false");
  // 0/0 is NaN in Lua. A string or a missing argument is not NaN, it simply answers false.
  EXPECT_EQ(Run("return IsNaN(0/0), IsNaN(1), IsNaN('x'), IsNaN()"), "true,false,false,false");
  // A string that reads as a number is tested by its value, so '12' is finite and 'abc' is not.
  EXPECT_EQ(Run("return IsFinite('12'), IsFinite('abc'), IsFinite(1/0), IsFinite({})"), "true,false,false,false");
}

TEST_F(UtilityGlobalsTest, Splitting)
{
  // The doubled backslashes pass decimal escapes on to Lua. The three bytes are one character in
  // UTF-8, yet the array has three entries because this function splits by bytes.
  EXPECT_EQ(Run("local t = ToCharacterArray('\\226\\130\\172') return #t, t[1] == '\\226', t[3] == '\\172'"),
            "3,true,true");
  EXPECT_EQ(Run("return #ToCharacterArray(''), #ToCharacterArray(), #ToGraphemeArray()"), "0,0,0");
  // Here the split is by what is seen as one character: e and the combining accent behind it,
  // bytes 204 and 129, stay together, and x is the second entry.
  EXPECT_EQ(Run("local t = ToGraphemeArray('e\\204\\129x') return #t, t[1] == 'e\\204\\129', t[2]"), "2,true,x");
}

TEST(RemoveNoPrintChar, CleansMarksTagsAndControls)
{
  struct Case {
    std::u16string text;
    bool strip;
    std::u16string expected;
  };
  // The strip argument governs the leading marks: "*@" goes only when it is true, while "[r]" goes
  // either way. "&+x" is removed but "&b" inside the text stays. A tab becomes a space; the
  // zero-width space and the control character vanish. Brackets with letters or nothing between
  // them are dropped, but "[a-b]" is kept, and a combining accent stays on its letter.
  const Case cases[] = {
      {u"*@Hello[r]", true, u"Hello"},     {u"*@Hello[r]", false, u"*@Hello"},
      {u"&+xA&bB{12}", true, u"A&bB"},     {u"a\tb", false, u"a b"},
      {u"a\u200Bb\u0007c", false, u"abc"}, {u"[ab][]{}[a-b]", false, u"[a-b]"},
      {u"e\u0301!", true, u"e\u0301!"},    {u"", true, u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RemoveNoPrintChar(c.text, c.strip), c.expected) << std::string(c.text.begin(), c.text.end());
}

TEST_F(UtilityGlobalsTest, RemoveNoPrintCharFromScripts)
{
  // Without the second argument the leading marks stay, as with false. A table instead of text
  // gives an empty string.
  EXPECT_EQ(Run("return _remove_no_print_char('*@Hi[r]', true), _remove_no_print_char('*@Hi[r]')"), "Hi,*@Hi");
  EXPECT_EQ(Run("return _remove_no_print_char({})"), "");
}

TEST_F(UtilityGlobalsTest, TextEntryWithoutTheWindowSide)
{
  // -2 means that no entry is pending.
  EXPECT_EQ(Run("return _inputed_text()"), "-2");
  Run("_input_text('Name?', 'Ann')");
  // Asserted because the lines below dereference the request.
  ASSERT_TRUE(PendingTextInput());
  EXPECT_EQ(PendingTextInput()->prompt, u"Name?");
  PendingTextInput()->text = u"Bob";
  PendingTextInput()->accepted = 1;
  EXPECT_EQ(Run("return _inputed_text()"), "1,Bob");
  // Fetching the result used up the request, so a second fetch finds none.
  EXPECT_EQ(Run("return _inputed_text()"), "-2");
  Run("_input_text(nil, 'start')");
  // With no answer given, accepted is still 0 and the text is the initial one. A nil prompt is
  // allowed.
  EXPECT_EQ(Run("return _inputed_text()"), "0,start");
}

TEST_F(UtilityGlobalsTest, ListingsSkipHiddenEntriesAndDots)
{
  std::filesystem::path root = std::filesystem::path(program_folder()) / "listing_fixture";
  // Leftovers of an interrupted run would show up in the listings.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "Sub");
  std::filesystem::create_directories(root / ".hidden_dir");
  for (const char* name : {"a.txt", "B.TXT", "c.dat", ".hidden.txt", "%s%d.log", "Σ.dat"})
    std::ofstream(root / name) << "x";
  lua_.Run(
      "files = _find_file('listing_fixture\\\\*.txt') dirs = _find_dir('listing_fixture\\\\*')"
      "all = _find_file('listing_fixture\\\\*')");
  // Collects a global Lua array into a set, so the order of the listing does not matter. Each
  // string is copied before its value is popped, and the last pop leaves the Lua stack as it was.
  auto names = [&](const char* global) {
    std::set<std::string> out;
    lua_getglobal(lua_.L(), global);
    for (int i = 1; i <= static_cast<int>(lua_objlen(lua_.L(), -1)); ++i) {
      lua_rawgeti(lua_.L(), -1, i);
      out.insert(lua_tostring(lua_.L(), -1));
      lua_pop(lua_.L(), 1);
    }
    lua_pop(lua_.L(), 1);
    return out;
  };
  // "*.txt" also finds B.TXT: case is ignored. The folder Sub is missing from the file listing
  // below even though its pattern matches.
  EXPECT_EQ(names("files"), (std::set<std::string>{"a.txt", "B.TXT"}));
  EXPECT_EQ(names("dirs"), (std::set<std::string>{"Sub"}));
  EXPECT_EQ(names("all"), (std::set<std::string>{"a.txt", "B.TXT", "c.dat", "%s%d.log", "Σ.dat"}));
  // Names match as data names do: a final sigma upper-cases to the capital.
  lua_.Run("sigma = _find_file('listing_fixture\\\\*ς.dat')");
  EXPECT_EQ(names("sigma"), (std::set<std::string>{"Σ.dat"}));
  // The pattern is formatted without arguments: its conversions stand as written.
  lua_.Run("logs = _find_file('listing_fixture\\\\%s%d*')");
  EXPECT_EQ(names("logs"), (std::set<std::string>{"%s%d.log"}));
  EXPECT_EQ(Run("return #_find_file('no_such_folder\\\\*')"), "0");
  // Patterns that climb above the program folder, even from inside an existing one, or that name
  // an absolute path or a drive give an empty list rather than an error.
  for (const char* outside : {"'..\\\\*'", "'listing_fixture/../../*'", "'/tmp/*'", "'C:\\\\*'"})
    EXPECT_EQ(Run(std::string("return #_find_dir(") + outside + ")"), "0") << outside;
  EXPECT_NE(Run("return _find_file({})").find("bad argument #1"), std::string::npos);
  std::filesystem::remove_all(root);
}

}  // namespace
