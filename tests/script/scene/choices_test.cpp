// Choice menus: the marks of the rows, the shortcut keys, choosing and
// cancelling, and the answers a replay takes from the history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/input/di_application.h"
#include "backends/text_startup.h"
#include "script/log_capture.h"
#include "menu_toolkit/backdrop_blur.h"
#include "scene_fixture.h"
#include "script/scene/choice_menu_request.h"
#include "script/message/backlog.h"
#include "script/replay_state.h"
#include "script/scene/select_menu.h"
#include "script/script_variables.h"
#include "shell/frame_control.h"

namespace {

// Builds choice menus, answers them by sending messages straight to SelectMenuCallback, and checks
// the answer in the script variables Result and Code, the choice history and the backlog.
// AddSelectItem gathers rows in Choices().pending, and RunSelect then opens that menu, or one made
// from its own texts, unless a replay answers instead. All of this state is global, so Reset runs
// before and after each test. A second fixture draws the menus on the device and reads back where
// they stand.
class ChoicesTest : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override
  {
    Reset();
    // One test points g_input at an object on its own stack, so the pointer must not stay for the
    // next test.
    g_input = nullptr;
  }
  // The loop ends because deleting a menu takes it out of List(). Choices() is cleared as well,
  // since its pending pointer may name one of the menus just deleted.
  static void Reset()
  {
    while (!CMenu::List().empty()) delete CMenu::List().back();
    Choices() = {};
    ChoiceHistory().clear();
    GetReplayState() = {};
    GetMessageBacklog().Clear();
    SetScriptVariable("Result", 0);
    SetScriptVariable("Code", 0);
  }
  static void Select(int32_t id, bool cancel, std::vector<std::string> texts = {})
  {
    // RunSelect is given sixteen texts here; the empty ones add no rows to a pending menu.
    texts.resize(16);
    RunSelect(id, cancel, 0, texts);
  }
  static CSelectMenu* Open()
  {
    // The cast is unchecked, so it holds as long as the newest menu in the list is a CSelectMenu.
    return CMenu::List().empty() ? nullptr : static_cast<CSelectMenu*>(CMenu::List().back());
  }
};

TEST_F(ChoicesTest, MarksShapeTheRows)
{
  struct Case {
    const char16_t* text;
    const char16_t* shown;
    uint32_t flags;
    uint32_t colour;
  };
  // Marks are stripped and the rest gets a space on each side, so "! Zeta" keeps its own space and
  // shows two in front. "&" makes the next character a shortcut and shows it in capitals after the
  // text; "&-" keeps it hidden. "*" and "@" set different flags but share a colour.
  const Case cases[] = {
      {u"Plain", u" Plain ", 0, 0xFFFFFFFF},
      {u"&+xBeta", u" Beta(X) ", 0, 0xFFFFFFFF},
      {u"&yBeta", u" Beta(Y) ", 0, 0xFFFFFFFF},
      {u"&-1Alpha", u" Alpha ", 0, 0xFFFFFFFF},
      {u"*Gamma", u" Gamma ", CMenu::kItemUnselectable, 0xFF0090FF},
      {u"@Delta", u" Delta ", CMenu::kItemUndecidable, 0xFF0090FF},
      {u"+Eps", u" Eps ", CMenu::kItemCentred, 0xFFFFFFFF},
      {u"! Zeta", u"  Zeta ", 0, 0xFFFFFFFF},
  };
  for (const Case& c : cases) AddSelectItem(c.text, 3, u"");
  // Taken now because RunSelect empties pending; the menu itself stays open and is checked again
  // after Select.
  CSelectMenu* menu = Choices().pending;
  ASSERT_NE(menu, nullptr);
  // Equal counts keep cases[i] inside the table in the loop below.
  ASSERT_EQ(menu->GetItemCount(), static_cast<int>(std::size(cases)));
  for (int i = 0; i < menu->GetItemCount(); ++i) {
    EXPECT_EQ(menu->GetItem(i).text, cases[i].shown) << i;
    EXPECT_EQ(menu->GetItem(i).flags, cases[i].flags) << i;
    EXPECT_EQ(menu->GetItem(i).colour, cases[i].colour) << i;
  }
  // "!" makes its row the default: the eighth row is index 7, and it becomes the selection once
  // the menu opens.
  EXPECT_EQ(Choices().default_cursor, 7);
  // A digit is entered twice, as '1' and as 0x61 for the numeric pad, so three marked rows make
  // four shortcuts.
  const std::map<uint8_t, int32_t> keys = {{'X', 1}, {'Y', 2}, {'1', 3}, {0x61, 3}};
  // With the sizes equal and each expected key found, there can be no extra shortcut.
  ASSERT_EQ(menu->shortcuts.size(), keys.size());
  for (const auto& [key, item] : keys) EXPECT_EQ(menu->shortcuts.at(key).item, item) << int(key);
  Select(1, false);
  EXPECT_EQ(menu->selection, 7);
  EXPECT_EQ(Choices().pending, nullptr);
}

