#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/hud/dynamic_log.h"
#include "battle/hud/stable_log.h"
#include "battle/kit/hud_kit.h"
#include "foundation/utf_text.h"
#include "game_data/bt_text_fixture.h"
#include "game_data/text/bt_text.h"
#include "game_data/world_fixture.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/ui_sound.h"
#include "runtime/widget/boxes.h"
#include "runtime/widget/font_text.h"
#include "runtime/widget/menu.h"

namespace {

using tobiro::Interface::dynamic_log_t;

class BattleLog : public battle_kit::HudFixture {
 protected:
  std::shared_ptr<dynamic_log_t> log() { return cockpit.current_log.lock(); }

  // The rows of the lines on screen, oldest first.
  std::vector<double> rows()
  {
    std::vector<double> out;
    for (const auto& line : log()->lines) out.push_back(line.row);
    return out;
  }
  std::vector<std::string> texts()
  {
    std::vector<std::string> out;
    for (const auto& line : log()->lines) out.push_back(u16_to_utf8(line.text->text()));
    return out;
  }
  void frames(double seconds)
  {
    for (int i = 0, n = int(seconds * 30.0 + 0.5); i < n; ++i) frame();
  }
};

TEST_F(BattleLog, SixLinesLeaveFiveOnScreenAtRowsOneToFive)
{
  for (const char16_t* text : {u"one", u"two", u"three", u"four", u"five"}) {
    cockpit.write_log(1, text, {});
    frame();
  }
  cockpit.write_log(1, u"six", {});
  EXPECT_EQ(texts(), (std::vector<std::string>{"two", "three", "four", "five", "six"}));
  EXPECT_EQ(rows(), (std::vector<double>{1, 2, 3, 4, 5}));
  EXPECT_EQ(log()->lines.back().text->position().y, 0.0f);
  EXPECT_EQ(log()->lines.front().text->position().y, -96.0f);
}

// Only the oldest line ever fades below row 1, so the lines leave in the
// order they came; the log ends itself once its last line has gone.
TEST_F(BattleLog, ExpiredLinesLeaveFromTheTopOneAtATime)
{
  for (const char16_t* text : {u"one", u"two", u"three", u"four", u"five"}) cockpit.write_log(1, text, {});
  std::vector<std::string> left, before = texts();
  for (int i = 0; i < 600 && !cockpit.current_log.expired(); ++i) {
    frame();
    if (cockpit.current_log.expired()) break;
    const std::vector<double> now = rows();
    for (std::size_t k = 1; k < now.size(); ++k) EXPECT_GE(now[k], 1.0) << "frame " << i;
    const std::vector<std::string> after = texts();
    if (after.size() < before.size()) {
      EXPECT_EQ(after.size() + 1, before.size());
      left.push_back(before.front());
    }
    before = after;
  }
  left.push_back(before.front());
  EXPECT_EQ(left, (std::vector<std::string>{"one", "two", "three", "four", "five"}));
  EXPECT_TRUE(cockpit.current_log.expired());
}

// A live keep holds its line past its two seconds; expired lines after it
// rise only until they sit just below it. When the keep ends the line
// moves out at once.
TEST_F(BattleLog, ALiveKeepHoldsItsLine)
{
  auto keep = std::make_shared<int>(0);
  cockpit.write_log(1, u"kept", keep);
  cockpit.write_log(1, u"next", {});
  frames(5.0);
  EXPECT_EQ(texts(), (std::vector<std::string>{"kept", "next"}));
  EXPECT_EQ(rows(), (std::vector<double>{4, 5}));
  EXPECT_LT(log()->lines.front().life, 0.0);
  keep.reset();
  frame();
  EXPECT_LT(rows()[0], 4.0);
}

// A fading line's rise and its fade offset cancel, so the backdrop keeps
// its least height while lines come and go.
TEST_F(BattleLog, TheBackdropIsNeverShorterThan144)
{
  for (const char16_t* text : {u"one", u"two", u"three", u"four", u"five"}) cockpit.write_log(1, text, {});
  int frames_seen = 0;
  for (; frames_seen < 600 && !cockpit.current_log.expired(); ++frames_seen) {
    const tobiro::widget::rect_t r = log()->backdrop->rect();
    EXPECT_LE(r.top, -144.0f) << "frame " << frames_seen;
    EXPECT_EQ(r.right - r.left, 1280.0f);
    EXPECT_EQ(r.bottom, 0.0f);
    frame();
  }
  EXPECT_GT(frames_seen, 60);
}

TEST_F(BattleLog, BlankLinesEnterTheHistoryOnlyWithText)
{
  cockpit.write_log(1, u"   ", {});
  EXPECT_TRUE(cockpit.current_log.expired());
  auto keep = std::make_shared<int>(0);
  cockpit.write_log(2, u" \t ", keep);
  cockpit.write_log(3, u"  Hit  ", {});
  EXPECT_EQ(texts(), (std::vector<std::string>{"", "Hit"}));
  ASSERT_EQ(cockpit.log_history.size(), 1u);
  EXPECT_EQ(cockpit.log_history[0].serial, 3u);
  cockpit.write_log(4, u"Hit", {});
  EXPECT_EQ(cockpit.log_history[1].text.block(), cockpit.log_history[0].text.block());
}

// While the log is not shown a new log stays invisible and its lines do not
// age; it fades in once the cockpit drops its tokens.
TEST_F(BattleLog, AHiddenLogWaitsForItsTokens)
{
  cockpit.log_shown = false;
  cockpit.write_log(1, u"a", {});
  frames(3.0);
  EXPECT_EQ(log()->alpha, 0.0);
  EXPECT_EQ(log()->lines.front().life, 2.0);
  cockpit.log_hold_tokens.clear();
  frame();
  EXPECT_GT(log()->alpha, 0.0);
  EXPECT_LT(log()->lines.front().life, 2.0);
}

class LogHistory : public battle_kit::HudFixture {
 protected:
  static void SetUpTestSuite()
  {
    using namespace bt_text_fixture;
    texts_ = std::make_unique<fixture::private_data_folder_t>();
    texts_->write("btText", document({{"0", numbered({{19, "Battle log: %d lines"}})}}));
    tobiro::battle::bt_text_release();
  }
  static void TearDownTestSuite()
  {
    texts_.reset();
    tobiro::battle::bt_text_release();
  }
  static inline std::unique_ptr<fixture::private_data_folder_t> texts_;
  void SetUp() override
  {
    previous_player_ = tobiro::ui_sound::player();
    tobiro::ui_sound::player() = [this](const char16_t* name) { sounds_.push_back(u16_to_utf8(name)); };
  }
  void TearDown() override { tobiro::ui_sound::player() = previous_player_; }

