// The registration menu over a belongings list: a number key opens it on
// the row under the cursor, its items write or clear the members' entries,
// another number moves it, and both members' shortcuts show beside it.
#include <gtest/gtest.h>

#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/keys/key_bindings.h"
#include "camp/menus/belongings_menu.h"
#include "camp/data/camp_io.h"
#include "camp/facilities/facilities.h"
#include "camp/lists/itemlike.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/lists/register_shortcut_menu.h"
#include "camp/lists/shortcut_viewer.h"
#include "menu_toolkit/list_menu.h"
#include "platform/input/virtual_keys.h"
#include "runtime/widget/font_text.h"
#include "runtime/widget/menu.h"
#include "shell/settings.h"
#include "camp/valets/skills_world.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

constexpr std::uint32_t kIdentified = 0x10;
// The item id paired with 0, the same form unpack_shortcut gives, so stored entries can be
// compared with it directly.
const data::shortcut_key_t kHerb{skills_world::herb, 0};

// Opens a belongings list that holds one herb, with the cursor on it, so a number key alone is
// enough to start a registration.
class RegisterMenu : public CampSkills {
 protected:
  void SetUp() override
  {
    CampSkills::SetUp();
    // The sort mode is a global setting, so the old value is kept here and put back in TearDown.
    saved_sort_mode_ = settings::BtlSortMode;
    settings::BtlSortMode = 0;  // no organize row: the herb is the first row
    battle::key_bindings() = battle::key_bindings_t::make_defaults();
    data::item_t herb;
    herb.id = skills_world::herb;
    herb.record = data::find_unitinf(herb.id);
    herb.flags = kIdentified;
    herb.owner_or_count = 1;
    // The herb has to be in the store before the list is made below, because the list builds its
    // rows from it.
    data::item_section_for_change(data::game_data_store().items).items = {herb};
    // A failed ASSERT in SetUp makes gtest skip the test body, so the cases can use `list` without
    // checking it.
    ASSERT_EQ(start_camp_process(std::make_shared<camp_io_t>(), std::make_shared<storage_t>()), 1);
    frame();
    const auto command = std::dynamic_pointer_cast<menu_node_t>(top_node());
    ASSERT_TRUE(command);
    list = make_itemlike_menu(*running_system(), command->lineage,
                              std::make_unique<belongings_menu_t::plugin_t>(*running_system(), 34));
    ASSERT_TRUE(list);
    frame();
  }
  void TearDown() override
  {
    // Releases the list before the base fixture tears the camp down.
    list.reset();
    settings::BtlSortMode = saved_sort_mode_;
    CampSkills::TearDown();
  }

  static std::shared_ptr<register_shortcut_menu_t> registration()
  {
    // Gives null when something else is in front, so one call both finds the menu and tells
    // whether it is open.
    return std::dynamic_pointer_cast<register_shortcut_menu_t>(top_node());
  }
  static data::shortcut_key_t entry(std::int32_t member, std::size_t index)
  {
    // Member 20 has the second set of entries; any other id reads the first. The index counts from
    // 0, so key 3 is index 2.
    return data::unpack_shortcut(data::shortcut_section_get()[member == 20 ? 1 : 0][index]);
  }
  static std::vector<std::uint32_t> colours(menu_node_t& node)
  {
    std::vector<std::uint32_t> out;
    node.menu->for_each_item([&out](const any::CAny&, menu2::CMenu2Item& label, menu2::CMenu2Item*) {
      out.push_back(label.colors[0]);
      return true;
    });
    return out;
  }
  static std::int32_t cursor(menu_node_t& node) { return node.menu->list().GetCursor().row; }
  // The texts and colours a viewer shows on one line.
  static std::vector<std::pair<std::u16string, std::uint32_t>> line(shortcut_viewer_t& viewer, std::int32_t n)
  {
    std::vector<std::pair<std::u16string, std::uint32_t>> out;
    viewer.root->pass([&out, n](draw::node_t& node) {
      if (auto* t = dynamic_cast<widget::font_text_t*>(&node); t && t->position().y == float(n * 24 + 20))
        out.emplace_back(t->text(), t->color());
    });
    return out;
  }

  std::shared_ptr<itemlike_menu_t> list;

 private:
  std::int32_t saved_sort_mode_ = 0;
};

