/*
 * Builds menus, feeds them frames and checks the resulting list layout, the pixels drawn and the
 * callbacks fired. Time and mouse are under the test's control: the root widgets read the time
 * from now and the input side reads the position from pointer, so a test moves either by assigning
 * to it. Layout is read only after the menu has been prepared, directly or through draw_node.
 * Interaction runs through frame(), or, where the key itself matters, through the list's input
 * hooks followed by menu->input().
 */
#include "runtime/widget_fixture.h"

#include "backends/input/di_application.h"
#include "backends/input/input_info.h"
#include "backends/text_startup.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/widgets.h"
#include "runtime/cursor_part.h"
#include "runtime/widget/menu.h"
#include "runtime/widget/menu_buttons.h"
#include "support/window_stand_ins.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace tobiro;
using widget::menu::menu_t;

namespace {

// Stands for a value left open: as a position it centres the list, as a width it lets the columns
// fit their contents.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class WidgetMenu : public WidgetFixture {
 protected:
  // The root widgets and g_input outlive a single test, so their old values are kept here and put
  // back in TearDown.
  void SetUp() override
  {
    WidgetFixture::SetUp();
    text_engine::Initialize();
    menu2::CWidgets& root = menu2::GetRootWidgets();
    saved_clock_ = root.clock;
    saved_pointer_ = root.read_pointer;
    // clock and read_pointer are plain function pointers, so these lambdas cannot capture the
    // fixture; that is why now is a static member.
    root.clock = [] { return now; };
    root.read_pointer = [](POINT*) { return false; };
    saved_input_ = g_input;
    g_input = &input_object_;
    // Each test starts from the same time, whatever the one before added to it.
    now = 100.0;
  }
  void TearDown() override
  {
    // g_input must not go on pointing at input_object_, which dies with the fixture.
    g_input = saved_input_;
    menu2::GetRootWidgets().clock = saved_clock_;
    menu2::GetRootWidgets().read_pointer = saved_pointer_;
    WidgetFixture::TearDown();
  }

  // The 20 is the font size, which gives rows of 24 pixels. With rows at -1 the list is as tall as
  // its items.
  static std::shared_ptr<menu_t> make_menu(bool two_columns = false, int32_t rows = -1, float width = kNaN)
  {
    return std::make_shared<menu_t>(0, 20, two_columns, D3DXVECTOR2{kNaN, kNaN}, width, rows, 0, 0);
  }

  // One frame of the root list, then the menu's own draw and an input pass
  // with the mouse button as given.
  void frame(menu_t& menu, bool button_down)
  {
    // The old state has to be copied before the button is overwritten, since a press or release is
    // the difference between the two states.
    input_object_.previous_mouse = input_object_.mouse;
    // DirectInput marks a held button by the high bit of its byte.
    input_object_.mouse.buttons[0] = button_down ? 0x80 : 0;
    ++info_.cursor.update_counter;
    menu2::GetRootWidgets().Update(0.0);
    // Drawing comes before the input pass, so a change made by this frame's input is first seen in
    // the next frame's picture. draw_node also prepares the menu, so the input pass works on a
    // current layout.
    draw_node(menu, plain_state());
    inputter::state_t s;
    // The menu clears accept when it uses the input, so each pass needs a state that starts with
    // true.
    s.accept = true;
    s.input = &info_;
    s.inputters = &inputters_;
    menu.input(s);
  }

  static inline double now = 0.0;
  static inline input_info::client_point_t pointer{};
  // The order of these two members matters: pointer_installed_ refers to system_pointer_, so it
  // must be built after it and destroyed before it.
  pointer_stand_in system_pointer_{pointer};
  const scoped_install<input_info::system_pointer_t> pointer_installed_{input_info::system_pointer(), system_pointer_};
  DIApplication input_object_;
  input_info::input_inf_t info_;
  inputter::container_t inputters_;

 private:
  double (*saved_clock_)() = nullptr;
  bool (*saved_pointer_)(POINT*) = nullptr;
  DIApplication* saved_input_ = nullptr;
};

}  // namespace