  std::function<void(const char16_t*)> previous_player_;
  std::vector<std::string> sounds_;
};

TEST_F(LogHistory, SortsBySerialStablyAndDumpsWithoutEscapes)
{
  cockpit.write_log(7, u"late", {});
  cockpit.write_log(3, u"Hit [FF0000]Crow[]", {});
  cockpit.write_log(3, u"Crow falls", {});
  std::u16string dump;
  cockpit.dump_log(dump);
  EXPECT_EQ(u16_to_utf8(dump), "3: Hit Crow\r\n3: Crow falls\r\n7: late\r\n");
  cockpit.write_log(1, u"first", {});
  EXPECT_EQ(cockpit.sorted_log().front().serial, 1u);
}

TEST_F(LogHistory, TheViewIsTitledWithTheCountAndClosesOnCancel)
{
  EXPECT_TRUE(cockpit.open_log_history(0, [] { FAIL(); }).expired());
  cockpit.write_log(2, u"b", {});
  cockpit.write_log(1, u"a", {});
  int closed = 0;
  const auto opened = cockpit.open_log_history(1, [&] { ++closed; });
  auto view = opened.lock();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->menu->item_count(), 3);
  EXPECT_EQ(tobiro::Interface::log_history_title(2), u"Battle log: 2 lines");
  tobiro::inputter::state_t state;
  EXPECT_TRUE(view->menu->on_cancel(state, nullptr, nullptr, false));
  EXPECT_EQ(sounds_, (std::vector<std::string>{"se002"}));
  EXPECT_EQ(closed, 1);
  view.reset();
  EXPECT_TRUE(opened.expired());
}

// Up and down move one line and stop at the ends; paging is not the
// view's; deciding and cancelling stay the menu's.
TEST_F(LogHistory, TheCursorMovesOneLineWithoutWrapping)
{
  for (const char16_t* text : {u"a", u"b", u"c"}) cockpit.write_log(1, text, {});
  const auto view = cockpit.open_log_history(1, {}).lock();
  ASSERT_TRUE(view);
  menu2::CMenu2& list = view->menu->list();
  list.UpdateCursor(0, 0, false);
  tobiro::inputter::state_t state;
  auto feed = [&](menu2::Input_ID id) {
    bool repeat = false, by_pointer = false;
    view->menu->on_input(state, list, id, repeat, by_pointer);
    return id;
  };
  EXPECT_EQ(feed(menu2::Input_ID::Up), menu2::Input_ID(-1));
  EXPECT_EQ(list.GetCursor().row, 0);
  for (int i = 0; i < 5; ++i) feed(menu2::Input_ID::Down);
  EXPECT_EQ(list.GetCursor().row, 3);
  EXPECT_EQ(feed(menu2::Input_ID::PageUp), menu2::Input_ID(-1));
  EXPECT_EQ(list.GetCursor().row, 3);
  EXPECT_EQ(feed(menu2::Input_ID::Cancel), menu2::Input_ID::Cancel);
  EXPECT_EQ(feed(menu2::Input_ID::PointerLeft), menu2::Input_ID::PointerLeft);
}

// The title is a data text: only the one integer conversion is filled, any
// other conversion prints as it stands.
TEST(LogHistoryTitle, OtherConversionsPrintLiterally)
{
  using namespace bt_text_fixture;
  const fixture::private_data_folder_t texts;
  texts.write("btText", document({{"0", numbered({{19, "%d lines %s"}})}}));
  tobiro::battle::bt_text_release();
  EXPECT_EQ(u16_to_utf8(tobiro::Interface::log_history_title(4)), "4 lines %s");
  texts.write("btText", document({{"0", numbered({{20, "%d lines"}})}}));
  tobiro::battle::bt_text_release();
  EXPECT_EQ(tobiro::Interface::log_history_title(4), u"") << "no title text";
  tobiro::battle::bt_text_release();
}

}  // namespace
