// The script's message box: its rows and their styles, and what it leaves
// in the backlog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/text_startup.h"
#include "menu_toolkit/popup_menu.h"
#include "script/scene/scene_fixture.h"
#include "script/message/backlog.h"
#include "script/message/script_message_box.h"

namespace {

class ScriptMessageBoxTest : public SceneTest {
 protected:
  void SetUp() override
  {
    SceneTest::SetUp();
    text_engine::Initialize();
  }
  // Deleting a menu has to take it out of CMenu::List(), or this loop would not end. The boxes
  // that the tests show are released here.
  void TearDown() override
  {
    while (!CMenu::List().empty()) delete CMenu::List().back();
    GetMessageBacklog().Clear();
    SceneTest::TearDown();
  }
};

TEST_F(ScriptMessageBoxTest, PiecesBecomeRowsAndTheBacklogKeepsThemWithoutMarks)
{
  // Pieces end at "/" as well as at line breaks, and the empty piece between two breaks makes no
  // row. A leading "*" gives an unselectable row in its own colour, "+" a centred one; neither
  // mark is kept in the text.
  CMenu* box = ShowScriptMessageBox(u"*Notice/+Centred\r\n\nPlain {1F}text", false, 300);
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->GetItemCount(), 3);
  EXPECT_EQ(box->GetItem(0).text, u"Notice");
  EXPECT_EQ(box->GetItem(0).flags, CMenu::kItemNoHighlight | CMenu::kItemUnselectable);
  EXPECT_EQ(box->GetItem(0).colour, 0xFF0090FFu);
  EXPECT_EQ(box->GetItem(1).text, u"Centred");
  EXPECT_EQ(box->GetItem(1).flags, CMenu::kItemNoHighlight | CMenu::kItemCentred);
  EXPECT_EQ(box->GetItem(2).flags, std::uint32_t(CMenu::kItemNoHighlight));
  EXPECT_EQ(box->GetItem(2).colour, 0xFFFFFFFFu);
  ASSERT_EQ(GetMessageBacklog().records().size(), 1u);
  EXPECT_EQ(GetMessageBacklog().records().back().lines,
            (std::vector<std::u16string>{u"Notice", u"Centred", u"Plain text"}));
}

TEST_F(ScriptMessageBoxTest, AnOpenBraceCutsTheRecordedText)
{
  // Nothing closes the brace, so the record ends just before it and keeps the space.
  ASSERT_NE(ShowScriptMessageBox(u"Kept {cut", true, 300), nullptr);
  ASSERT_EQ(GetMessageBacklog().records().size(), 1u);
  EXPECT_EQ(GetMessageBacklog().records().back().lines, (std::vector<std::u16string>{u"Kept "}));
}

}  // namespace
