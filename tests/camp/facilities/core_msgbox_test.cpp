// The notice and yes/no boxes the camp opens over its menus.
#include <gtest/gtest.h>

#include "game_data/interface/msgbox.h"
#include "camp/facilities/facilities.h"
#include "camp/core_fixture.h"
#include "menu_toolkit/list_menu.h"
#include "platform/input/virtual_keys.h"
#include "runtime/widget/menu.h"

using namespace tobiro;
using namespace tobiro::Interface;

namespace {

// Each test runs with a default camp already open. SetUp starts it, lets its opening frames pass
// and empties the sound log. A test then makes a box on core(), feeds it keys and frames, and
// reads what is left: whether the box still exists, whether its callback ran and which sounds were
// logged. The makers return weak pointers, so a test that locks one holds the box alive itself and
// has to let go before it can expect the box to expire.
class MessageBoxes : public CampCore {
 protected:
  void SetUp() override
  {
    CampCore::SetUp();
    ASSERT_TRUE(camp::run_camp(std::make_shared<camp::storage_t>()));
    frames(20);
    // Drops whatever the opening camp played, because the tests compare the whole log and not just
    // its last entry.
    sounds.clear();
  }
  // Dereferences the running camp, so it is valid only after SetUp has started one.
  static core::core_t& core() { return *camp::running_system(); }
};

TEST_F(MessageBoxes, NoticeTextsSplitIntoLines)
{
  struct Case {
    std::u16string text;
    std::vector<std::u16string> lines;
  };
  // A break, with or without \r, ends a line and does not open a new one: "A\r\nB\n" gives two
  // lines, not three. A blank line in the middle is kept, a lone break gives one empty line, and
  // an empty text gives no lines at all.
  const Case cases[] = {
      {u"A\r\nB\n", {u"A", u"B"}}, {u"A\n\nB", {u"A", u"", u"B"}}, {u"\r\n", {u""}}, {u"one", {u"one"}}, {u"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(notice_lines(c.text), c.lines);
}

TEST_F(MessageBoxes, ANoticeShowsItsLinesAtTheCentreUntilDecided)
{
  look_at_pixels();
  bool closed = false;
  std::weak_ptr<notice_msgbox_t> weak =
      make_notice_msgbox(core(), 0.0f, u"Saved\r\n+OK\n", [&closed] { closed = true; });
  std::shared_ptr<notice_msgbox_t> box = weak.lock();
  ASSERT_TRUE(box);
  const auto& items = box->menu->list().columns[0].items;
  ASSERT_EQ(items.size(), 2u);
  // Under the mask 0x41A the two rows differ in one bit, 0x400: the text row lacks it and the
  // "+OK" row has it. Bits outside the mask are not compared.
  EXPECT_EQ(items[0].flags & 0x41A, 0x1Au);
  EXPECT_EQ(items[1].flags & 0x41A, 0x41Au);
  EXPECT_NE(items[1].text.find(u"OK"), std::u16string::npos);
  // The leading plus marks the row and is not part of what is shown.
  EXPECT_EQ(items[1].text.find(u'+'), std::u16string::npos);
  // Lets go of the test's own reference; while it is held, weak could not expire below.
  box.reset();
  frames(2);
  EXPECT_FALSE(is_black(pixel(640, 360)));
  press(vk::RETURN);
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(closed);
  // The log was empty before the box was made, so this one entry also shows that opening a notice
  // is silent.
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"}));
}

TEST_F(MessageBoxes, AnEmptyNoticeMakesNoBox)
{
  bool closed = false;
  // With no lines to show, the returned pointer is expired from the start. The callback is not run
  // in place of a decision either.
  EXPECT_TRUE(make_notice_msgbox(core(), 0.0f, u"", [&closed] { closed = true; }).expired());
  frame();
  EXPECT_FALSE(closed);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(MessageBoxes, ANoticeWithAnOffsetStandsToTheRight)
{
  std::shared_ptr<notice_msgbox_t> box = make_notice_msgbox(core(), 0.5f, u"far", nullptr).lock();
  ASSERT_TRUE(box);
  // Offset 0 covers x 640 in the test above; an offset of 0.5 stands 320 further right.
  EXPECT_EQ(box->menu->position().x, 960.0f);
}

TEST_F(MessageBoxes, YesAndNoKeysAnswerAtOnce)
{
  struct Case {
    int key;
    bool answer;
    const char16_t* sound;
  };
  // 0x59 and 0x4E are the virtual key codes of the letters Y and N.
  for (const Case& c : {Case{0x59, true, u"se001"}, Case{0x4E, false, u"se002"}}) {
    sounds.clear();
    // Starts as the opposite of the expected answer, so a callback that is not run fails the
    // comparison.
    bool answer = !c.answer;
    // The callback has to be passed before the box exists. It therefore captures a shared slot
    // that is filled once the maker returns, and the slot holds a weak pointer so that the
    // callback does not keep its own box alive.
    auto weak = std::make_shared<std::weak_ptr<query_msgbox_t>>();
    *weak = make_query_msgbox_default(
        core(), u"Really?",
        [weak, &answer] {
          if (auto box = weak->lock()) answer = box->answer;
        },
        false);
    frames(2);
    ASSERT_FALSE(weak->expired());
    // With the cursor on "No", the Y key can give a yes only by answering directly, not by
    // deciding the current row.
    EXPECT_EQ(weak->lock()->menu->list().GetCursor().row, 1);  // starts on "No"
    press(c.key);
    frames(3);
    EXPECT_TRUE(weak->expired()) << c.key;
    EXPECT_EQ(answer, c.answer) << c.key;
    EXPECT_EQ(sounds, (std::vector<std::u16string>{c.sound})) << c.key;
    frames(20);
  }
}

TEST_F(MessageBoxes, DecidingNoOrCancellingLeavesTheAnswerNo)
{
  for (int key : {vk::RETURN, vk::ESCAPE}) {
    sounds.clear();
    // This strong reference keeps the box readable after it closes, so closing is checked by the
    // missing owner and not by expiry.
    std::shared_ptr<query_msgbox_t> box = make_query_msgbox(core(), u"Really?", u"Sure", nullptr, false).lock();
    ASSERT_TRUE(box);
    frames(2);
    press(key);
    frames(2);
    EXPECT_FALSE(box->answer) << key;
    EXPECT_EQ(box->owner(), nullptr) << key;
    // Return on "No" and Escape both play the cancelling sound, se002, and not the deciding se001.
    EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se002"})) << key;
    box.reset();
    frames(20);
  }
}

}  // namespace
