// The save and load pages: their layout, the slots they offer, the slot
// tools and the keys and drags that drive them.
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/widgets.h"
#include "platform/message_box.h"
#include "script/system_flags.h"
#include "system_menus/system_menu_page/system_menu_fixture.h"
#include "system_menus/save/save_game.h"
#include "system_menus/save/save_slots.h"
#include "system_menus/save_load_pages/save_load_layout.h"
#include "shell/main_window.h"
#include "system_menus/save_load_pages/save_load_menu.h"
#include "system_menus/save_load_pages/save_load_openers.h"
#include "system_menus/system_menu/message_box_page.h"
#include "system_menus/system_menu/page_rows.h"
#include "system_menus/system_menu/save_load_flows.h"

#include <memory>

namespace {

// Set by mouse() before it steps the page. It is a global because read_pointer is a bare function
// pointer, which cannot carry a fixture instance.
POINT g_pointer{0, 0};
bool test_pointer(POINT* out)
{
  *out = g_pointer;
  return true;
}

class save_load_pages_test : public system_menu_test {
 protected:
  void SetUp() override
  {
    system_menu_test::SetUp();
    // The root widgets are shared state reached through GetRootWidgets(), so the real reader is
    // kept here and TearDown puts it back before the base fixture goes down.
    saved_pointer_ = menu2::GetRootWidgets().read_pointer;
    menu2::GetRootWidgets().read_pointer = test_pointer;
  }
  void TearDown() override
  {
    menu2::GetRootWidgets().read_pointer = saved_pointer_;
    system_menu_test::TearDown();
  }
  // A save of a save point with the title in the slot, two seconds after
  // the one before.
  void save_to(int slot, const std::u16string& title = u"Chapter")
  {
    BuildSaveData(&title, nullptr);
    SaveAndNotify(slot, 0, false, -1, -1, {});
    // ASSERT leaves only this helper, not the calling test; the test is marked failed but runs on.
    ASSERT_TRUE(Slots().records[size_t(slot)].valid);
    // The gap gives successive saves different times, so which one is newest depends on the order
    // of the calls and not on the slot numbers.
    Advance(2);
  }
  // A page pushed as the system menu opens it.
  save_load_menu_t& open_page(bool save)
  {
    PushPage(MakeSaveLoadPage(save, true, false, -1, -1));
    // The cast is unchecked and relies on MakeSaveLoadPage yielding a save_load_menu_t. The
    // reference is for the page now in front, so tests take a new one after CloseAllPages.
    return *static_cast<save_load_menu_t*>(PageStack().front().get());
  }
  // Null both when no page is open and when the front page is something other than a message box,
  // so a test can use it to check that a question was asked.
  messagebox_t* box() const
  {
    return PageStack().empty() ? nullptr : dynamic_cast<messagebox_t*>(PageStack().front().get());
  }
  // Answers the front message box by finding the row whose value is the wanted result, such as
  // IDYES, and deciding on that row's cell, so it does not depend on the order of the buttons.
  void answer(int result)
  {
    messagebox_t* b = box();
    ASSERT_NE(b, nullptr);
    auto& rows = b->menu().CurrentItems();
    for (size_t i = 0; i < rows.size(); ++i) {
      if (PageRowOf(rows[i]).value != result) continue;
      const menu2::Cell cell{0, int(i)};
      b->on_decide(b->menu(), true, &cell, false);
      // Leaves at once because rows belongs to the box, and the answer may have closed it: after
      // the load test's IDYES the page stack is empty.
      return;
    }
    FAIL() << "no row answers " << result;
  }
  // The left button held at a point for a step of the page's frame.
  void mouse(save_load_menu_t& page, POINT at, bool down)
  {
    g_pointer = at;
    input_.mouse.buttons[0] = down ? 0x80 : 0;
    // Pointer and button have to be set before this, and the widgets validated before drag_step,
    // so that the step works from the new position.
    menu2::GetRootWidgets().Validate();
    page.drag_step();
  }
  // Turns a grid column and row plus an offset inside the cell into a screen point. With the 1280
  // by 720 layout, column 0, row 1 and offset (100, 40) give (255 + 100, 85 + 110 + 40) = (355,
  // 235).
  POINT cell_point(save_load_menu_t& page, int column, int row, int dx, int dy)
  {
    const save_load_layout& l = page.layout();
    return POINT{l.grid_x + column * l.cell_width + dx, l.grid_y + row * l.cell_height + dy};
  }