// Cyan marks the heading, white an item that can be chosen and grey one that is refused. In the
// viewers kPreview marks the slot about to change and kBlack the others.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu, kGrey = 0xFF808080u, kCyan = 0xFF00FFFFu;
constexpr std::uint32_t kPreview = 0xFFEB9358u, kBlack = 0xFF000000u;

TEST_F(RegisterMenu, RegisteringForBothWritesBothEntriesAndRemovingForBothClearsThem)
{
  press('3');
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"}));
  std::shared_ptr<register_shortcut_menu_t> menu = registration();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->registration().number_index, 2);
  EXPECT_EQ(captions(*menu), (std::vector<std::u16string>{u"3 Herb", u"Register for both", u"Register for Aki",
                                                          u"Register for Bea", u"Remove from both", u"Back"}));
  // Neither member holds the key yet, so there is nothing to remove and "Remove from both" is
  // grey.
  EXPECT_EQ(colours(*menu), (std::vector<std::uint32_t>{kCyan, kWhite, kWhite, kWhite, kGrey, kWhite}));
  EXPECT_EQ(cursor(*menu), 1);
  for (const auto& viewer : menu->viewers()) {
    ASSERT_TRUE(viewer);
    // Nothing has been written yet; the viewers show what the item under the cursor would do. The
    // decltype gives the braces a type to compare with, and the outer parentheses keep their
    // commas from splitting the macro's arguments.
    EXPECT_EQ(line(*viewer, 3), (decltype(line(*viewer, 3)){{u"3 Herb", kPreview}})) << "the slot previews the herb";
    EXPECT_EQ(line(*viewer, 4), (decltype(line(*viewer, 4)){{u"4 (empty)", kBlack}}));
  }
  EXPECT_EQ(line(*menu->viewers()[1], 0).at(0).first, u"Bea's keys");

  sounds.clear();
  // The cursor starts on row 1, so Return registers for both members.
  press(vk::RETURN);
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"}));
  EXPECT_EQ(entry(10, 2), kHerb);
  EXPECT_EQ(entry(20, 2), kHerb);
  EXPECT_EQ(menu->menu, nullptr) << "a registration closes the menu";
  EXPECT_EQ(top_node(), list);

  press('3');
  menu = registration();
  ASSERT_TRUE(menu);
  EXPECT_EQ(captions(*menu)[2], u"Remove from Aki");
  // Both entries now hold the herb, so the menu opens on the removal and the preview shows the
  // slot empty.
  EXPECT_EQ(cursor(*menu), 4) << "remove from both";
  EXPECT_EQ(line(*menu->viewers()[0], 3), (decltype(line(*menu->viewers()[0], 3)){{u"3 (empty)", kPreview}}));
  press(vk::RETURN);
  // A cleared entry unpacks to a default key.
  EXPECT_EQ(entry(10, 2), data::shortcut_key_t{});
  EXPECT_EQ(entry(20, 2), data::shortcut_key_t{});
}

TEST_F(RegisterMenu, AKeyHeldByMember10OnlyGreysRegisteringForBoth)
{
  // Index 4 is key 5. Only member 10 gets the herb, so the two halves of the menu differ.
  ASSERT_TRUE(data::set_shortcut(10, 4, kHerb.id, 0));
  press('5');
  std::shared_ptr<register_shortcut_menu_t> menu = registration();
  ASSERT_TRUE(menu);
  EXPECT_EQ(captions(*menu), (std::vector<std::u16string>{u"5 Herb", u"Register for both", u"Remove from Aki",
                                                          u"Register for Bea", u"Remove from both", u"Back"}));
  EXPECT_EQ(colours(*menu), (std::vector<std::uint32_t>{kCyan, kGrey, kWhite, kWhite, kGrey, kWhite}));
  EXPECT_EQ(cursor(*menu), 2) << "the current player's item";

  sounds.clear();
  // A grey item can still take the cursor; it is refused only when decided on, with se003 and the
  // menu left open.
  press(vk::UP);
  press(vk::RETURN);
  EXPECT_EQ(cursor(*menu), 1);
  EXPECT_EQ(sounds.back(), u"se003");
  EXPECT_EQ(entry(20, 4), data::shortcut_key_t{}) << "a grey item writes nothing";
  EXPECT_EQ(registration(), menu);

  // Two steps down from row 1 reach row 3, "Register for Bea", which writes her entry and leaves
  // member 10's as it was.
  press(vk::DOWN);
  press(vk::DOWN);
  press(vk::RETURN);
  EXPECT_EQ(entry(20, 4), kHerb);
  EXPECT_EQ(entry(10, 4), kHerb);
}

