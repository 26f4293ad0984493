// The item menus on the running camp: buying and selling in a shop, the
// refinery's steps, the belongings item menu and the lists that wait for a
// battle, read back from the menus a player would see.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/price_curve.h"
#include "game_data/store/valet_section.h"
#include "game_data/store/value_tables.h"
#include "game_data/keys/key_bindings.h"
#include "camp/viewers/balloon_viewer.h"
#include "camp/menus/belongings_menu.h"
#include "camp/data/camp_io.h"
#include "camp/facilities/facilities.h"
#include "camp/menus/food_menu.h"
#include "camp/facilities/item_list_commands.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/facilities/refine_menu.h"
#include "camp/facilities/trade_menus.h"
#include "camp/core_fixture.h"
#include "menu_toolkit/backdrop_blur.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/widget/menu.h"
#include "script/script_variables.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

struct battle_io : camp_io_t {
  bool in_battle() override { return true; }
  bool valet_present(std::int32_t) override { return true; }
};

class CampShop : public CampCore {
 protected:
  void start(std::shared_ptr<facilitator_t> facility, std::vector<data::item_t> items, std::int32_t money,
             std::shared_ptr<io_t> io = std::make_shared<camp_io_t>())
  {
    data::item_section_for_change(data::game_data_store().items).items = std::move(items);
    data::set_integer_value(3, money);
    SetScriptVariable("Result", -1);
    ASSERT_EQ(start_camp_process(std::move(io), std::move(facility)), 1);
    frame();
  }
  static data::item_t item(std::int32_t id, std::int32_t count_or_owner = 0, std::int32_t level = 0)
  {
    data::item_t made(data::find_unitinf(id), 2);
    if (made.individual()) made.level_or_rot.level = level;
    made.owner_or_count = count_or_owner;
    return made;
  }
  static std::vector<data::item_t>& inventory() { return data::item_section_get(data::game_data_store().items).items; }
  // Chooses a row of the menu under the cursor, as the player would.
  template <class Menu = menu_node_t>
  std::shared_ptr<Menu> choose(std::int32_t row)
  {
    auto& node = dynamic_cast<menu_node_t&>(*top_node());
    menu2::CMenu2Item* chosen = node.menu->list().GetItem({0, row});
    const any::CAny payload = *node.menu->payload_of(chosen);
    node.on_decide(chosen, payload);
    frame();
    return std::dynamic_pointer_cast<Menu>(top_node());
  }
  static std::int32_t cursor() { return dynamic_cast<menu_node_t&>(*top_node()).menu->list().GetCursor().row; }
  void end_camp()
  {
    for (const std::weak_ptr<node_t>& entry : std::vector(focus_stack()))
      if (const std::shared_ptr<node_t> node = entry.lock()) node->close_lineage();
    for (int i = 0; i < 10 && running_system(); ++i) frame();
  }
  static std::shared_ptr<shop_t> shop() { return std::make_shared<shop_t>(0, std::vector<std::int32_t>{9}); }
};

TEST_F(CampShop, BuyingPaysThroughTheMoneyViewer)
{
  start(shop(), {}, 1000);
  choose(0);  // the goods, under their header row
  auto quantities = choose<sell_menu_t>(1);
  ASSERT_TRUE(quantities);
  EXPECT_EQ(captions(*quantities), (std::vector<std::u16string>{u"buy 3", u"buy 2", u"buy 1", u"row 43"}));
  EXPECT_EQ(cursor(), 2);
  sounds.clear();
  choose(0);
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se087"}));
  EXPECT_EQ(data::get_integer_value(3), 100);
  ASSERT_EQ(inventory().size(), 1u);
  EXPECT_EQ(inventory()[0].owner_or_count, 3);
  EXPECT_FALSE(quantities->menu) << "the quantity menu closed";
  quantities.reset();
  end_camp();
  EXPECT_EQ(GetScriptVariable("Result"), 1);
}

TEST_F(CampShop, HoldingHomeOrEndStartsOnTheLargestQuantity)
{
  battle::key_bindings() = battle::key_bindings_t::make_defaults();
  constexpr int kHome = 0x24, kEnd = 0x23;
  start(shop(), {}, 1000);
  choose(0);
  for (const int key : {kHome, kEnd}) {
    input_.keys[key] = 0x80;
    const auto quantities = choose<sell_menu_t>(1);
    input_.keys[key] = 0;
    ASSERT_TRUE(quantities) << key;
    EXPECT_EQ(cursor(), 0) << key << ": the row of 3";
    quantities->apply_result(2);
    frame();
  }
}

