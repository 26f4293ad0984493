// The shortcuts list and the shortcut viewer: which row each stored entry
// makes for the controlled player, where the cursor starts, what a held
// item answers, and the viewer's lines as drawn.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/shortcut_entries.h"
#include "game_data/store/value_tables.h"
#include "camp/facilities/camp_run.h"
#include "camp/camp_system.h"
#include "camp/facilities/command_rows.h"
#include "camp/facilities/facilities.h"
#include "camp/facilities/item_list_commands.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/facilities/shortcut_rows.h"
#include "camp/lists/shortcut_viewer.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/pre_shared.h"
#include "runtime/widget/font_text.h"
#include "runtime/widget/menu.h"
#include "camp/skills/skill_world.h"

using namespace tobiro;
using namespace tobiro::camp;
using namespace skill_world;

namespace {

class Shortcuts : public CampSkills {
 protected:
  void SetUp() override
  {
    CampSkills::SetUp();
    io = std::make_shared<battle_io_t>();
    inventory() = {item(herb, 4), item(sword, 10, 3)};
  }
  static data::item_t item(std::int32_t id, std::int32_t count_or_owner, std::int32_t level = 0)
  {
    data::item_t made(data::find_unitinf(id), 2);
    if (made.individual()) made.level_or_rot.level = level;
    made.owner_or_count = count_or_owner;
    return made;
  }
  static std::vector<data::item_t>& inventory()
  {
    return data::item_section_for_change(data::game_data_store().items).items;
  }
  static void put(std::size_t member, std::size_t entry, data::shortcut_key_t key)
  {
    data::shortcut_section_get()[member][entry] = data::pack_shortcut(key);
  }
  std::shared_ptr<itemlike_menu_t> open(std::int32_t number)
  {
    if (start_camp_process(io, std::make_shared<shortcut_t>(number)) != 1) return nullptr;
    frame();
    return std::dynamic_pointer_cast<itemlike_menu_t>(top_node());
  }
  static std::vector<std::u16string> labels(menu_node_t& node)
  {
    std::vector<std::u16string> out;
    for (const row_t& row : rows(node)) out.push_back(row.label);
    return out;
  }
  static std::int32_t cursor(menu_node_t& node) { return node.menu->list().GetCursor().row; }
  std::shared_ptr<battle_io_t> io;
};

TEST_F(Shortcuts, EachMemberReadsItsOwnTenEntries)
{
  put(0, 0, {plain, 0});
  put(1, 0, {herb, 0});
  put(1, 1, {sword, 5});   // not carried at that level
  put(1, 2, {plain, 0});   // a skill the player has
  put(1, 3, {hidden, 0});  // repositions: needs a valet in the party
  put(1, 4, {0x12000009, 0});
  put(1, 5, {0x10000001, 0});  // the first skill that registers under this key
  put(1, 9, {0x02000099, 0});  // a kind the tables do not know
  io->learnable = {io->entry(plain), io->entry(common)};
  io->usable = {plain, hidden, common};
  data::set_integer_value(0, 20);
  const auto list = open(-1);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->plugin().title(), u"Shortcuts");
  const std::vector<row_t> expected{{u"1 {00}Herb", u"", true},     {u"2 {00}Sword +5", u"", false},
                                    {u"3 {00}Plain", u"", true},    {u"4 {00}Hide", u"", false},
                                    {u"5 {00}", u"", false},        {u"6 {00}Common", u"", true},
                                    {u"7 {00}(empty)", u"", false}, {u"8 {00}(empty)", u"", false},
                                    {u"9 {00}(empty)", u"", false}, {u"0 {00}(empty)", u"", false}};
  const std::vector<row_t> seen = rows(*list);
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].label, expected[i].label) << i;
    EXPECT_EQ(seen[i].enabled, expected[i].enabled) << i;
  }

  data::set_integer_value(0, 10);
  running_system()->announce_player_switch();
  frame();
  EXPECT_EQ(labels(*list).front(), u"1 {00}Plain");
  data::set_integer_value(0, 30);
  running_system()->announce_player_switch();
  frame();
  EXPECT_EQ(labels(*list).front(), u"1 {00}(empty)") << "no member of the party: ten empty rows";
  EXPECT_EQ(labels(*list).back(), u"0 {00}(empty)");
}

TEST_F(Shortcuts, TheCursorStartsOnThePressedNumberOnlyOnce)
{
  const auto list = open(3);
  ASSERT_TRUE(list);
  EXPECT_EQ(cursor(*list), 2);
  list->menu->request_cursor_row(6);
  frame();
  ASSERT_EQ(cursor(*list), 6);
  running_system()->announce_player_switch();
  frame();
  EXPECT_EQ(cursor(*list), 6) << "a rebuild keeps the player's row";
}

TEST_F(Shortcuts, TheCommandRowOpensTheListOnNumberZero)
{
  ASSERT_EQ(start_camp_process(io, make_camp_t(true)), 1);
  frame();
  ASSERT_TRUE(open_item_list_command(dynamic_cast<menu_node_t&>(*top_node()), row_shortcuts));
  frame();
  const auto list = std::dynamic_pointer_cast<itemlike_menu_t>(top_node());
  ASSERT_TRUE(list);
  EXPECT_EQ(cursor(*list), 9);
}