  bool (*saved_pointer_)(POINT*) = nullptr;
};

}  // namespace

TEST(SaveLoadLayout, PlacesTheGridOnTheDesignScreen)
{
  // The arguments are the width and height of the area, its left and top, and the number of page
  // tabs.
  const save_load_layout l = ComputeSaveLoadLayout(1280, 720, 0, 0, 10);
  EXPECT_EQ(l.cell_width, 450);
  EXPECT_EQ(l.cell_height, 110);
  EXPECT_EQ(l.grid_x, 255);
  EXPECT_EQ(l.grid_y, 85);
  EXPECT_EQ(l.tab_y, 55);
  EXPECT_EQ(l.tab_x, 255 + 75);
  // The tabs share the width of two 450-pixel cells less the 75-pixel indent. Integer division
  // gives 82, so ten tabs end at 330 + 820 = 1150, inside the grid's right edge at 1155.
  EXPECT_EQ(l.tab_width, (900 - 75) / 10);
  EXPECT_EQ(l.thumb_height, 94);
  EXPECT_EQ(l.thumb_width, 166);

  // 1600 / 1280 is 1.25 but 720 / 720 is 1, and the smaller ratio sets the scale. The area's left
  // edge of 160 is then added to the grid position unscaled.
  const save_load_layout boxed = ComputeSaveLoadLayout(1600, 720, 160, 0, 12);
  EXPECT_EQ(boxed.cell_width, 450) << "the scale follows the shorter side";
  EXPECT_EQ(boxed.grid_x, 160 + 255);
  // Both ratios are 1.5 here, and 450 * 1.5 = 675.
  EXPECT_EQ(ComputeSaveLoadLayout(1920, 1080, 0, 0, 10).cell_width, 675);
}

TEST_F(save_load_pages_test, WithoutSavesBothPagesOpenOnTheFirstPage)
{
  save_load_menu_t& save = open_page(true);
  EXPECT_EQ(save.page_count(), 10);
  EXPECT_EQ(save.current_page(), 0);
  ASSERT_NE(save.item(0), nullptr);
  EXPECT_EQ(save.item(0)->kind, 4) << "slot 0 is the quick slot";
  EXPECT_TRUE(save.item(0)->enabled);
  CloseAllPages();
  save_load_menu_t& load = open_page(false);
  // Ten slots to a page: the save page's 10 pages cover slots 0 to 99, and the load page adds
  // pages 10 and 11 for slots 100 to 119.
  EXPECT_EQ(load.page_count(), 12);
  EXPECT_EQ(load.current_page(), 0);
  for (int slot = 0; slot < 10; ++slot) EXPECT_FALSE(load.item(slot)->enabled) << slot;
}

// The saves are made in the order 3, 17, 0, 104, 102. Slot 0 is newer than 17 but is passed over,
// and 102 beats 104 by time although its number is lower.
TEST_F(save_load_pages_test, TheNewestMarksGoToTheNewestNormalAndAutomaticSaves)
{
  save_to(3);
  save_to(17);
  save_to(0);  // slot 0 never counts
  save_to(104);
  save_to(102);
  save_load_menu_t& page = open_page(false);
  EXPECT_EQ(page.newest_normal_slot(), 17);
  EXPECT_EQ(page.newest_auto_slot(), 102);
  // Slot 17 is on page 17 / 10 = 1. The automatic saves are newer still, yet the page opens on the
  // newest normal one and not on page 10.
  EXPECT_EQ(page.current_page(), 1) << "the page of the newest save";
  ASSERT_NE(page.item(17), nullptr);
  EXPECT_EQ(page.item(17)->kind, 5);
  CloseAllPages();
  // Writes the time straight into the record to force the tie; the page opened next works out its
  // marks from the changed records.
  Slots().records[17].time = Slots().records[3].time;
  save_load_menu_t& tie = open_page(false);
  EXPECT_EQ(tie.newest_normal_slot(), 3) << "the lower slot wins a tie";
}