TEST_F(CampShop, LeftAndRightPageThroughQuantitiesAndSteps)
{
  battle::key_bindings() = battle::key_bindings_t::make_defaults();
  constexpr int kPageDownKey = 0x22;
  using menu2::Input_ID;
  const struct {
    const char* what;
    int held_key;
    Input_ID code;
    std::int32_t answer;
  } cases[] = {
      {"left", 0, Input_ID::Left, std::int32_t(Input_ID::PageDown)},
      {"right", 0, Input_ID::Right, std::int32_t(Input_ID::PageUp)},
      {"right, Page Down held", kPageDownKey, Input_ID::Right, std::int32_t(Input_ID::PageUp)},
      {"page up, Page Down held", kPageDownKey, Input_ID::PageUp, -1},
      {"up", 0, Input_ID::Up, 0},
  };
  auto check = [this, &cases](menu_node_t& menu, const char* name) {
    for (const auto& c : cases) {
      input_.keys[c.held_key] = 0x80;
      EXPECT_EQ(menu.refuse_input(std::int32_t(c.code)), c.answer) << name << ", " << c.what;
      input_.keys[c.held_key] = 0;
    }
  };
  data::reset_price_curve_table();
  start(std::make_shared<refinery_t>(), {item(core_world::sabre, 0, 3)}, 10'000'000);
  choose(0);
  if (const auto steps = choose<refine_menu_t>(1)) check(*steps, "steps");
  end_camp();

  start(shop(), {}, 1000);
  choose(0);
  const auto quantities = choose<sell_menu_t>(1);
  ASSERT_TRUE(quantities);
  check(*quantities, "quantities");
}

TEST_F(CampShop, OneTimeGoodsAreBoughtOnce)
{
  start(shop(), {}, 2000);
  choose(0);
  choose<sell_menu_t>(2);
  choose(0);
  EXPECT_EQ(data::get_integer_value(17), 1);
  EXPECT_EQ(data::get_integer_value(3), 1500);
  EXPECT_TRUE(inventory().empty());
  const auto again = choose<sell_menu_t>(2);
  ASSERT_TRUE(again);
  EXPECT_EQ(captions(*again), (std::vector<std::u16string>{u"no room"}));
  EXPECT_FALSE(again->offered);
}

TEST_F(CampShop, APendingFooterShowsUnderTheNextDescriptionOnly)
{
  start(shop(), {}, 1000);
  system_t& system = *running_system();
  const sell_menu_t::data_t row(system, item(core_world::tonic), -300);
  row.pending_footer = 43;
  auto footer_shown = [&] {
    frames(3);
    const std::vector<std::u16string> shown = texts(*system.balloon_viewer->root);
    return std::find(shown.begin(), shown.end(), u"row 43") != shown.end();
  };
  parts_t first;
  row.quantity_parts(first, 2);
  EXPECT_TRUE(footer_shown());
  EXPECT_EQ(row.pending_footer, 0);
  parts_t next;
  row.quantity_parts(next, 2);
  EXPECT_FALSE(footer_shown());
}

TEST_F(CampShop, SellingEmptiesOneStackAndTakesFromTheNext)
{
  start(shop(), {item(core_world::tonic, 3), item(core_world::tonic, 4)}, 1000);
  choose(1);  // the sale list, under its header and organize rows
  auto quantities = choose<buy_menu_t>(2);
  ASSERT_TRUE(quantities);
  EXPECT_EQ(captions(*quantities).front(), u"sell 7");
  choose(2);
  ASSERT_EQ(inventory().size(), 1u);
  EXPECT_EQ(inventory()[0].owner_or_count, 2);
  EXPECT_EQ(data::get_integer_value(3), 1000 + 5 * 300);
  quantities.reset();
  end_camp();
  EXPECT_EQ(GetScriptVariable("Result"), 2);
}

TEST_F(CampShop, TheRefineryRaisesAWeaponByTheChosenSteps)
{
  data::reset_price_curve_table();
  const std::vector<std::int32_t>& c = data::price_curve_table();
  start(std::make_shared<refinery_t>(), {item(core_world::sabre, 0, 3)}, c[4] + c[5]);
  choose(0);  // the refine list, under its organize row
  auto steps = choose<refine_menu_t>(1);
  ASSERT_TRUE(steps);
  EXPECT_EQ(captions(*steps), (std::vector<std::u16string>{u"+1", u"+2", u"row 43"}));
  EXPECT_EQ(cursor(), 1);
  sounds.clear();
  choose(1);
  EXPECT_EQ(inventory()[0].level_or_rot.level, 5);
  EXPECT_EQ(data::get_integer_value(3), 0);
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"ef014", u"ef228"}));
  steps.reset();
  end_camp();
  EXPECT_EQ(GetScriptVariable("Result"), 1);
}

