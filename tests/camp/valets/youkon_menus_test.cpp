// The youkon sub-menu of a valet and its distribution grid: refused rows and
// their notices, the questions, and what a yes changes and reports.
#include <gtest/gtest.h>

#include "game_data/store/valet_growth.h"
#include "game_data/store/value_tables.h"
#include "camp/facilities/camp_run.h"
#include "camp/valets/distribute_menu.h"
#include "camp/facilities/facilities.h"
#include "camp/valets/youkon_sub_menu.h"
#include "game_data/interface/msgbox.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/widget/menu.h"
#include "valet_world.h"

using namespace tobiro;
using namespace tobiro::camp;
using namespace valet_world;

namespace {

// Runs the barn camp and then makes the valet's menus directly on the running system, so a test
// starts at the menu it checks instead of walking there through the barn's commands.
class YoukonMenus : public CampValets {
 protected:
  void SetUp() override
  {
    CampValets::SetUp();
    // The menus below are attached to running_system(), so a camp has to be running before
    // sub_menu() or grid() is called.
    ASSERT_TRUE(run_camp(std::make_shared<barn_t>(std::nullopt)));
    frames(3);
  }
  // Tests add the valet and set the pool first, then call this. The sounds recorded up to here are
  // dropped, so a later comparison of the whole list sees only what the test itself triggers.
  std::shared_ptr<youkon_sub_menu_t> sub_menu()
  {
    auto node = pre_shared::make<youkon_sub_menu_t>(*running_system(), node_t::lineage_t{}, fox,
                                                    menu_node_t::position_t{400, 133});
    frame();
    sounds.clear();
    return node;
  }
  std::shared_ptr<distribute_menu_t> grid()
  {
    auto node = pre_shared::make<distribute_menu_t>(*running_system(), node_t::lineage_t{}, fox,
                                                    menu_node_t::position_t{400, 133});
    frame();
    sounds.clear();
    return node;
  }
  // Gives the text of the newest open box. With no box open the result is empty, so a missing
  // notice fails the comparison instead of calling back() on an empty vector.
  std::vector<std::u16string> last_box_lines()
  {
    const auto open = boxes();
    return open.empty() ? std::vector<std::u16string>{} : box_lines(*open.back());
  }
  // The store numbers the three kinds from 1, while the result and the grid's rows count from 0:
  // row 2 of the grid is kind 3.
  static std::array<std::int32_t, 3> values(std::int32_t id)
  {
    return {data::valet_youkon(id, 1), data::valet_youkon(id, 2), data::valet_youkon(id, 3)};
  }
};

TEST_F(YoukonMenus, WithoutYoukonTheResetIsGreyAndRefusedWithItsNotice)
{
  add_valet(fox);
  auto menu = sub_menu();
  ASSERT_TRUE(menu);
  EXPECT_EQ(captions(*menu), (std::vector<std::u16string>{u"Distribute", u"Reset", u"Back"}));
  EXPECT_EQ(menu->menu->list().GetRowItem(1).colors[0], kGrey);
  // The decision goes by the payload alone, so no item is needed: 58 is the reset, 59 the
  // distribution and 43 the way back.
  menu->on_decide(nullptr, any::CAny::FromInt(58));
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se003"}));
  EXPECT_EQ(last_box_lines(), (std::vector<std::u16string>{u"Nothing held"}));
}

TEST_F(YoukonMenus, AResetAsksThenFillsThePoolToItsCapAndReports)
{
  add_valet(fox, 10, 15, 5);
  // Fox holds 10 + 15 + 5 = 30, and 990 + 30 = 1020 is over the cap of 999. The reset still
  // empties all three values, so 21 youkon are lost.
  data::set_youkon(990);
  auto menu = sub_menu();
  menu->on_decide(nullptr, any::CAny::FromInt(58));
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"}));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_NE(boxes()[0]->menu->list().columns[0].header.text.find(u"Reset Fox?"), std::u16string::npos);
  // Yes runs the reset and opens the report, so the newest box is now the report and no longer the
  // question.
  answer(true);
  EXPECT_EQ(values(fox), (std::array<std::int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(data::player_youkon(), 999);
  EXPECT_EQ(sounds.back(), u"ef098");
  EXPECT_EQ(last_box_lines(), (std::vector<std::u16string>{u"Fox let go"}));
  // Answers the report box. The menu object is still the one made above, so its grey row shows
  // that it follows the new values.
  answer(true);
  // The menu was rebuilt: nothing left to reset.
  EXPECT_EQ(menu->menu->list().GetRowItem(1).colors[0], kGrey);
}

TEST_F(YoukonMenus, SayingNoChangesNothing)
{
  add_valet(fox, 10, 0, 0);
  auto menu = sub_menu();
  menu->on_decide(nullptr, any::CAny::FromInt(58));
  answer(false);
  EXPECT_EQ(values(fox), (std::array<std::int32_t, 3>{10, 0, 0}));
  // No closes the question and opens no report in its place.
  EXPECT_TRUE(boxes().empty());
}

TEST_F(YoukonMenus, BackLeavesTheSubMenu)
{
  add_valet(fox);
  // Held weakly, because a shared pointer in the test would keep the menu alive and expired()
  // could not tell whether it had closed.
  std::weak_ptr<youkon_sub_menu_t> menu = sub_menu();
  menu.lock()->on_decide(nullptr, any::CAny::FromInt(43));
  frame();
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se002"}));
  EXPECT_TRUE(menu.expired());
}

TEST_F(YoukonMenus, DistributeOpensTheGridBesideTheSubMenu)
{
  add_valet(fox);
  auto menu = sub_menu();
  menu->on_decide(nullptr, any::CAny::FromInt(59));
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"}));
  EXPECT_NE(dynamic_cast<distribute_menu_t*>(top_node().get()), nullptr);
}

TEST_F(YoukonMenus, ARefusedStepShowsWhyItIsRefused)
{
  struct Case {
    const char* name;
    std::array<std::int32_t, 3> held;
    std::int32_t pool;
    std::int32_t kind;
    std::int32_t row;
    const char16_t* notice;
  };
  // A step moves 5 youkon, so a pool of 3 is short. The limit counts the sum of the kinds: 20 + 20
  // + 10 = 50 is full although the pool has 100. A decrease takes back only pending steps, so a
  // row holding 5 is still refused, with another notice than a row holding nothing.
  const Case cases[] = {
      {"pool of 3", {0, 0, 0}, 3, distribute_menu_t::increase, 1, u"Pool short"},
      {"valet at its limit", {20, 20, 10}, 100, distribute_menu_t::increase, 0, u"At limit"},
      {"nothing pending, some held", {5, 0, 0}, 100, distribute_menu_t::decrease, 0, u"Nothing pending"},
      {"nothing pending, none held", {5, 0, 0}, 100, distribute_menu_t::decrease, 2, u"None held"},
  };
  for (const Case& c : cases) {
    add_valet(fox, c.held[0], c.held[1], c.held[2]);
    data::set_youkon(c.pool);
    auto menu = grid();
    // The last argument tells a fresh press (false) from a key held down (true). Only the fresh
    // press brings up the notice.
    menu->choose(c.kind, c.row, false);
    EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se003"})) << c.name;
    EXPECT_EQ(last_box_lines(), (std::vector<std::u16string>{c.notice})) << c.name;
    // Closes the notice, so that the check for no open box after the repeated step means that none
    // was added.
    answer(true);
    menu->choose(c.kind, c.row, true);  // a held key does not repeat the notice
    EXPECT_TRUE(boxes().empty()) << c.name;
    // Ends this grid before the next case puts fox back with other values and opens a new one.
    menu->suicide();
  }
}

TEST_F(YoukonMenus, ApplyingAsksThenChargesAndReportsAndTheGridCloses)
{
  add_valet(fox);
  data::set_youkon(100);
  // Exactly enough: the three steps below make 15 youkon, and each costs 2 money.
  data::set_integer_value(3, 30);
  std::weak_ptr<distribute_menu_t> menu = grid();
  // Two steps on row 0 and one on row 2 leave 10, 0 and 5 pending. The stored values stay at zero
  // until the question is answered with yes.
  for (std::int32_t row : {0, 0, 2}) menu.lock()->choose(distribute_menu_t::increase, row, false);
  EXPECT_EQ(sounds, (std::vector<std::u16string>(3, u"se004")));
  EXPECT_EQ(captions(*menu.lock())[0].substr(0, 3), u"Red");
  EXPECT_TRUE(values(fox) == (std::array<std::int32_t, 3>{}));
  // Applying concerns the whole grid, so the row is -1.
  menu.lock()->choose(distribute_menu_t::apply, -1, false);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_NE(boxes()[0]->menu->list().columns[0].header.text.find(u"Give to Fox?"), std::u16string::npos);
  answer(true);
  // The grid closes in the frame after the yes, while the report box stays open without it.
  frame();
  EXPECT_EQ(values(fox), (std::array<std::int32_t, 3>{10, 0, 5}));
  EXPECT_EQ(data::player_youkon(), 85);
  EXPECT_EQ(data::get_integer_value(3), 0);
  EXPECT_EQ(last_box_lines(), (std::vector<std::u16string>{u"Fox grew", u"", u"Rank: red two", u"Rank: red four"}));
  EXPECT_TRUE(menu.expired());
}

TEST_F(YoukonMenus, ApplyingWithTooLittleMoneyChangesNothing)
{
  add_valet(fox);
  data::set_youkon(100);
  // One less than the 30 that the same three steps cost. The money is tested before the question,
  // so the box that opens is the notice, and the pending steps touch neither pool nor money.
  data::set_integer_value(3, 29);
  auto menu = grid();
  for (std::int32_t row : {0, 0, 2}) menu->choose(distribute_menu_t::increase, row, false);
  // Drops the three step sounds, leaving only the sound of the refusal to compare.
  sounds.clear();
  menu->choose(distribute_menu_t::apply, -1, false);
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se003"}));
  EXPECT_EQ(last_box_lines(), (std::vector<std::u16string>{u"No money"}));
  EXPECT_EQ(values(fox), (std::array<std::int32_t, 3>{}));
  EXPECT_EQ(data::player_youkon(), 100);
  EXPECT_EQ(data::get_integer_value(3), 29);
}

}  // namespace