TEST_F(save_load_pages_test, WhichSlotsCanBeChosenFollowsThePageAndTheMode)
{
  save_to(5);
  save_to(100);
  save_to(110);
  // Each row gives the page, the mode, the slot and whether it can be chosen. Empty slot 4 is off
  // for loading but on as a copy destination; 100 can be copied but not moved or deleted, while
  // 110 can be deleted but not copied.
  struct {
    bool save;
    int mode;
    int slot;
    bool enabled;
  } cases[] = {
      {true, kModeNormal, 4, true},         {true, kModeNormal, 5, true},       {true, kModeDeletePick, 4, true},
      {false, kModeNormal, 4, false},       {false, kModeNormal, 110, true},    {false, kModeNormal, 100, true},
      {false, kModeCopyPick, 100, true},    {false, kModeCopyPick, 110, false}, {false, kModeDeletePick, 110, true},
      {false, kModeDeletePick, 100, false}, {false, kModeMovePick, 100, false}, {false, kModeCopyTo, 4, true},
  };
  for (const auto& c : cases) {
    save_load_menu_t& page = open_page(c.save);
    // Modes numbered from kModeCopyTo up need a source, for which the saved slot 5 serves; the
    // others get -1, meaning none.
    page.set_mode(c.mode, c.mode >= kModeCopyTo ? 5 : -1, false);
    // item() takes the slot number and not the place on the page, so the slot's own page is
    // brought up first: slot 110 is on page 11.
    page.show_page(c.slot / 10, nullptr, true);
    ASSERT_NE(page.item(c.slot), nullptr);
    EXPECT_EQ(page.item(c.slot)->enabled, c.enabled) << c.save << " mode " << c.mode << " slot " << c.slot;
    CloseAllPages();
  }
}

TEST_F(save_load_pages_test, CopyingOntoItselfOrAnAutomaticSlotCancels)
{
  save_to(2);
  save_load_menu_t& page = open_page(true);
  ASSERT_TRUE(page.set_mode(kModeCopyPick, -1, false));
  // In a pick mode the first slot action chooses the source and moves on to the destination mode;
  // the next action names the destination.
  page.slot_action(2, -1);
  EXPECT_EQ(page.operation_mode(), kModeCopyTo);
  EXPECT_EQ(page.operation_source(), 2);
  // sounds() returns what has played since the last call and forgets it, so calling it here keeps
  // the picking sound out of the check below.
  sounds();
  page.slot_action(2, -1);
  EXPECT_EQ(page.operation_mode(), kModeNormal);
  EXPECT_EQ(sounds(), "se002");
  page.set_mode(kModeCopyTo, 2, false);
  page.slot_action(105, -1);
  EXPECT_EQ(page.operation_mode(), kModeNormal);
  EXPECT_EQ(sounds(), "se003");
  page.set_mode(kModeCopyTo, 2, false);
  page.slot_action(6, -1);
  EXPECT_TRUE(Slots().records[6].valid) << "an empty destination is copied to at once";
  // A finished copy goes back to picking, ready for another source, whereas both cancelled ones
  // above fell back to normal mode.
  EXPECT_EQ(page.operation_mode(), kModeCopyPick);
}

TEST_F(save_load_pages_test, MovingOntoASaveExchangesThemUnasked)
{
  save_to(1, u"one");
  save_to(2, u"two");
  save_load_menu_t& page = open_page(true);
  page.set_mode(kModeMoveTo, 1, false);
  page.slot_action(2, -1);
  // A message box would be a second page on the stack, so a size of one shows that nothing was
  // asked.
  EXPECT_EQ(PageStack().size(), 1u) << "no question";
  EXPECT_EQ(std::u16string(Slots().records[2].header.title), u"one");
  EXPECT_EQ(std::u16string(Slots().records[1].header.title), u"two");
  EXPECT_EQ(page.operation_mode(), kModeMovePick);
}

TEST_F(save_load_pages_test, DeletingAsksAndOnlyYesDeletes)
{
  save_to(8);
  save_load_menu_t& page = open_page(true);
  page.set_mode(kModeDeletePick, -1, false);
  page.slot_action(8, -1);
  ASSERT_NE(box(), nullptr);
  answer(IDNO);
  EXPECT_TRUE(Slots().records[8].valid);
  // The mode is not set again: answering No leaves the page picking slots to delete, so the same
  // action asks once more.
  page.slot_action(8, -1);
  answer(IDYES);
  EXPECT_FALSE(Slots().records[8].valid);
  EXPECT_FALSE(page.item(8)->valid) << "the grid shows what is on disk";
}