TEST_F(CampShop, TheRefineryRefusesWhatItCannotRefine)
{
  start(std::make_shared<refinery_t>(), {item(core_world::tonic, 2), item(core_world::sabre, 0, 99)}, 1000);
  choose(0);
  const struct {
    std::int32_t row;
    const char16_t* reason;
  } rows[] = {{1, u"not a weapon"}, {2, u"at the top"}};
  for (const auto& row : rows) {
    const auto steps = choose<refine_menu_t>(row.row);
    ASSERT_TRUE(steps);
    EXPECT_EQ(captions(*steps), (std::vector<std::u16string>{row.reason}));
    steps->apply_result(2);
    frame();
  }
}

TEST_F(CampShop, TheBelongingsMenuOffersWhatThePlayersCanDo)
{
  start(make_camp_t(false), {item(core_world::blade, 20)}, 0);
  choose(0);  // belongings, under their organize row
  const auto commands = choose<belongings_menu_t>(1);
  ASSERT_TRUE(commands);
  const std::vector<std::int32_t> expected{84, 96, 43};
  std::vector<std::int32_t> ids;
  commands->menu->for_each_item([&ids](const any::CAny& payload, menu2::CMenu2Item&, menu2::CMenu2Item*) {
    if (payload.Holds<race_with<std::int32_t>>()) ids.push_back(payload.As<race_with<std::int32_t>>().value);
    return true;
  });
  EXPECT_EQ(ids, expected);
}

TEST_F(CampShop, SummonRowsWaitForTheBattle)
{
  data::valet_section_for_change()[core_world::valet] = data::new_valet_record(core_world::valet);
  for (const bool battle : {false, true}) {
    std::shared_ptr<io_t> io = battle ? std::shared_ptr<io_t>(std::make_shared<battle_io>())
                                      : std::shared_ptr<io_t>(std::make_shared<camp_io_t>());
    start(make_camp_t(battle), {}, 0, io);
    ASSERT_TRUE(open_item_list_command(dynamic_cast<menu_node_t&>(*top_node()), 93));
    frame();
    {
      const auto list = std::dynamic_pointer_cast<itemlike_menu_t>(top_node());
      ASSERT_TRUE(list) << battle;
      const menu2::CMenu2Item* row = list->menu->list().GetItem({0, 0});
      EXPECT_EQ(row->colors[0], battle ? 0xFFFFFF00u : 0xFF808080u) << battle;
    }
    end_camp();
  }
}

TEST_F(CampShop, ToolAndSummonListsKeepTheBattleBlurShown)
{
  const auto blur = std::make_shared<menu2::background_blur_t>();
  menu2::current_background_blur = blur;
  start(make_camp_t(true), {item(core_world::tonic, 2)}, 0, std::make_shared<battle_io>());
  auto& command = dynamic_cast<menu_node_t&>(*top_node());
  for (const std::int32_t row : {92, 93, 94}) {
    *blur = {2, 1.5};
    ASSERT_TRUE(open_item_list_command(command, row));
    frame();
    const auto list = std::dynamic_pointer_cast<itemlike_menu_t>(top_node());
    ASSERT_TRUE(list) << row;
    EXPECT_EQ(blur->state, 1) << row;
    EXPECT_EQ(blur->end_time, std::numeric_limits<double>::infinity()) << row;
    *blur = {2, 1.5};
    list->rebuild();
    EXPECT_EQ(blur->state, 1) << row << ": held again after each build";
    list->apply_result(2);
    frame();
  }
  *blur = {2, 1.5};
  ASSERT_TRUE(open_item_list_command(command, 45));
  EXPECT_EQ(blur->state, 2) << "the goods list leaves it alone";
  menu2::current_background_blur.reset();
}

TEST_F(CampShop, OnlyFoodCanTurnIntoSweetsAndOnlyInABattle)
{
  start(make_camp_t(false), {item(core_world::herb, 1), item(core_world::snack, 2)}, 0);
  auto& command = dynamic_cast<menu_node_t&>(*top_node());
  ASSERT_TRUE(
      open_itemlike_menu(command, std::make_unique<food2sweets_menu_t::plugin_t>(*running_system(), 1, nullptr)));
  frame();
  const auto list = std::dynamic_pointer_cast<itemlike_menu_t>(top_node());
  ASSERT_TRUE(list);
  const std::vector<bool> enabled{
      list->menu->payload_of(list->menu->list().GetItem({0, 0}))->As<row_payload_t>().enabled,
      list->menu->payload_of(list->menu->list().GetItem({0, 1}))->As<row_payload_t>().enabled};
  EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
  sounds.clear();
  choose(1);
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se003"})) << "no skill record, and no battle";
}

}  // namespace
