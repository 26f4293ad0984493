// The camp's menu nodes: results that close one or more menus, joining the
// camp once, the two-column cursor, the focus stack and shortcut numbers.
#include <gtest/gtest.h>

#include "battle/keys/key_bindings.h"
#include "camp/camp_node.h"
#include "camp/command_menu.h"
#include "camp/facilities.h"
#include "core_fixture.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/widget/menu.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

// A menu of three rows, in one or two columns.
class test_menu : public menu_node_t {
 public:
  test_menu(const std::shared_ptr<test_menu>& self, system_t& system, const lineage_t& parent_lineage, int layout_)
      : menu_node_t(self, system, parent_lineage), layout(layout_)
  {
    build();
  }
  void build() override
  {
    ++builds;
    open_menu(25, {}, -1, -1.0f, layout, [this](widget::menu::menu_t& m, store_t&) {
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
  void SetUp() override
  {
    CampCore::SetUp();
    ASSERT_TRUE(run_camp(std::make_shared<storage_t>()));
    frame();
    command = std::dynamic_pointer_cast<command_menu_t>(top_node());
    ASSERT_TRUE(command);
  }
  std::shared_ptr<test_menu> child_of(const std::shared_ptr<node_t>& parent, int layout = 0)
  {
    return pre_shared::make<test_menu>(*running_system(), parent->lineage, layout);
  }

  std::shared_ptr<command_menu_t> command;
};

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
    if (c.code == 6) {
      frame();
      EXPECT_EQ(running_system(), nullptr);
      return;
    }
    for (const std::weak_ptr<node_t>& w : {weak_third, weak_second})
      if (std::shared_ptr<node_t> n = w.lock(); n && n != weak_command.lock()) n->suicide();
    command = std::dynamic_pointer_cast<command_menu_t>(weak_command.lock());
    ASSERT_TRUE(command) << c.code;
  }
}

TEST_F(CampNodes, ARebuiltMenuJoinsTheListenersAndTheWatchListOnce)
{
  system_t& system = *running_system();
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
  push_focus(*a);
  std::vector<node_t*> order;
  for (const std::weak_ptr<node_t>& w : focus_stack()) order.push_back(w.lock().get());
  EXPECT_EQ(order, (std::vector<node_t*>{command.get(), b.get(), a.get()}));
}

TEST_F(CampNodes, ShortcutNumbersComeFromTheBindingsOrThePadWithOneModifier)
{
  struct Case {
    const char* what;
    shortcut_input_t input;
    std::int32_t number;
  };
  auto pad = [](bool first, bool second, int entry) {
    shortcut_input_t in;
    in.first_modifier = first;
    in.second_modifier = second;
    if (entry >= 0) in.pad_pressed[std::size_t(entry)] = true;
    return in;
  };
  const Case cases[] = {
      {"nothing", shortcut_input_t{}, -1},
      {"first modifier, entry 672", pad(true, false, 0), 0},
      {"first modifier, entry 676", pad(true, false, 4), 4},
      {"first modifier, entry 677", pad(true, false, 5), 4},
      {"second modifier, entry 672", pad(false, true, 0), 5},
      {"second modifier, entry 675", pad(false, true, 3), 8},
      {"second modifier, entry 677", pad(false, true, 5), 9},
      {"both modifiers", pad(true, true, 1), -1},
      {"no modifier", pad(false, false, 1), -1},
      {"a modifier alone", pad(true, false, -1), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(pressed_shortcut_number(c.input), c.number) << c.what;
}

TEST_F(CampNodes, ShortcutNumberKeysFireOnlyWithoutAPadModifier)
{
  battle::key_bindings() = battle::key_bindings_t::make_defaults();
  battle::set_key_code(battle::key_bindings().number_slots[2].code, 'Q');
  shortcut_input_t with_modifier;
  with_modifier.first_modifier = true;
  with_modifier.pad_pressed[1] = true;
  struct Case {
    const char* what;
    int key;
    shortcut_input_t input;
    std::int32_t number;
  };
  const Case cases[] = {
      {"'8' is the eighth slot", '8', shortcut_input_t{}, 7},
      {"'0' is the last slot", '0', shortcut_input_t{}, 9},
      {"a rebound slot answers to its new key", 'Q', shortcut_input_t{}, 2},
      {"the old key of a rebound slot is free", '3', shortcut_input_t{}, -1},
      {"a pad modifier turns the keys off", '8', with_modifier, 1},
  };
  for (const Case& c : cases) {
    input_.keys[c.key] = 0x80;
    EXPECT_EQ(pressed_shortcut_number(c.input), c.number) << c.what;
    input_.keys[c.key] = 0;
  }
  battle::key_bindings() = battle::key_bindings_t::make_defaults();
}

}  // namespace