TEST_F(WidgetMenu, ANaNPositionCentresTheListOnTheScreen)
{
  auto menu = make_menu();
  for (const char16_t* label : {u"first", u"second", u"third"})
    menu->add_item(label, any::CAny::FromInt(1), 0xFFFFFFFFu, 0);
  menu->prepare(plain_state());
  const menu2::SFloat2 size = menu->list().GetSize();
  // Half of the 1280 x 720 screen; the pixel of tolerance leaves room for rounding.
  EXPECT_NEAR(menu->list().x + size.x / 2.0f, 640.0f, 1.0f);
  EXPECT_NEAR(menu->list().y + size.y / 2.0f, 360.0f, 1.0f);
  EXPECT_EQ(size.y, 3 * 24);  // rows of 120 % of 20 pixels
}

TEST_F(WidgetMenu, LabelsAndValuesGetTheSeparator)
{
  auto menu = make_menu(true);
  // A plain item takes a row in both columns, so L and N below are found at index 1 and 2 of each
  // column. Its own text is padded on both sides, while a label is padded only in front and a
  // value only behind.
  menu->add_item(u"A", {}, 0xFFFFFFFFu, 0);
  menu->add_item_ex(u"L", u"V", {}, 0xFFFFFFFFu, 0, 0);
  menu->add_number_item(u"N", {});
  const menu2::CMenu2& list = menu->list();
  ASSERT_EQ(list.columns.size(), 2u);
  EXPECT_EQ(list.columns[0].items[0].text, u"  A  ");
  EXPECT_EQ(list.columns[0].items[1].text, u"  L");
  EXPECT_EQ(list.columns[1].items[1].text, u"V  ");
  // A number item added with an empty value shows -1.
  EXPECT_EQ(list.columns[1].items[2].text, u"-1  ");
  // Comparing with the whole constant demands every bit of it, not just one.
  EXPECT_EQ(list.columns[1].items[1].flags & menu2::kTextRight, menu2::kTextRight);
}

// Five items are added in each case: -1 shows all five in 120 pixels, 3 shows 72 pixels, and 1
// shows 24 pixels and drops the bars although four rows are out of sight. The bars stay switched
// on for -1 too, so the flag does not mean that there is something to scroll.
TEST_F(WidgetMenu, VisibleRowsFollowTheItemsOrShowOneWithoutScrollBars)
{
  struct Case {
    int32_t rows;
    float height;
    bool bars;
  };
  for (const Case& c : {Case{-1, 5 * 24.0f, true}, Case{1, 24.0f, false}, Case{3, 3 * 24.0f, true}}) {
    auto menu = make_menu(false, c.rows);
    for (int i = 0; i < 5; ++i) menu->add_item(u"row", {}, 0xFFFFFFFFu, 0);
    menu->prepare(plain_state());
    EXPECT_EQ(menu->list().GetSize().y, c.height) << c.rows;
    EXPECT_EQ(menu->list().scroll_bars_shown, c.bars) << c.rows;
  }
}

TEST_F(WidgetMenu, TwoColumnsWithoutAWidthFitTheWidestLabelAndValue)
{
  auto menu = make_menu(true);
  menu->add_item_ex(u"short", u"1", {}, 0xFFFFFFFFu, 0, 0);
  menu->add_item_ex(u"a longer label", u"12345", {}, 0xFFFFFFFFu, 0, 0);
  menu->prepare(plain_state());
  D3DFont& font = *menu->list().GetFont();
  const menu2::CMenu2& list = menu->list();
  // Row 1 holds the longer label, so it is the one that sets the width of the label column.
  const int32_t label = menu2::MeasureItemText(font, list.columns[0].items[1]);
  EXPECT_GT(menu->list().GetSize().x, float(label));
  // The two columns share the width evenly, rounded down to whole pixels: a list 301 wide would
  // get cells of 150.
  EXPECT_EQ(menu->list().cell_size.x, std::floor(menu->list().GetSize().x / 2.0f));
}

