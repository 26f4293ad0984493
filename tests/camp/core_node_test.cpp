// The camp's menu nodes: results that close one or more menus, joining the
// camp once, the two-column cursor, the focus stack, shortcut numbers, the
// page inputs and the player switch.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_data/store/value_tables.h"
#include "game_data/keys/key_bindings.h"
#include "camp/camp_node.h"
#include "camp/facilities/command_menu.h"
#include "camp/facilities/facilities.h"
#include "core_fixture.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/widget/menu.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

// A menu of three rows, in one or two columns.
class test_menu : public menu_node_t {
 public:
  // layout and builds are initialised before the body runs, so build() can already read the
  // layout. A virtual call from this constructor reaches this class's own build(), which leaves
  // builds at 1 for a new menu.
  test_menu(const std::shared_ptr<test_menu>& self, system_t& system, const lineage_t& parent_lineage, int layout_)
      : menu_node_t(self, system, parent_lineage), layout(layout_)
  {
    build();
  }
  void build() override
  {
    ++builds;
    open_menu(25, {}, -1, -1.0f, layout, [this](widget::menu::menu_t& m, store_t&) {
      // Payloads are 1 to 3 in row order. A layout other than 0 fills rows with a label and a
      // value, which the two-column list needs; layout 0 uses single-caption rows.
      for (int i = 1; i <= 3; ++i) {
        if (layout)
          m.add_item_ex(u"label", u"value", any::CAny::FromInt(i), 0xFFFFFFFFu, 0, 0);
        else
          m.add_item(u"row", any::CAny::FromInt(i), 0xFFFFFFFFu, 0);
      }
    });
  }
  void on_decide(menu2::CMenu2Item*, const any::CAny&) override {}

  int layout;
  int builds = 0;
};

class CampNodes : public CampCore {
 protected:
  // Every case starts with a running storage camp. One frame passes before the top node is read,
  // and the cast checks that this node is the command menu the cases use as parent.
  void SetUp() override
  {
    CampCore::SetUp();
    ASSERT_TRUE(run_camp(std::make_shared<storage_t>()));
    frame();
    command = std::dynamic_pointer_cast<command_menu_t>(top_node());
    ASSERT_TRUE(command);
  }
  // The child takes its parent's lineage, which is how a result given to it can reach the menus
  // above. The caller gets a shared pointer and has to drop it before testing whether the camp
  // still keeps the menu open.
  std::shared_ptr<test_menu> child_of(const std::shared_ptr<node_t>& parent, int layout = 0)
  {
    return pre_shared::make<test_menu>(*running_system(), parent->lineage, layout);
  }

  std::shared_ptr<command_menu_t> command;
};

// Each case stacks command, second and third, then applies a code to the third. Codes 2 and 4
// close one level, 3 and 5 close two, 6 closes all three, while 0 leaves everything open and 1
// builds the third menu again.
TEST_F(CampNodes, ResultsFromAThirdLevelMenuCloseTheirLevels)
{
  struct Case {
    std::int32_t code;
    bool answer;
    bool command_open, second_open, third_open;
  };
  const Case cases[] = {
      {0, true, true, true, true},    {1, true, true, true, true},  {2, true, true, true, false},
      {3, true, true, false, false},  {4, true, true, true, false}, {5, true, true, false, false},
      {6, true, false, false, false}, {7, false, true, true, true}, {-1, false, true, true, true},
  };
  for (const Case& c : cases) {
    std::shared_ptr<test_menu> second = child_of(command);
    std::shared_ptr<test_menu> third = child_of(second);
    // A strong pointer held by the test would keep a menu alive and hide that it was closed. So
    // only weak ones are kept, apart from third, which is needed to make the call and is let go
    // right after it.
    const std::weak_ptr<node_t> weak_command = command, weak_second = second, weak_third = third;
    const int builds = third->builds;
    command.reset();
    second.reset();
    EXPECT_EQ(third->apply_result(c.code), c.answer) << c.code;
    third.reset();
    EXPECT_EQ(!weak_command.expired(), c.command_open) << c.code;
    EXPECT_EQ(!weak_second.expired(), c.second_open) << c.code;
    EXPECT_EQ(!weak_third.expired(), c.third_open) << c.code;
    if (c.code == 1) {
      EXPECT_EQ(static_cast<test_menu&>(*weak_third.lock()).builds, builds + 1);
    }
    // With code 6 the command menu goes as well, so no menu is left. One frame later the running
    // system is gone, and there is no command menu to take up again below.
    if (c.code == 6) {
      frame();
      EXPECT_EQ(running_system(), nullptr);
      return;
    }
    // Menus that survived the case are closed child first, so that the next one starts from the
    // command menu alone. Those already closed lock to null and are skipped.
    for (const std::weak_ptr<node_t>& w : {weak_third, weak_second})
      if (std::shared_ptr<node_t> n = w.lock(); n && n != weak_command.lock()) n->suicide();
    // The test gave up its own pointer before applying the code, so it is taken again from the
    // weak one for the next round.
    command = std::dynamic_pointer_cast<command_menu_t>(weak_command.lock());
    ASSERT_TRUE(command) << c.code;
  }
}