TEST_F(save_load_pages_test, TheMinusKeyShowsTheAutoPageOnTheLoadPageOnly)
{
  for (bool save : {true, false}) {
    save_load_menu_t& page = open_page(save);
    // 0xBD is the Windows virtual key VK_OEM_MINUS. One page_keys call sees it held and the next
    // sees it released, so the digit that follows is a separate press.
    input_.keys[0xBD] = 0x80;
    page.page_keys();
    input_.keys[0xBD] = 0;
    page.page_keys();
    // Page 10 holds slots 100 to 109, which only the load page has; the save page stays where it
    // was.
    EXPECT_EQ(page.current_page(), save ? 0 : 10) << save;
    input_.keys[int{'3'}] = 0x80;
    page.page_keys();
    input_.keys[int{'3'}] = 0;
    // Digit keys count pages from one, so 3 shows page index 2.
    EXPECT_EQ(page.current_page(), 2);
    CloseAllPages();
  }
}

TEST_F(save_load_pages_test, LeftOnTheFirstTabWrapsOnAFreshPressOnly)
{
  save_load_menu_t& page = open_page(true);
  menu2::CMenu2& tabs = page.tab_row();
  ASSERT_NE(tabs.OnRemapInput, nullptr);
  // The first flag marks a repeat of a held key. Holding Left therefore stops at the first tab,
  // while a new press goes round to page 9, the last of ten.
  tabs.OnRemapInput(tabs, menu2::Input_ID::Left, true, false, false);
  EXPECT_EQ(page.current_page(), 0) << "a repeat stops at the end";
  tabs.OnRemapInput(tabs, menu2::Input_ID::Left, false, false, false);
  EXPECT_EQ(page.current_page(), 9);
}

TEST_F(save_load_pages_test, KeysThatChangeThePageOrFocusPlayTheCursorSoundTheMouseDoesNot)
{
  save_load_menu_t& page = open_page(true);
  menu2::CMenu2& tabs = page.tab_row();
  // Sends a key to the grid's list. page_menu() is looked up on each call, so the key reaches the
  // grid of whichever page is showing at that moment.
  auto on_grid = [&](menu2::Input_ID id) {
    page.page_menu()->OnRemapInput(*page.page_menu(), id, false, false, false);
  };
  sounds();
  on_grid(menu2::Input_ID::Up);
  EXPECT_TRUE(tabs.IsTop());
  EXPECT_EQ(sounds(), "se004") << "up from the top row gives the tabs the focus";
  tabs.OnRemapInput(tabs, menu2::Input_ID::Right, false, false, false);
  EXPECT_EQ(page.current_page(), 1);
  EXPECT_EQ(sounds(), "se004") << "a page change by key";
  tabs.OnRemapInput(tabs, menu2::Input_ID::WheelDown, false, true, false);
  EXPECT_EQ(page.current_page(), 2);
  EXPECT_TRUE(page.page_menu()->IsTop());
  EXPECT_EQ(sounds(), "") << "the wheel is the mouse's, though it moved page and focus";
  on_grid(menu2::Input_ID::Down);
  EXPECT_EQ(sounds(), "") << "a move inside the grid is the list's own";
}

TEST_F(save_load_pages_test, AResizedWindowLaysThePageOutAgain)
{
  save_load_menu_t& page = open_page(false);
  const int saved_width = main_window::screen_width, saved_height = main_window::screen_height;
  const RECT saved_area = main_window::game_area.rect;
  main_window::screen_width = 1920;
  main_window::screen_height = 1080;
  main_window::game_area.rect = RECT{0, 0, 1920, 1080};
  // Reads the main window's size and game area, so all of them must be changed before this call;
  // they are shared state and are put back at the end.
  page.follow_window_size();
  const save_load_layout wanted = ComputeSaveLoadLayout(1920, 1080, 0, 0, page.page_count());
  EXPECT_EQ(page.layout().cell_width, wanted.cell_width);
  ASSERT_NE(page.page_menu(), nullptr);
  // The cell is column 1, row 2, so it lies one cell width to the right of the grid's corner and
  // two cell heights below it.
  const menu2::SFloatRect cell = page.page_menu()->GetVisibleCellRect({1, 2});
  EXPECT_EQ(int(cell.left), wanted.grid_x + wanted.cell_width);
  EXPECT_EQ(int(cell.top), wanted.grid_y + 2 * wanted.cell_height);
  main_window::screen_width = saved_width;
  main_window::screen_height = saved_height;
  main_window::game_area.rect = saved_area;
}