// The title's right-hand part stands against the list's right edge.
TEST_F(WidgetMenu, TheTitlesRightHandPartEndsAtTheRightEdge)
{
  auto menu = make_menu(true);
  menu->add_item_ex(u"a longer label", u"12345", {}, 0xFFFFFFFFu, 0, 0);
  menu->set_header(u"Title", u"Lv", 0xFF00FFFFu);
  draw_node(*menu, plain_state());
  const menu2::CMenu2& list = menu->list();
  // The title occupies the first 24 pixels from list.y, and middle is where the second column
  // begins.
  const int top = int(list.y), right = int(list.x + list.GetSize().x), middle = int(list.x + list.cell_size.x);
  const std::vector<uint32_t> pixels = screen();
  // Both start at the wrong end, so if no pixel matches, rightmost stays at middle and the first
  // check below fails instead of passing on an empty search.
  int leftmost = right, rightmost = middle;
  for (int y = top; y < top + 24; ++y)
    for (int x = middle; x < right; ++x) {
      const uint32_t c = pixels[size_t(y) * 1280 + size_t(x)];
      // The title's cyan, dimmed while the menu is not focused.
      if (((c >> 16) & 0xFF) < 40 && ((c >> 8) & 0xFF) > 90 && (c & 0xFF) > 90) {
        leftmost = std::min(leftmost, x);
        rightmost = std::max(rightmost, x);
      }
    }
  EXPECT_GT(rightmost, right - 8) << "the right-hand part ends at " << rightmost;
  // The end alone would not show a text stretched over the column; starting within 40 pixels of
  // the edge proves that it is short and pushed to the right.
  EXPECT_GT(leftmost, right - 40) << "the right-hand part starts at " << leftmost << " in a column from " << middle
                                  << " to " << right;
}

// A rebuilt menu takes over the fonts of the menu it replaces, so that
// they are not rendered again; it must draw as a menu made afresh, and it
// must not keep fonts of another size.
TEST_F(WidgetMenu, AMenuMadeInPlaceOfAnotherDrawsLikeAFreshOne)
{
  struct Case {
    int32_t font_size;
    float scale;
    bool fonts_kept;
  };
  auto made = [](int32_t font_size) {
    auto menu = std::make_shared<menu_t>(0, font_size, true, D3DXVECTOR2{kNaN, kNaN}, kNaN, -1, 0, 0);
    menu->add_item_ex(u"Sword", u"x3", {}, 0xFFFFFFFFu, 0, 0);
    return menu;
  };
  // The replaced menu is always of size 20 at scale 1. Only the first case asks for the same
  // again; a doubled scale or a size of 25 needs other fonts, so the old ones must be dropped.
  for (const Case& c : {Case{20, 1.0f, true}, Case{20, 2.0f, false}, Case{25, 1.0f, false}}) {
    const std::shared_ptr<menu_t> replaced = made(20);
    // Prepared so that it has fonts at its own size to hand over.
    replaced->prepare(plain_state());
    draw_node(*made(c.font_size), scaled_state(c.scale));
    const std::vector<uint32_t> fresh = screen();
    // Two black pictures would also be equal, so the reference must show something.
    EXPECT_TRUE(std::any_of(fresh.begin(), fresh.end(), [](uint32_t p) { return !is_black(p); }));
    const std::shared_ptr<menu_t> menu = made(c.font_size);
    // The fonts are handed over before the first draw, as in a rebuild. The comparison of pointers
    // below then tells whether the list still uses them after being prepared at its own size and
    // scale.
    menu->take_fonts(*replaced);
    draw_node(*menu, scaled_state(c.scale));
    EXPECT_EQ(screen(), fresh) << c.font_size << " at " << c.scale;
    EXPECT_EQ(menu->list().GetFont() == replaced->list().GetFont(), c.fonts_kept) << c.font_size << " at " << c.scale;
  }
}

TEST_F(WidgetMenu, RowMinusOneSelectsTheLastRow)
{
  auto menu = make_menu();
  for (int i = 0; i < 4; ++i) menu->add_item(u"row", {}, 0xFFFFFFFFu, 0);
  // The row is requested before the first prepare and read after it; with four rows, -1 becomes
  // row 3.
  menu->request_cursor_row(-1);
  menu->prepare(plain_state());
  EXPECT_EQ(menu->list().GetCursor().row, 3);
}