TEST_F(ChoicesTest, ARowOfMarksOnlyDiscardsThePendingMenu)
{
  AddSelectItem(u"First", 0, u"");
  ASSERT_EQ(CMenu::List().size(), 1u);
  // Nothing is left to show after the mark, so the whole menu goes, "First" included, and the
  // default cursor is back at -1.
  AddSelectItem(u"!", 0, u"");
  EXPECT_TRUE(CMenu::List().empty());
  EXPECT_EQ(Choices().pending, nullptr);
  EXPECT_EQ(Choices().default_cursor, -1);
}

TEST_F(ChoicesTest, AHiddenShortcutIsChosenByItsKeyAndTheNumericPad)
{
  for (const uint8_t key : {uint8_t('1'), uint8_t(0x61)}) {
    Reset();
    DIApplication input;
    g_input = &input;
    frame_control.active = 1;
    // The codes differ from the row numbers, so Result 1 and Code 7 can be told apart.
    AddSelectItem(u"Zero", 5, u"");
    AddSelectItem(u"&-1One", 7, u"");
    Select(3, false);
    CSelectMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetItem(1).text, u" One ");
    SelectMenuCallback(menu, CMenu::kMsgFrame, 0, nullptr);
    ASSERT_EQ(Open(), menu) << "nothing is pressed yet";
    // 0x80 is the bit DirectInput sets for a key that is down.
    input.keys[key] = 0x80;
    SelectMenuCallback(menu, CMenu::kMsgFrame, 0, nullptr);
    EXPECT_EQ(Open(), nullptr) << int(key);
    EXPECT_EQ(GetScriptVariable("Result"), 1);
    EXPECT_EQ(GetScriptVariable("Code"), 7);
  }
}

TEST_F(ChoicesTest, ChoosingAndCancellingAnswerAndRecord)
{
  Select(4, true, {"North", "South"});
  // The argument of kMsgDecide is the row. Rows made from RunSelect's texts have no code of their
  // own, so South answers 1 in both Result and Code.
  SelectMenuCallback(Open(), CMenu::kMsgDecide, 1, nullptr);
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(GetScriptVariable("Result"), 1);
  EXPECT_EQ(GetScriptVariable("Code"), 1);
  ASSERT_FALSE(GetMessageBacklog().records().empty());
  EXPECT_EQ(GetMessageBacklog().records().back().lines, std::vector<std::u16string>{u" South "});
  EXPECT_EQ(GetMessageBacklog().records().back().name, u"選択肢") << "the built-in name of a choice";

  Select(5, true, {"East", "West"});
  SelectMenuCallback(Open(), CMenu::kMsgCancel, 0, nullptr);
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(GetScriptVariable("Result"), -1);
  EXPECT_EQ(GetScriptVariable("Code"), -1);
  EXPECT_EQ(GetMessageBacklog().records().size(), 2u) << "the cancel is recorded too";
  EXPECT_EQ(GetMessageBacklog().records().back().name, u"選択肢");
  EXPECT_EQ(GetMessageBacklog().records().back().lines, std::vector<std::u16string>{u"キャンセル"});

  // Without cancel the message changes nothing: the menu stays, the history keeps its two records
  // and the choice is still running.
  Select(6, false, {"Up", "Down"});
  SelectMenuCallback(Open(), CMenu::kMsgCancel, 0, nullptr);
  EXPECT_NE(Open(), nullptr) << "a menu without cancel stays";
  EXPECT_EQ(ChoiceHistory().size(), 2u);
  EXPECT_EQ(ChoiceHistory()[0].result, 1);
  EXPECT_EQ(ChoiceHistory()[1].code, -1);
  EXPECT_TRUE(Choices().running);
}

TEST_F(ChoicesTest, TheToolkitsBlurRequestBlursTheMenusBackdrop)
{
  for (const bool blurred : {false, true}) {
    menu2::blurred_backgrounds = blurred;
    Select(7, false, {"Stay", "Go"});
    // Put back before the first assertion can leave the test. The flag still shows on the menu, so
    // the request is read while the menu opens.
    menu2::blurred_backgrounds = false;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ((Open()->flags & CMenu::kBlur) != 0, blurred);
    Reset();
  }
}

TEST_F(ChoicesTest, AReplayAnswersFromTheHistoryInOrder)
{
  // Each record is {result, code}, and the two selects in the loop take 10 and then 20.
  ChoiceHistory() = {{1, 10}, {0, 20}};
  GetReplayState().replaying = 1;
  LogCapture log;
  for (const int expected : {10, 20}) {
    AddSelectItem(u"Ignored", 0, u"");
    Select(9, false, {"A", "B"});
    EXPECT_EQ(GetScriptVariable("Code"), expected);
  }
  // No record is left for a third select: it logs its id, leaves Code at 20 and opens no menu.
  // Answering neither adds nor removes records.
  Select(9, false, {"A", "B"});
  EXPECT_EQ(GetScriptVariable("Code"), 20);
  EXPECT_EQ(log.Text(), "Script Loading Error. select(9)\n");
  EXPECT_TRUE(CMenu::List().empty());
  EXPECT_EQ(ChoiceHistory().size(), 2u);
}