TEST_F(CampNodes, ARebuiltMenuJoinsTheListenersAndTheWatchListOnce)
{
  system_t& system = *running_system();
  // The counts are taken before the child exists. It is built four times, once by its constructor
  // and three times by rebuild(), yet each list may grow by one entry only.
  const std::size_t listeners = system.switch_listeners.size();
  const std::size_t watched = system.busy.tokens.size();
  std::shared_ptr<test_menu> child = child_of(command);
  for (int i = 0; i < 3; ++i) child->rebuild();
  EXPECT_EQ(child->builds, 4);
  EXPECT_EQ(system.switch_listeners.size(), listeners + 1);
  EXPECT_EQ(system.busy.tokens.size(), watched + 1);
}

TEST_F(CampNodes, ATwoColumnMenuKeepsTheCursorInItsLastColumn)
{
  std::shared_ptr<test_menu> child = child_of(command, 1);
  frame();
  menu2::CMenu2& list = child->menu->list();
  ASSERT_EQ(list.GetColumnNum(), 2);
  // The cursor is sent to column 0, row 2. The row is kept but the column comes back as 1, the
  // last of the two.
  list.UpdateCursor(0, 2, true);
  EXPECT_EQ(list.GetCursor().column, 1);
  EXPECT_EQ(list.GetCursor().row, 2);
}

TEST_F(CampNodes, TheFocusStackHoldsEachMenuOnceNewestLast)
{
  std::shared_ptr<test_menu> a = child_of(command);
  std::shared_ptr<test_menu> b = child_of(command);
  push_focus(*a);
  push_focus(*a);
  push_focus(*b);
  // At this point a lies below b. Pushing it again moves its entry to the end instead of adding
  // another, which gives command, b, a.
  push_focus(*a);
  std::vector<node_t*> order;
  for (const std::weak_ptr<node_t>& w : focus_stack()) order.push_back(w.lock().get());
  EXPECT_EQ(order, (std::vector<node_t*>{command.get(), b.get(), a.get()}));
}

// Pad state of one frame: pad buttons that went down and the held triggers
// (bit 0 left, bit 1 right).
void set_pad(DIApplication& input, std::initializer_list<int> buttons, std::uint32_t triggers)
{
  // Clearing the pad first keeps the buttons of an earlier call from staying down in this one.
  reset_pad_state(input.pad);
  for (int b : buttons) input.pad.js.rgbButtons[b] = 0x80;
  if (!input.xinput) input.xinput = std::make_unique<DIApplication::xinput_block>();
  // The triggers sit in bits 16 and 17 of the flags: 1 becomes 0x10000 for the left one and 2
  // becomes 0x20000 for the right one.
  input.xinput->flags = triggers << 16;
}

// The left trigger selects numbers 0 to 4 and the right one 5 to 9. Buttons 4 and 5 share the last
// number of each group, so the right trigger with button 3 gives 5 + 3 = 8 and with button 5 gives
// 5 + 4 = 9.
TEST_F(CampNodes, ShortcutNumbersComeFromThePadWithExactlyOneTrigger)
{
  struct Case {
    const char* what;
    std::uint32_t triggers;
    int button;
    std::int32_t number;
  };
  const Case cases[] = {
      {"nothing", 0, -1, -1},
      {"left trigger, entry 672", 1, 0, 0},
      {"left trigger, entry 676", 1, 4, 4},
      {"left trigger, entry 677", 1, 5, 4},
      {"right trigger, entry 672", 2, 0, 5},
      {"right trigger, entry 675", 2, 3, 8},
      {"right trigger, entry 677", 2, 5, 9},
      {"both triggers", 3, 1, -1},
      {"no trigger", 0, 1, -1},
      {"a trigger alone", 1, -1, -1},
      {"a seventh button is no number", 1, 6, -1},
  };
  for (const Case& c : cases) {
    if (c.button >= 0)
      set_pad(input_, {c.button}, c.triggers);
    else
      set_pad(input_, {}, c.triggers);
    EXPECT_EQ(pressed_shortcut_number(), c.number) << c.what;
  }
  // Button 0 is down in both the previous and the current state. With the left trigger a fresh
  // press would answer 0; a button that was already down is no new press, so the answer is -1.
  input_.previous_pad.js.rgbButtons[0] = 0x80;
  set_pad(input_, {0}, 1);
  EXPECT_EQ(pressed_shortcut_number(), -1) << "a button held since the last poll";
  set_pad(input_, {}, 0);
  input_.xinput.reset();
}