TEST_F(WidgetMenu, DecisionsAndCancelsReachTheCallbacksWithTheirPayloads)
{
  auto menu = make_menu();
  menu->add_item(u"one", any::CAny::FromString(u"first"), 0xFFFFFFFFu, 0);
  menu->add_item(u"two", any::CAny::FromString(u"second"), 0xFFFFFFFFu, 0);
  std::vector<std::u16string> seen;
  menu->on_decide = [&seen](const inputter::state_t&, menu2::CMenu2Item*, const any::CAny* payload, bool) {
    // The payload pointer can be null, so it is tested before use.
    seen.push_back(payload ? payload->AsString() : u"none");
    return true;
  };
  menu->on_cancel = [&seen](const inputter::state_t&, menu2::CMenu2Item* item, const any::CAny*, bool) {
    // The queued cancel belongs to no row, so item is null and the plain text is what the test
    // expects.
    seen.push_back(item ? u"cancel on an item" : u"cancel");
    return true;
  };
  menu->request_cursor_row(1);
  menu->prepare(plain_state());
  menu2::CMenu2& list = menu->list();
  // The toolkit hands its input through the filter; the menu runs it in its
  // own input pass.
  EXPECT_EQ(list.OnFinalInput(list, menu2::Input_ID::Decide, false, false, false), menu2::Input_ID(-1));
  EXPECT_TRUE(seen.empty());
  inputter::state_t s;
  s.accept = true;
  menu->input(s);
  EXPECT_FALSE(s.accept);
  menu->queue_cancel();
  // The pass before cleared accept, and it has to be set again by hand for the next one. A queued
  // cancel takes two passes: the first turns it into an action, the second runs the callback.
  s.accept = true;
  menu->input(s);  // the scheduled cancel becomes an action
  s.accept = true;
  menu->input(s);
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"second", u"cancel"}));
}

// Timeline of the first hold, counted from the press: nothing at 0.4 s, the first firing at 0.6 s
// with repeat false, nothing at 0.63 s, and a firing with repeat true at 0.65 s, which is 0.05 s
// after the first.
TEST_F(WidgetMenu, AHeldButtonRepeatsAfterTheDelayThenAtItsInterval)
{
  auto menu = make_menu();
  for (int i = 0; i < 3; ++i) menu->add_item(u"row", {}, 0xFFFFFFFFu, 0);
  std::vector<bool> fired;  // the repeat flag of each firing
  menu->on_right = [&fired](const inputter::state_t&, menu2::CMenu2Item*, const any::CAny*, bool repeat, bool) {
    fired.push_back(repeat);
    return true;
  };
  menu->add_button(menu_t::right_slot, 1021, 1022, 1023, nullptr, {}, &inputters_,
                   std::make_unique<widget::menu::right_traits_t>());
  menu->prepare(plain_state());
  frame(*menu, false);  // placed
  const menu2::SFloatRect r = menu->list().GetVisibleRect();
  // Four pixels outside the list's right edge at half its height, where the right button stands.
  // The rectangle is read after the first frame, once everything has its place.
  pointer = {int(r.right) + 4, int(r.top + (r.bottom - r.top) / 2)};
  frame(*menu, true);  // pressed
  now += 0.4;
  frame(*menu, true);
  EXPECT_TRUE(fired.empty());
  now += 0.2;  // past the 0.5 s delay
  frame(*menu, true);
  EXPECT_EQ(fired, std::vector<bool>{false});
  now += 0.03;
  frame(*menu, true);
  now += 0.02;  // past the 0.04 s interval
  frame(*menu, true);
  EXPECT_EQ(fired, (std::vector<bool>{false, true}));
  frame(*menu, false);  // a release after repeats fires nothing
  EXPECT_EQ(fired.size(), 2u);

  fired.clear();
  frame(*menu, true);
  // Well below the 0.5 s delay, so the hold itself fires nothing and the release counts as the
  // click.
  now += 0.1;
  frame(*menu, false);  // a short click fires once, on release
  EXPECT_EQ(fired, std::vector<bool>{false});

  fired.clear();
  frame(*menu, true);
  pointer.x += 200;  // moved out while held: no click
  frame(*menu, true);
  // The pointer is back over the button when it is released, yet leaving it during the hold has
  // already spoiled the click.
  pointer.x -= 200;
  frame(*menu, false);
  EXPECT_TRUE(fired.empty());
}