TEST_F(RegisterMenu, AnotherNumberKeyMovesTheMenuToItsNumber)
{
  press('5');
  const std::shared_ptr<register_shortcut_menu_t> first = registration();
  ASSERT_TRUE(first);
  sounds.clear();
  press('5');
  EXPECT_TRUE(sounds.empty()) << "the same number does nothing";
  EXPECT_EQ(registration(), first);

  // Key 0 stands for the tenth slot, index 9. The switch closes the first menu and opens a new one
  // with the same item.
  press('0');
  const std::shared_ptr<register_shortcut_menu_t> moved = registration();
  ASSERT_TRUE(moved);
  EXPECT_NE(moved, first);
  EXPECT_EQ(first->menu, nullptr);
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"}));
  EXPECT_EQ(moved->registration().number_index, 9);
  EXPECT_EQ(captions(*moved).front(), u"0 Herb");
  EXPECT_EQ(moved->registration().key, kHerb);

  press(vk::ESCAPE);
  EXPECT_EQ(top_node(), list) << "backing out returns to the list";
}

TEST_F(RegisterMenu, WhatTheOpenerHandsOverLivesAsLongAsTheMenusAndMovesWithThem)
{
  press('5');
  const std::shared_ptr<register_shortcut_menu_t> from_list = registration();
  ASSERT_TRUE(from_list);
  ASSERT_EQ(from_list->held().size(), 1u);
  // static_pointer_cast checks nothing at run time, so this holds only while the list hands over
  // an itemlike_data_t.
  const auto row = std::static_pointer_cast<const itemlike_data_t>(from_list->held().front());
  EXPECT_EQ(row->key().first, std::uint32_t(kHerb.id)) << "the list hands over the row being registered";
  press(vk::ESCAPE);
  ASSERT_EQ(top_node(), list);

  auto token = std::make_shared<int>(7);
  const std::weak_ptr<int> kept = token;
  // The token is moved in and the test keeps only a weak pointer, so from here on the menu alone
  // decides how long it lives.
  ASSERT_TRUE(open_shortcut_registration(*running_system(), list->lineage, 4, kHerb, {std::move(token)}));
  EXPECT_FALSE(kept.expired()) << "the open menu keeps it";
  press('0');
  // A raw pointer on purpose: a shared one would keep the closed menu, and with it the token,
  // alive past the last check.
  const register_shortcut_menu_t* moved = registration().get();
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->registration().number_index, 9);
  EXPECT_EQ(moved->held(), (held_t{kept.lock()})) << "the switch hands it on";
  press(vk::ESCAPE);
  EXPECT_EQ(top_node(), list);
  EXPECT_TRUE(kept.expired()) << "the closed menu lets it go";
}

// The same menu, its frames filled from the first one on: the case reads
// the picture the set-up leaves.
class RegisterMenuOnScreen : public RegisterMenu {
 protected:
  void SetUp() override
  {
    // Must come before the base set-up, which already runs frames.
    look_at_pixels();
    RegisterMenu::SetUp();
  }
};

TEST_F(RegisterMenuOnScreen, BothMembersShortcutsStandBesideTheMenu)
{
  // This point lies inside the first box, 621 + 120, so it must be dark before the menu opens and
  // again after it closes.
  EXPECT_TRUE(is_black(pixel(741, 360)));
  press('3');
  ASSERT_TRUE(registration());
  // Each box starts at its left edge, the first one ending before the
  // second; the dark points lie just outside the balloon's frame.
  for (const int left : {621, 941}) {
    SCOPED_TRACE(left);
    // For the second box this is x = 921, which also shows that the first box has ended by then.
    EXPECT_TRUE(is_black(pixel(left - 20, 360)));
    EXPECT_FALSE(is_black(pixel(left + 120, 360)));
  }
  press(vk::ESCAPE);
  EXPECT_TRUE(is_black(pixel(741, 360))) << "the viewers go with the menu";
}

}  // namespace