TEST_F(Shortcuts, AHeldItemAnswersByWhatThePlayerCanDoWithIt)
{
  const struct {
    std::size_t index;
    std::int32_t player, use_state;
    std::set<std::int32_t> battle_modes;
    shortcut_use expected;
  } cases[] = {
      {1, 10, 1, {}, shortcut_use::unequip},   {1, 20, 1, {}, shortcut_use::equip},
      {0, 10, -1, {}, shortcut_use::none},     {0, 10, 1, {}, shortcut_use::item},
      {0, 10, 0, {0}, shortcut_use::battle_0}, {0, 10, 0, {2}, shortcut_use::battle_2},
      {0, 10, 0, {5}, shortcut_use::battle_1}, {0, 10, 0, {}, shortcut_use::none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << " " << c.player << " " << c.use_state);
    io->use_state = c.use_state;
    io->battle_modes = c.battle_modes;
    EXPECT_EQ(shortcut_use_of(*io, inventory()[c.index], static_cast<std::int32_t>(c.index), c.player), c.expected);
  }
}

TEST_F(Shortcuts, AUseHandedToTheBattleClosesTheCamp)
{
  put(0, 0, {herb, 0});
  put(0, 1, {sword, 3});
  std::shared_ptr<itemlike_menu_t> list = open(1);
  ASSERT_TRUE(list);
  list.reset();
  sounds.clear();
  choose(0);
  frames(2);
  EXPECT_EQ(io->used_items, (std::vector<std::int32_t>{0}));
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"}));
  EXPECT_FALSE(running_system()) << "the answer 6 ends the camp";

  ASSERT_TRUE(open(2));
  choose(1);  // the player's own sword comes off
  frames(2);
  EXPECT_EQ(inventory()[1].owner_or_count, 0);
  EXPECT_FALSE(running_system());
}

TEST_F(Shortcuts, AToolOpensItsListOrIsRefused)
{
  inventory() = {item(lens, 2), item(oil, 1)};
  put(0, 0, {lens, 0});
  put(0, 1, {oil, 0});
  const struct {
    std::int32_t row;
    const char16_t* sound;
    const char16_t* opened;
  } cases[] = {{0, u"se001", u"Lens"}, {1, u"se003", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    std::shared_ptr<itemlike_menu_t> list = open(1);
    ASSERT_TRUE(list);
    sounds.clear();
    choose(c.row);
    EXPECT_EQ(sounds, (std::vector<std::u16string>{c.sound}));
    {
      const auto top = std::dynamic_pointer_cast<itemlike_menu_t>(top_node());
      ASSERT_TRUE(top);
      if (c.opened)
        EXPECT_EQ(top->plugin().title(), c.opened);
      else
        EXPECT_EQ(top, list);
    }
    list.reset();
    end_camp();
  }
}

// Whether a pixel is near the colour, allowing for the font's smoothing.
bool near(std::uint32_t pixel, std::uint32_t colour)
{
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)) > 24)
      return false;
  return true;
}

TEST_F(Shortcuts, TheViewerListsTheOtherEntriesAndPreviewsTheSlot)
{
  look_at_pixels();
  put(0, 0, {herb, 0});
  put(0, 2, {plain, 0});
  ASSERT_EQ(start_camp_process(io, make_camp_t(true)), 1);
  frame();
  constexpr float x = 621, y = 360;
  const auto viewer = pre_shared::make<shortcut_viewer_t>(*running_system(), 10, 2, u"Sweets", x, y);
  std::vector<std::pair<float, std::u16string>> lines;
  viewer->root->pass([&lines](draw::node_t& node) {
    if (const auto* text = dynamic_cast<const widget::font_text_t*>(&node))
      lines.emplace_back(text->position().y, text->text());
  });
  ASSERT_EQ(lines.size(), 10u) << "the title and nine entries: the slot is left out";
  EXPECT_EQ(lines[0], (std::pair<float, std::u16string>{20, u"Keys of Aki"}));
  EXPECT_EQ(lines[1], (std::pair<float, std::u16string>{44, u"1 Herb"}));
  EXPECT_EQ(lines[2], (std::pair<float, std::u16string>{68, u"2 (empty)"}));
  EXPECT_EQ(lines[3], (std::pair<float, std::u16string>{116, u"4 (empty)"}));
  EXPECT_EQ(lines[9], (std::pair<float, std::u16string>{260, u"0 (empty)"}));

  const auto highlighted_rows = [&] {
    frame();
    std::set<int> rows_seen;
    const std::vector<std::uint32_t> shot = screen();
    for (int row = 0; row < 720; ++row)
      for (int col = int(x); col < int(x) + 240; ++col)
        if (near(shot[std::size_t(row) * 1280 + std::size_t(col)], 0xFFEB9358u)) rows_seen.insert(row);
    return rows_seen;
  };
  EXPECT_TRUE(highlighted_rows().empty());
  {
    const std::shared_ptr<void> preview = viewer->slot_line(80);
    const std::set<int> seen = highlighted_rows();
    ASSERT_FALSE(seen.empty());
    EXPECT_GE(*seen.begin(), int(y + shortcut_viewer_line_y(3)));
    EXPECT_LT(*seen.rbegin(), int(y + shortcut_viewer_line_y(4)));
  }
  EXPECT_TRUE(highlighted_rows().empty()) << "the preview goes with its holder";
  const std::shared_ptr<void> current = viewer->slot_line(43);
  EXPECT_TRUE(highlighted_rows().empty()) << "the slot's own entry is drawn in black";
}

}  // namespace