// What the player sees: the menu drawn where the request put it.
class ChoiceMenuPixels : public SceneTest {
 protected:
  void SetUp() override
  {
    SceneTest::SetUp();
    text_engine::Initialize();
  }
  void TearDown() override
  {
    while (!CMenu::List().empty()) delete CMenu::List().back();
    Choices() = {};
    ChoiceHistory().clear();
    GetChoiceMenuRequest() = {};
    SceneTest::TearDown();
  }
  static void UseTestFont()
  {
    // The zeroed struct also ends the face name, since the copy below writes the eleven characters
    // without a terminator.
    FontDesc font{};
    font.font.lfHeight = 20;
    font.font.lfWeight = 400;
    const std::u16string_view face = u"DejaVu Sans";
    std::copy(face.begin(), face.end(), font.font.lfFaceName);
    CMenu::SetDefaultFontDesc(font);
  }
  void DrawMenus() const
  {
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    dev()->BeginScene();
    CMenu::DrawAll();
    dev()->EndScene();
  }
  // Pixels of the rectangle that are not black.
  static int Lit(const back_buffer_copy& shot, const RECT& r)
  {
    int lit = 0;
    for (int y = r.top; y < r.bottom; y += 2)
      for (int x = r.left; x < r.right; x += 2) lit += (shot.pixel(x, y) & 0xFFFFFF) != 0;
    return lit;
  }
};

TEST_F(ChoiceMenuPixels, TheMenuShowsWhereTheRequestPutsIt)
{
  UseTestFont();
  std::vector<std::string> texts = {"North", "South"};
  texts.resize(16);
  RunSelect(1, false, 0, texts);
  CMenu* centred = CMenu::List().back();
  // A copy, because the menu is deleted before this area is checked again.
  const RECT middle = centred->client_rect;
  EXPECT_NEAR((middle.left + middle.right) / 2, 640, 2);
  delete centred;

  // The request is a fraction of the width: 0.25 of 1280 puts the middle at 320, while the default
  // 0.5 gave 640.
  GetChoiceMenuRequest().x = 0.25f;
  RunSelect(2, false, 0, texts);
  CMenu* menu = CMenu::List().back();
  const RECT r = menu->client_rect;
  EXPECT_NEAR((r.left + r.right) / 2, 320, 2);
  EXPECT_EQ(GetChoiceMenuRequest().x, 0.5f) << "the request is used once";
  DrawMenus();
  const back_buffer_copy shot;
  EXPECT_GT(Lit(shot, r), 20) << "the rows' text";
  EXPECT_EQ(Lit(shot, middle), 0) << "nothing where the first menu stood";
}

// Drawing tells the choice menu of every row: the cursor plane is marked
// choosable exactly for the rows that can be chosen, its low bits go with
// the first row, and every mark goes once the menu is drawn.
TEST_F(ChoiceMenuPixels, DrawnRowsMarkTheCursorPlane)
{
  UseTestFont();
  for (const char16_t* text : {u"*Locked", u"Open", u"@Held", u"Last"}) AddSelectItem(text, 0, u"");
  RunSelect(1, false, 0, std::vector<std::string>(16));
  CMenu* menu = CMenu::List().back();
  // Starts with low bits set, so the first row must turn 0x1007 into 0x1000. Bit 0x800 then comes
  // and goes with the choosable rows, while 0x1000 has to survive.
  menu->cursor_plane.flags = 0x1007;
  // Static so that the lambda, which captures nothing, can reach it; cleared because it would
  // outlive a repeated run.
  static std::vector<std::pair<int, uint32_t>> seen;  // (row, or -1 once drawn; the flags after)
  seen.clear();
  // Wraps the real callback and records after it returns, so the flags are those the row is drawn
  // with.
  menu->callback = [](CMenu* m, int message, std::intptr_t argument, void* user) {
    const int answer = SelectMenuCallback(m, message, argument, user);
    if (message == CMenu::kMsgRowText)
      seen.emplace_back(reinterpret_cast<const CMenu::SRowText*>(argument)->row, m->cursor_plane.flags);
    if (message == CMenu::kMsgPostDraw) seen.emplace_back(-1, m->cursor_plane.flags);
    return answer;
  };
  DrawMenus();
  const std::vector<std::pair<int, uint32_t>> expected = {
      {0, 0x1000}, {1, 0x1800}, {2, 0x1000}, {3, 0x1800}, {-1, 0x1000}};
  EXPECT_EQ(seen, expected);
  EXPECT_GT(Lit(back_buffer_copy{}, menu->client_rect), 20) << "the rows' text is still drawn";
}

}  // namespace
