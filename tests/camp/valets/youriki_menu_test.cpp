// The barn's youriki list and rank menu: what the valet rows show, what each
// rank item tells or buys, and the reset.
#include <gtest/gtest.h>

#include "game_data/store/valet_growth.h"
#include "game_data/store/value_tables.h"
#include "game_data/interface/msgbox.h"
#include "camp/facilities/command_menu.h"
#include "camp/facilities/facilities.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/valets/youriki_menu.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/widget/menu.h"
#include "skills_world.h"

using namespace tobiro;
using namespace tobiro::camp;
using namespace skills_world;

namespace {

// Runs the barn, whose command menu is then the top node. Tests either open the list from there or
// make the rank menu directly with ranks_of().
class YourikiMenu : public CampSkills {
 protected:
  void SetUp() override
  {
    CampSkills::SetUp();
    ASSERT_TRUE(run_camp(std::make_shared<barn_t>(std::nullopt)));
    frames(2);
  }
  // Puts a valet into a known state and can be called again to change it. Money belongs to the
  // player and not to the valet, so the last call sets it for all of them.
  static void stand(std::int32_t valet, std::int32_t rank, std::int32_t youriki, std::int32_t money)
  {
    add_valet(valet);
    data::set_valet_youriki(valet, youriki);
    data::set_valet_youriki_rank(valet, rank);
    data::set_integer_value(3, money);
  }
  std::shared_ptr<youriki_menu_t> ranks_of(std::int32_t valet)
  {
    auto node = pre_shared::make<youriki_menu_t>(*running_system(), node_t::lineage_t{}, valet);
    frame();
    sounds.clear();
    return node;
  }
  static std::uint32_t colour(menu_node_t& node, int row) { return node.menu->list().GetRowItem(row).colors[0]; }
  // Decides a row with the payload the menu itself gave it, so the test also covers which payload
  // sits on which row. The payload is dereferenced unchecked, so the row must have one.
  static void decide_row(menu_node_t& node, int row)
  {
    menu2::CMenu2Item* item = node.menu->list().GetItem({0, row});
    node.on_decide(item, *node.menu->payload_of(item));
  }
  // Empty when no box is open, so that a notice that never came shows up as a failed comparison.
  std::vector<std::u16string> last_box_lines()
  {
    const auto open = boxes();
    return open.empty() ? std::vector<std::u16string>{} : box_lines(*open.back());
  }
};

TEST_F(YourikiMenu, TheListShowsYourikiAndBringsTheSpoofersInLine)
{
  stand(fox, 0, 150, 0);
  stand(twin_a, 2, 300, 0);
  // The twins start out of step, 300 and rank 2 against nothing. Opening the list is what brings
  // the second in line with the first, before any row is decided.
  stand(twin_b, 0, 0, 0);
  auto& commands = dynamic_cast<command_menu_t&>(*top_node());
  commands.on_decide(nullptr, any::CAny::FromInt(61));
  frame();
  auto host = std::dynamic_pointer_cast<itemlike_menu_t>(top_node());
  ASSERT_TRUE(host);
  EXPECT_EQ(sounds.back(), u"se001");
  EXPECT_EQ(host->plugin().title(), u"Youriki");
  EXPECT_EQ(data::valet_youriki(twin_b), 300);
  EXPECT_EQ(data::valet_youriki_rank(twin_b), 2);
  const auto shown = rows(*host);
  ASSERT_GE(shown.size(), 1u);
  EXPECT_EQ(shown[0], (std::pair<std::u16string, std::u16string>{u"Fox", u"150"}));
  // White although there is no money: the row's colour asks only whether the valet's youriki
  // reaches a rank, and 150 is enough for the first.
  EXPECT_EQ(colour(*host, host->menu->list().GetCursor().row), kWhite);

  sounds.clear();
  // Goes on from the row under the cursor, and the opened menu must carry the valet of that row.
  decide_row(*host, host->menu->list().GetCursor().row);
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"}));
  auto opened = std::dynamic_pointer_cast<youriki_menu_t>(top_node());
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->valet, fox);
}

