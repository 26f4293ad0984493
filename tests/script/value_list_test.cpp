// The value viewer's list: the code page line, the marker, the names up to
// "end" with their comments, the demo's file, and the cells of a value.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "script/script_variables.h"
#include "script/value_list.h"
#include "script/value_viewer.h"
#include "shell/main_window.h"
#include "shell/window_proc.h"
#include "platform/window_messages.h"

namespace {

TEST(ValueList, TheCodePageLineDecidesHowTheFileReads)
{
  const std::string accented = "caf\xc3\xa9";
  EXPECT_EQ(DecodeValueListText("// codepage 65001\r\n" + accented, 1252), u"// codepage 65001\r\ncafé");
  EXPECT_EQ(DecodeValueListText("x\n  //  codepage 65001 utf-8\n" + accented, 1252),
            u"x\n  //  codepage 65001 utf-8\ncafé");
  EXPECT_EQ(DecodeValueListText(accented, 1252), u"caf\u00c3\u00a9");
}

TEST(ValueList, NamesAfterTheMarkerUpToEndWithTheirComments)
{
  const std::u16string text =
      u"Before\tSkipped\r\n[V]\r\n"
      u"// a comment line\r\n"
      u"alpha_1 // first\r\n"
      u"  _beta\t/// second one\r\n"
      u"gamma\r\n"
      u"delta // fourth\r\n"
      u"end\r\n"
      u"omega // after the end\r\n";
  const ValueListEntries entries = ParseValueList(text, u"[V]");
  EXPECT_EQ(entries.names, (std::vector<std::string>{"alpha_1", "_beta", "gamma"}));
  // A name without a comment takes the next line's, whose name is passed.
  EXPECT_EQ(entries.comments, (std::vector<std::u16string>{u"first", u"second one", u"fourth"}));
  EXPECT_TRUE(ParseValueList(text, u"[OTHER]").names.empty());
  const ValueListEntries last = ParseValueList(u"[V]\nlonely", u"[V]");
  EXPECT_EQ(last.names, std::vector<std::string>{"lonely"});
  EXPECT_EQ(last.comments, std::vector<std::u16string>{u""});
}

TEST(ValueList, TheDemoFileListsItsVariables)
{
  std::ifstream in(DEMO_SCRIPT_FOLDER "/_variable.esc", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const ValueListEntries entries = ParseValueList(DecodeValueListText(bytes.str(), 1252), u"[VARIABLES]");
  ASSERT_FALSE(entries.names.empty());
  EXPECT_EQ(entries.names.front(), "TrialVisits");
  EXPECT_EQ(entries.names.size(), entries.comments.size());
}

TEST(ValueList, CellsShowTheLowWordSignedAndInHex)
{
  ScriptVariables().clear();
  SetScriptVariable("minus", -1);
  const ValueCells minus = ValueCellsOf("minus");
  EXPECT_EQ(minus.decimal, "-1");
  EXPECT_EQ(minus.hexadecimal, "ffffffff");
  const ValueCells unset = ValueCellsOf("never_set");
  EXPECT_EQ(unset.decimal, "0");
  EXPECT_EQ(unset.hexadecimal, "00000000");
  ScriptVariables().clear();
}

// Headless the window cannot open, but the word is taken: in a window only,
// at the end of what was typed, without regard to case.
TEST(ValueList, TheWordIsTakenInAWindowAtTheEndOfTheTyping)
{
  const auto type = [](const std::string& text) {
    clear_typed_characters();
    for (const char c : text) MainWindowProc(WM_CHAR, static_cast<WPARAM>(c), 0);
  };
  ASSERT_EQ(ValueViewerWord(), "showvars");
  main_window::windowed_state = 0;
  type("xxShowVars");
  OpenValueViewerOnWord();
  EXPECT_EQ(typed_characters(), "xxShowVars");
  main_window::windowed_state = 1;
  type("showvarsx");
  OpenValueViewerOnWord();
  EXPECT_EQ(typed_characters(), "showvarsx");
  type("xxShowVars");
  OpenValueViewerOnWord();
  EXPECT_EQ(typed_characters(), "");
}

}  // namespace