TEST_F(WidgetMenu, ThePressedCloseButtonShowsItsImageAndCancelsOnRelease)
{
  auto menu = make_menu();
  menu->add_item(u"row", {}, 0xFFFFFFFFu, 0);
  int cancels = 0;
  menu->on_cancel = [&cancels](const inputter::state_t&, menu2::CMenu2Item*, const any::CAny*, bool) {
    ++cancels;
    return true;
  };
  menu->add_close_button({});
  menu->prepare(plain_state());
  frame(*menu, false);
  const menu2::SFloatRect r = menu->list().GetVisibleRect();
  pointer = {int(r.right) + 3, int(r.top) + 7};  // inside the button's ring, off its cross
  // Both lambdas look up pointer when they are called, so they read the latest picture at the
  // place the mouse is now.
  auto green = [this] { return int((pixel(pointer.x, pointer.y) >> 8) & 0xFF); };
  auto red = [this] { return int((pixel(pointer.x, pointer.y) >> 16) & 0xFF); };
  frame(*menu, false);
  // This frame is drawn before its input pass sees the press, so the pressed image needs a second
  // frame with the button held.
  frame(*menu, true);
  frame(*menu, true);  // drawn in its pressed state: red
  EXPECT_GT(red(), 100);
  EXPECT_LT(green(), 60);
  EXPECT_EQ(cancels, 0);
  // The cancel comes in this frame's input pass, after its drawing; the hover image is therefore
  // checked one frame later.
  frame(*menu, false);
  EXPECT_EQ(cancels, 1);
  frame(*menu, false);  // hovered: green
  EXPECT_GT(green(), 80);
  EXPECT_LT(red(), 60);
}

TEST_F(WidgetMenu, TheInputFilterSeesLeftBeforeAOneColumnListTurnsItIntoAPageKey)
{
  auto menu = make_menu(false, 5);
  for (int i = 0; i < 30; ++i) menu->add_item(u"row", {}, 0xFFFFFFFFu, 0);
  // Row 10 of 30 with five visible leaves room for a page in either direction.
  menu->request_cursor_row(10);
  menu->prepare(plain_state());
  std::vector<menu2::Input_ID> seen;
  // The filter captures this by reference, so setting it to false later turns the same callback
  // into one that only looks on.
  bool answer = true;
  menu->on_input = [&](const inputter::state_t&, menu2::CMenu2&, menu2::Input_ID& id, bool&, bool&) {
    seen.push_back(id);
    if (answer && id == menu2::Input_ID::Left) id = menu2::Input_ID::PageDown;
    return false;
  };
  menu2::CMenu2& list = menu->list();
  // The toolkit's order for left in a one-column list: the remap hook, then
  // its own translation into a page up, then the final hook.
  const auto press_left = [&] {
    // The remap hook swallows the key by returning None. The filter is asked later, in
    // menu->input(), which is why seen is checked after that call.
    EXPECT_EQ(list.OnRemapInput(list, menu2::Input_ID::Left, false, false, false), menu2::Input_ID::None);
    list.OnFinalInput(list, menu2::Input_ID::PageUp, false, false, false);
    inputter::state_t s;
    s.accept = true;
    menu->input(s);
  };
  const int start = list.GetCursor().row;
  press_left();
  // Exactly one entry: the filter was asked about the left key and not a second time about the
  // page up made from it.
  EXPECT_EQ(seen, std::vector<menu2::Input_ID>{menu2::Input_ID::Left});
  EXPECT_GT(list.GetCursor().row, start) << "the filter's answer: a page down";
  answer = false;
  const int row = list.GetCursor().row;
  press_left();
  EXPECT_LT(list.GetCursor().row, row) << "unanswered, left keeps the list's page up";
}