TEST_F(YourikiMenu, RankItemsShowTheirStateAndTheCursorStartsOnTheHighestBuyable)
{
  // Rank 1 is held, rank 2 costs 20 of the 25 money, and rank 3 needs more youriki than 200. So
  // one rank is reached, one buyable and one locked.
  stand(fox, 1, 200, 25);
  auto menu = ranks_of(fox);
  EXPECT_EQ(captions(*menu),
            (std::vector<std::u16string>{u"Fox", u"Known Bite", u"Learn Howl", u"Locked Claw", u"Reset", u"Back"}));
  // Row 0 is the valet's name, rows 1 to 3 the ranks, row 4 the reset and row 5 back. Grey stands
  // both for a rank already held and for one out of reach.
  const std::uint32_t colours[] = {0xFF00FFFFu, kGrey, kWhite, kGrey, kWhite, kWhite};
  for (int row = 0; row < 6; ++row) EXPECT_EQ(colour(*menu, row), colours[row]) << row;
  EXPECT_EQ(menu->menu->list().GetCursor().row, 2);

  // 300 youriki is enough for all three ranks, but with no money none can be bought, and at rank 0
  // there is nothing to reset.
  stand(fox, 0, 300, 0);
  // The menu does not follow the store by itself here; the rebuild reads the new values and places
  // the cursor again.
  menu->rebuild();
  frame();
  EXPECT_EQ(menu->menu->list().GetCursor().row, 5) << "nothing to buy: the cursor rests on back";
  EXPECT_EQ(colour(*menu, 4), kGrey) << "nothing to reset";
}

TEST_F(YourikiMenu, RefusedItemsTellWhyAndTheMenuStays)
{
  // One state gives all three refusals: rank 1 is held, rank 2 lacks only the money, and rank 3
  // lacks youriki, which is told before the missing money.
  stand(fox, 1, 200, 0);
  auto menu = ranks_of(fox);
  const struct {
    int row;
    const char16_t* notice;
  } cases[] = {{1, u"Already held"}, {2, u"No money"}, {3, u"Too little youriki"}};
  for (const auto& c : cases) {
    decide_row(*menu, c.row);
    EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se003"})) << c.row;
    EXPECT_EQ(last_box_lines(), (std::vector<std::u16string>{c.notice}));
    // Closes the notice and lets a frame pass, so the next row is decided on the same menu with no
    // box open and no sounds left over.
    answer(true);
    frame();
    sounds.clear();
  }
  // Back to rank 0, so that the reset on row 4 has nothing to take away and is refused too.
  stand(fox, 0, 200, 0);
  menu->rebuild();
  decide_row(*menu, 4);
  EXPECT_EQ(last_box_lines(), (std::vector<std::u16string>{u"No rank held"}));
  answer(true);
  frame();
  EXPECT_FALSE(menu->menu == nullptr) << "the menu stays after every notice";
  EXPECT_EQ(data::valet_youriki_rank(fox), 0);
}

TEST_F(YourikiMenu, BuyingTakesTheMoneyReportsTheSkillAndCloses)
{
  // 250 youriki reaches rank 2 but not rank 3, so the cursor starts on row 2 although the money
  // would stretch further.
  stand(fox, 0, 250, 100);
  std::weak_ptr<youriki_menu_t> menu = ranks_of(fox);
  ASSERT_EQ(menu.lock()->menu->list().GetCursor().row, 2);
  // Buys both ranks in one go and without a question: 10 for the first and 20 for the second take
  // the money from 100 to 70, and the report names both skills.
  decide_row(*menu.lock(), 2);
  EXPECT_EQ(data::valet_youriki_rank(fox), 2);
  EXPECT_EQ(data::get_integer_value(3), 70);
  // The menu goes in the next frame and the report box outlives it, so the weak pointer must have
  // expired while the box is still there to read.
  frame();
  EXPECT_TRUE(menu.expired());
  EXPECT_EQ(last_box_lines(), (std::vector<std::u16string>{u"Fox strengthened", u"", u"Skill: Bite", u"Skill: Howl"}));
}

TEST_F(YourikiMenu, TheResetAsksAndTellsThenCloses)
{
  stand(fox, 2, 250, 0);
  std::weak_ptr<youriki_menu_t> menu = ranks_of(fox);
  decide_row(*menu.lock(), 4);
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"}));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_NE(boxes()[0]->menu->list().columns[0].header.text.find(u"Reset Fox?"), std::u16string::npos);
  // No keeps the rank and the menu, so the same menu can be asked again below.
  answer(false);
  EXPECT_EQ(data::valet_youriki_rank(fox), 2);
  ASSERT_FALSE(menu.expired());

  decide_row(*menu.lock(), 4);
  // Yes drops the rank at once and opens the report. The menu is checked only after that report
  // has been answered too and a frame has run.
  answer(true);
  EXPECT_EQ(data::valet_youriki_rank(fox), 0);
  EXPECT_EQ(sounds.back(), u"ef098");
  EXPECT_EQ(last_box_lines(), (std::vector<std::u16string>{u"Fox starts over"}));
  answer(true);
  frame();
  EXPECT_TRUE(menu.expired());
}

}  // namespace