TEST_F(CampNodes, ShortcutNumberKeysFireOnlyWithoutAPadTrigger)
{
  battle::key_bindings() = battle::key_bindings_t::make_defaults();
  // Slot 2 answers to '3' by default. Moving it to 'Q' lets the table check both that the new key
  // gives 2 and that the old one gives nothing.
  battle::set_key_code(battle::key_bindings().number_slots[2].code, 'Q');
  struct Case {
    const char* what;
    int key;
    std::uint32_t triggers;
    std::int32_t number;
  };
  const Case cases[] = {
      {"'8' is the eighth slot", '8', 0, 7},
      {"'0' is the last slot", '0', 0, 9},
      {"a rebound slot answers to its new key", 'Q', 0, 2},
      {"the old key of a rebound slot is free", '3', 0, -1},
      {"a trigger turns the keys off", '8', 1, 1},
  };
  for (const Case& c : cases) {
    input_.keys[c.key] = 0x80;
    // Pad button 1 is down in every case. Without a trigger it has no number and the key decides;
    // with the left trigger it answers 1, where the '8' key would have given 7.
    set_pad(input_, {1}, c.triggers);
    EXPECT_EQ(pressed_shortcut_number(), c.number) << c.what;
    input_.keys[c.key] = 0;
  }
  set_pad(input_, {}, 0);
  input_.xinput.reset();
  // The bindings outlive the case, so the defaults are put back to keep 'Q' out of later ones.
  battle::key_bindings() = battle::key_bindings_t::make_defaults();
}

TEST_F(CampNodes, PageInputsAreRefusedWhileTheOppositePageKeyIsHeld)
{
  battle::key_bindings() = battle::key_bindings_t::make_defaults();
  constexpr int kPageUp = 0x21, kPageDown = 0x22;
  const auto page_up = std::int32_t(menu2::Input_ID::PageUp), page_down = std::int32_t(menu2::Input_ID::PageDown);
  struct Case {
    const char* what;
    int held_key;
    std::int32_t code;
    std::int32_t answer;
  };
  const Case cases[] = {
      {"page up, nothing held", 0, page_up, 0},
      {"page up, Page Down held", kPageDown, page_up, -1},
      {"page up, Page Up held", kPageUp, page_up, 0},
      {"page down, Page Up held", kPageUp, page_down, -1},
      {"page down, Page Down held", kPageDown, page_down, 0},
      {"left, Page Down held", kPageDown, std::int32_t(menu2::Input_ID::Left), 0},
  };
  for (const Case& c : cases) {
    // For the case with nothing held this marks key 0, which is neither of the page keys. An
    // answer of 0 lets the input through and -1 refuses it.
    input_.keys[c.held_key] = 0x80;
    EXPECT_EQ(command->refuse_input(c.code), c.answer) << c.what;
    input_.keys[c.held_key] = 0;
  }

  // The menu's input filter asks the node.
  input_.keys[kPageDown] = 0x80;
  // on_input takes the id by reference and overwrites a refused one with -1, so the list no longer
  // sees a page input.
  menu2::Input_ID id = menu2::Input_ID::PageUp;
  bool repeat = false, by_pointer = false;
  command->menu->on_input(inputter::state_t{}, command->menu->list(), id, repeat, by_pointer);
  EXPECT_EQ(std::int32_t(id), -1);
  input_.keys[kPageDown] = 0;
}

TEST_F(CampNodes, TheSwitchBindingOrTheNextPageKeySwitchesThePlayer)
{
  battle::key_bindings() = battle::key_bindings_t::make_defaults();
  constexpr int kStartButton = 7;  // the switch binding's default pad button
  command->rebuild();              // a rebuilt menu still switches once a press
  struct Case {
    const char* what;
    int key;
    int button;
    std::uint32_t triggers;
    bool switched;
  };
  const Case cases[] = {
      {"Z", 'Z', -1, 0, true},
      {"Page Down", 0x22, -1, 0, true},
      {"the pad's switch button", 0, kStartButton, 0, true},
      {"the pad's switch button with a trigger held", 0, kStartButton, 1, false},
      {"Page Up", 0x21, -1, 0, false},
  };
  for (const Case& c : cases) {
    // Integer value 0 tells which player is current: it starts each round at 10 and becomes 20
    // after a switch. The sound count also catches a press that switched more than once.
    data::set_integer_value(0, 10);
    sounds.clear();
    if (c.button >= 0)
      set_pad(input_, {c.button}, c.triggers);
    else
      set_pad(input_, {}, c.triggers);
    if (c.key != 0) input_.keys[c.key] = 0x80;
    frame();
    // The key and button are let go and one more frame runs, so the next case counts as a new
    // press and not as one still held.
    if (c.key != 0) input_.keys[c.key] = 0;
    set_pad(input_, {}, 0);
    frame();
    EXPECT_EQ(data::get_integer_value(0), c.switched ? 20 : 10) << c.what;
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), u"se001"), c.switched ? 1 : 0) << c.what;
  }
  input_.xinput.reset();

  const std::shared_ptr<test_menu> child = child_of(command);
  // The frame lets the new child become the active menu before the key is pressed, while command
  // is still open beneath it.
  frame();
  data::set_integer_value(0, 10);
  press('Z');
  EXPECT_EQ(data::get_integer_value(0), 20) << "only the active menu switches";
}

}  // namespace
