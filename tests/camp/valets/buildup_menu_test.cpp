// The barn's build-up list and level menu: the counts offered, the message
// when none is, the price previews and what a purchase changes and reports.
#include <gtest/gtest.h>

#include "game_data/store/valet_growth.h"
#include "game_data/store/valet_roster.h"
#include "game_data/store/value_tables.h"
#include "game_data/interface/msgbox.h"
#include "camp/valets/buildup_menu.h"
#include "camp/facilities/command_menu.h"
#include "camp/facilities/facilities.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/viewers/money_viewers.h"
#include "camp/viewers/valet_description.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/widget/menu.h"
#include "skills_world.h"

using namespace tobiro;
using namespace tobiro::camp;
using namespace skills_world;

namespace {

// The fixture keeps the barn's command menu open. Tests reach the build-up list through its
// command, or create the level menu directly with levels_of.
class BuildupMenu : public CampSkills {
 protected:
  void SetUp() override
  {
    // The base set-up comes first, and the prices are in place before the barn opens. The index is
    // the level reached, so going from 2 to 3 costs the entry at 3, which is 20.
    CampSkills::SetUp();
    // Levels 2 to 5 cost 10, 20, 30 and 40.
    set_level_prices({0, 0, 10, 20, 30, 40});
    ASSERT_TRUE(run_camp(std::make_shared<barn_t>(std::nullopt)));
    frames(2);
  }
  // Opens the level menu without passing through the valet list. The valet's level and the money
  // must be set beforehand, and the sounds of opening are dropped so that a test hears just what
  // follows.
  std::shared_ptr<buildup_menu_t> levels_of(std::int32_t valet)
  {
    const buildup_menu_t::data_t row(*running_system(), valet);
    auto node = pre_shared::make<buildup_menu_t>(*running_system(), node_t::lineage_t{}, row);
    frame();
    sounds.clear();
    return node;
  }
  static std::vector<std::u16string> labels(menu_node_t& node)
  {
    std::vector<std::u16string> out;
    for (const auto& [label, value] : rows(node)) out.push_back(label);
    return out;
  }
  // The preview the money viewer shows now.
  std::int32_t previewed_money()
  {
    auto& viewer = dynamic_cast<dynamic_money_viewer_t&>(*running_system()->money_viewer);
    // Searches from the newest change back and skips those whose owner has gone. Zero means that
    // no preview is live.
    for (auto it = viewer.changes.rbegin(); it != viewer.changes.rend(); ++it)
      if (const auto change = it->lock()) return change->delta;
    return 0;
  }
};

TEST_F(BuildupMenu, TheListShowsLevelsAndPreviewsThePriceOfOneLevel)
{
  add_valet(fox, 2);
  add_valet(owl, 5);
  // Integer value 3 is the money. With none at all the fox's row must still be white and show the
  // price of level 3.
  data::set_integer_value(3, 0);
  auto& commands = dynamic_cast<command_menu_t&>(*top_node());
  commands.on_decide(nullptr, any::CAny::FromInt(54));
  frame();
  auto host = std::dynamic_pointer_cast<itemlike_menu_t>(top_node());
  ASSERT_TRUE(host);
  EXPECT_EQ(host->plugin().title(), u"Build up");
  const auto shown = rows(*host);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0], (std::pair<std::u16string, std::u16string>{u"Fox", u"2"}));
  EXPECT_EQ(shown[1], (std::pair<std::u16string, std::u16string>{u"Owl", u"5"}));
  EXPECT_EQ(host->menu->list().GetRowItem(0).colors[0], kWhite);
  EXPECT_EQ(host->menu->list().GetRowItem(1).colors[0], kGrey) << "at the cap";
  EXPECT_EQ(previewed_money(), -20) << "one level, though the money is short";
  ASSERT_FALSE(valet_description_switches().empty());
  EXPECT_TRUE(valet_description_switches().back().lock()) << "the list keeps its switch on";
}

TEST_F(BuildupMenu, CountsRunFromTheLargestAffordableDownToOne)
{
  // With 35, levels 2 and 3 cost 10 + 20 = 30, and a third step would bring the sum to 60, hence
  // +2 and +1 with the cursor on +1 in row 1. When nothing can be bought the message is the sole
  // row, without Back.
  const struct {
    std::int32_t level, money;
    std::vector<std::u16string> labels;
    int cursor;
  } cases[] = {
      {1, 35, {u"+2", u"+1", u"Back"}, 1},
      {4, 1000, {u"+1", u"Back"}, 0},
      {1, 5, {u"No money"}, 0},
      {5, 1000, {u"At the top"}, 0},
  };
  for (const auto& c : cases) {
    add_valet(fox, c.level);
    data::set_integer_value(3, c.money);
    auto menu = levels_of(fox);
    EXPECT_EQ(labels(*menu), c.labels) << c.level << " " << c.money;
    EXPECT_EQ(menu->menu->list().GetCursor().row, c.cursor) << c.level << " " << c.money;
    // The menu is closed before the next case, which sets up the same fox anew.
    menu->suicide();
    frame();
  }
}

TEST_F(BuildupMenu, APreviewShowsThePriceOfTheCountUnderTheCursor)
{
  add_valet(fox, 1);
  data::set_integer_value(3, 100);
  auto menu = levels_of(fox);
  EXPECT_EQ(previewed_money(), -10);
  // Money of 100 pays for the four levels exactly, 10 + 20 + 30 + 40, so row 0 is +4 while the
  // cursor began on +1.
  menu->menu->list().UpdateCursor(0, 0, true);
  EXPECT_EQ(previewed_money(), -100);
}

TEST_F(BuildupMenu, BuildingUpTakesTheMoneyReportsAndCloses)
{
  add_valet(fox, 1);
  data::set_integer_value(3, 35);
  // A weak pointer leaves the camp as the menu's owner, so its closing can be seen.
  std::weak_ptr<buildup_menu_t> menu = levels_of(fox);
  menu.lock()->on_decide(nullptr, any::CAny::FromInt(2));
  // Level and money change within the decision itself: 35 less 10 + 20 leaves 5. The menu goes in
  // the frame after.
  EXPECT_EQ(data::valet_best_level(fox), 3);
  EXPECT_EQ(data::get_integer_value(3), 5);
  frame();
  EXPECT_TRUE(menu.expired());
  const auto open = boxes();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(box_lines(*open[0]), (std::vector<std::u16string>{u"Fox levelled", u"", u"Level 3"}));
}

TEST_F(BuildupMenu, ACountTheMoneyNoLongerReachesIsRefused)
{
  add_valet(fox, 1);
  data::set_integer_value(3, 35);
  auto menu = levels_of(fox);
  // The +2 was offered at 30 while 35 was there. The decision has to look at the money again, or
  // it would spend more than the 20 now left.
  data::set_integer_value(3, 20);
  menu->on_decide(nullptr, any::CAny::FromInt(2));
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se003"}));
  EXPECT_EQ(data::valet_best_level(fox), 1);
  EXPECT_TRUE(menu->menu);
}

}  // namespace