// The selection bar of a list of labels and values lies under the whole
// row: the label is what the player picks.
TEST_F(WidgetMenu, TheSelectionBarOfALabelledListCoversTheLabel)
{
  auto menu = make_menu(true);
  menu->add_item_ex(u"Bronze Knife", u"500", {}, 0xFFFFFFFFu, 0, 0);
  menu->add_item_ex(u"Iron Sword", u"4000", {}, 0xFFFFFFFFu, 0, 0);
  menu->open();
  draw_node(*menu, plain_state());
  // The root list has to be drawn after draw_node, whose clear would wipe it out.
  menu2::GetRootWidgets().Update(0.0);
  menu2::GetRootWidgets().Draw();
  const menu2::CMenu2& list = menu->list();
  const std::vector<uint32_t> pixels = screen();
  auto blue_in = [&pixels](int x0, int x1, int y0, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint32_t c = pixels[size_t(y) * 1280 + size_t(x)];
        // Blue must exceed twice the red and twice the green by 40. White text fails, since 255 is
        // less than 550, and so does black.
        if ((c & 0xFF) > 2 * ((c >> 16) & 0xFF) + 40 && (c & 0xFF) > 2 * ((c >> 8) & 0xFF) + 40) ++count;
      }
    return count;
  };
  const int top = int(list.y), left = int(list.x), middle = int(list.x + list.cell_size.x);
  const int right = int(list.x + list.GetSize().x);
  const int under_value = blue_in(middle, right, top, top + 24);
  ASSERT_GT(under_value, 100) << "no selection bar under the value";
  // The label's letters hide part of the bar, so half of the value side's count is enough: with
  // 2000 blue pixels there, the label side needs more than 1000.
  EXPECT_GT(blue_in(left, middle, top, top + 24), under_value / 2) << "the selection bar leaves the label out";
}

// A value of three number columns lines each number up under its heading;
// a phrase in the place of the numbers is drawn whole, its words a space
// apart.
TEST_F(WidgetMenu, APhraseInPlaceOfTheValueColumnsStaysWhole)
{
  auto menu = make_menu(true);
  menu->set_value_columns(3);
  menu->set_header(u"By kind", u"   Level     Yrk     Ykn", 0xFF00FFFFu);
  menu->add_item_ex(u"Kit", u"       3       0      10", {}, 0xFFFFFFFFu, 0, 0);
  menu->add_item_ex(u"Owl", u"         Not met yet    ", {}, 0xFFFFFFFFu, 0, 0);
  draw_node(*menu, plain_state());
  const menu2::CMenu2& list = menu->list();
  const std::vector<uint32_t> pixels = screen();
  // The widest run of dark pixel columns between the first and the last lit
  // one of a row's value.
  auto widest_gap = [&](int row) {
    // Rows start below the title, so row 1 begins one cell height under the end of the header.
    const int top = int(list.y + list.header_height_setting + float(row) * list.cell_size.y);
    const int left = int(list.x + list.cell_size.x), right = int(list.x + list.GetSize().x);
    int first = -1, last = -1, gap = 0, widest = 0;
    for (int x = left; x < right; ++x) {
      bool lit = false;
      // Only the middle 16 lines of the 24 are searched, which keeps the neighbouring rows out.
      for (int y = top + 4; y < top + 20; ++y) {
        const uint32_t c = pixels[size_t(y) * 1280 + size_t(x)];
        // All three channels must be bright, so the blue of the selection bar does not count as
        // text.
        lit = lit || (((c >> 16) & 0xFF) > 100 && ((c >> 8) & 0xFF) > 100 && (c & 0xFF) > 100);
      }
      if (!lit) {
        ++gap;
        continue;
      }
      // A gap counts only when a lit column ends it and another came before it, so the margins on
      // both sides are left out. Lit columns at 10 and 16 with darkness between give a gap of 5.
      if (first >= 0) widest = std::max(widest, gap);
      if (first < 0) first = x;
      last = x;
      gap = 0;
    }
    // With no lit column, or just one, the answer is -1, which fails the checks for a drawn text.
    return last > first ? widest : -1;
  };
  EXPECT_GT(widest_gap(0), 20) << "the numbers are not in columns";
  const int phrase = widest_gap(1);
  EXPECT_GT(phrase, 0) << "the phrase is not drawn";
  EXPECT_LT(phrase, 12) << "the phrase is spread over the columns";
}