TEST_F(save_load_pages_test, SwitchingToARefusedOperationTellsWhy)
{
  // With loading disabled the save page cannot switch to the load page. The message, which says
  // that loading is prohibited, is the first row of the box.
  SetSystemFlag(LoadEnable, 0);
  save_load_menu_t& page = open_page(true);
  sounds();
  page.switch_modes();
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->menu().CurrentItems()[0].text, u"ロード禁止です。");
  EXPECT_EQ(sounds(), "se001");
  CloseAllPages();
  SetSystemFlag(LoadEnable, 1);
  save_load_menu_t& save = open_page(true);
  save.switch_modes();
  // Still one page: the load page takes the save page's place and is not stacked on top of it.
  ASSERT_EQ(PageStack().size(), 1u);
  EXPECT_EQ(PageStack().front()->kind(), page_kind::load_page);
}

TEST_F(save_load_pages_test, ADragStartsSixteenPixelsOutInsideTheCell)
{
  save_to(0, u"zero");
  save_to(1, u"one");
  save_load_menu_t& page = open_page(true);
  page.page_menu()->Validate();
  // Slots run down a column first, so slot 1 is directly below slot 0.
  const POINT start = cell_point(page, 0, 1, 100, 40);  // slot 1
  mouse(page, start, true);
  mouse(page, POINT{start.x + 10, start.y}, true);
  mouse(page, POINT{start.x + 10, start.y}, false);
  EXPECT_EQ(page.operation_mode(), kModeNormal) << "a short drag is a click";

  mouse(page, start, true);
  // 20 pixels is past the threshold of 16 and still inside the pressed cell, so the held button
  // now carries slot 1 as the source of a move.
  mouse(page, POINT{start.x + 20, start.y}, true);
  EXPECT_EQ(page.operation_mode(), kModeMoveTo);
  EXPECT_EQ(page.operation_source(), 1);
  EXPECT_FALSE(page.header()->shown);
  mouse(page, cell_point(page, 0, 0, 50, 50), true);
  mouse(page, cell_point(page, 0, 0, 50, 50), false);
  EXPECT_EQ(std::u16string(Slots().records[0].header.title), u"one") << "dropped onto slot 0: exchanged";
  EXPECT_EQ(std::u16string(Slots().records[1].header.title), u"zero");
  EXPECT_TRUE(page.header()->shown) << "the header shows again";
  // A move by dragging ends in normal mode, unlike one made through the slot tools, which goes
  // back to kModeMovePick.
  EXPECT_EQ(page.operation_mode(), kModeNormal);

  const POINT outside = cell_point(page, 0, 2, 100, 40);  // slot 2, empty
  mouse(page, outside, true);
  // Far enough to count as a drag, but 40 + 80 = 120 is past the bottom of a cell 110 pixels high,
  // so no move starts.
  mouse(page, POINT{outside.x, outside.y + 80}, true);
  EXPECT_EQ(page.operation_mode(), kModeNormal) << "the pointer left the pressed cell";
  mouse(page, outside, false);
}

TEST_F(save_load_pages_test, ALoadClosesEvenAStandAlonePage)
{
  save_to(2);
  ASSERT_TRUE(OpenLoadMenu(true));
  auto& page = static_cast<save_load_menu_t&>(*PageStack().front());
  notices();
  // Deciding a saved slot puts a question in front of the page. After IDYES both are gone, so page
  // must not be used beyond that point.
  page.decide_slot(2);
  answer(IDYES);
  EXPECT_TRUE(PageStack().empty());
  EXPECT_EQ(notices(), (std::vector<std::pair<bool, bool>>{{false, true}})) << "the period ends as changed";
}
