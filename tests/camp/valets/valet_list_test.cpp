// The barn's youkon list and the delivery box's list over the list host:
// their rows, the empty line, and what choosing a row opens or moves.
#include <gtest/gtest.h>

#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "camp/data/camp_io.h"
#include "camp/facilities/camp_run.h"
#include "camp/facilities/command_menu.h"
#include "camp/facilities/delivery_box.h"
#include "camp/facilities/delivery_menu.h"
#include "camp/facilities/facilities.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/valets/youkon_menu.h"
#include "camp/valets/youkon_sub_menu.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/widget/menu.h"
#include "valet_world.h"

using namespace tobiro;
using namespace tobiro::camp;
using namespace valet_world;

namespace {

// Runs a facility the way a player does: start the process, choose a command, then read or press
// rows of the list that opens. The helpers work on the host returned by open, which a test must
// check for null first.
class FacilityLists : public CampValets {
 protected:
  // Opens the facility and chooses its command row.
  std::shared_ptr<itemlike_menu_t> open(std::shared_ptr<facilitator_t> facility, std::int32_t row)
  {
    EXPECT_EQ(start_camp_process(std::make_shared<camp_io_t>(), std::move(facility)), 1);
    frame();
    // A reference cast throws if another node is on top, so a wrong start ends the test here.
    auto& commands = dynamic_cast<command_menu_t&>(*top_node());
    // Drops the sounds of opening the facility, so that a caller sees just those of the chosen
    // command.
    sounds.clear();
    // The row is the command's text id, 56 for Youkon and 49 for Delivery, passed as the payload
    // without a menu item.
    commands.on_decide(nullptr, any::CAny::FromInt(row));
    frame();
    // Null when the command opened something other than a list host.
    return std::dynamic_pointer_cast<itemlike_menu_t>(top_node());
  }
  // The first row whose label holds the text, or -1.
  static int row_of(itemlike_menu_t& host, std::u16string_view text)
  {
    // Labels are searched for a part, not compared whole, so extra characters around the text do
    // no harm.
    const auto shown = rows(host);
    for (std::size_t i = 0; i < shown.size(); ++i)
      if (shown[i].first.find(text) != std::u16string::npos) return int(i);
    return -1;
  }
  static void choose(itemlike_menu_t& host, int row)
  {
    // Hands the handler the item together with its own payload, as a key press would. The row must
    // exist, so a -1 from row_of has to be ruled out before.
    menu2::CMenu2Item* item = host.menu->list().GetItem({0, row});
    host.on_decide(item, *host.menu->payload_of(item));
  }
};

TEST_F(FacilityLists, TheYoukonListShowsTheValetsInOrderWithTheirYoukon)
{
  // The fox is added first but listed second, since the unit file puts the crow before it. The
  // value is the sum of the three youkon: 5 + 0 + 10 gives 15. The ghost also sums to 15, so only
  // its hidden mark keeps it out.
  add_valet(fox, 5, 0, 10);
  add_valet(crow, 0, 20, 0);
  add_valet(ghost, 5, 5, 5);
  std::shared_ptr<itemlike_menu_t> host = open(std::make_shared<barn_t>(std::nullopt), 56);
  ASSERT_TRUE(host);
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"}));
  const auto shown = rows(*host);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0], (std::pair<std::u16string, std::u16string>{u"Crow", u"20"}));
  EXPECT_EQ(shown[1], (std::pair<std::u16string, std::u16string>{u"Fox", u"15"}));
  for (const auto& row : shown) EXPECT_NE(row.first, u"Ghost");

  sounds.clear();
  choose(*host, 1);
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"}));
  auto sub = std::dynamic_pointer_cast<youkon_sub_menu_t>(top_node());
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->valet, fox);
}

TEST_F(FacilityLists, WithoutValetsTheListShowsItsGreyLine)
{
  // The roster is not empty here; its one valet is hidden, which must count as having none to
  // list.
  add_valet(ghost);
  std::shared_ptr<itemlike_menu_t> host = open(std::make_shared<barn_t>(std::nullopt), 56);
  ASSERT_TRUE(host);
  const auto shown = rows(*host);
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown[0].first.find(u"No valets"), std::u16string::npos);
}

TEST_F(FacilityLists, AValetMissingFromTheRosterShowsNoLevel)
{
  add_valet(fox);
  ASSERT_EQ(start_camp_process(std::make_shared<camp_io_t>(), std::make_shared<barn_t>(std::nullopt)), 1);
  const youkon_menu_t::data_t known(*running_system(), fox), missing(*running_system(), crow);
  // The qualified call bypasses any override in the derived row and reads the level text of the
  // base class.
  EXPECT_EQ(known.base_valets_menu_t::data_t::value_text(), u"1");
  EXPECT_EQ(missing.base_valets_menu_t::data_t::value_text(), u"");
}

TEST_F(FacilityLists, TheDeliveryListPutsItsCommandFirstAndTakesItemsIntoTheInventory)
{
  data::game_data_store_t& store = data::game_data_store();
  data::item_t herbs(data::find_unitinf(herb), 2);
  // Three in the box let the test tell taking one from taking the whole stack: after one press the
  // inventory has one entry and the box still holds 2.
  herbs.set_count(3);
  data::item_section_for_change(store.delivery).items = {herbs};
  data::item_section_for_change(store.strage).capacity = 10;
  std::shared_ptr<itemlike_menu_t> host = open(std::make_shared<delivery_t>(), 49);
  ASSERT_TRUE(host);
  // Under the header of the inventory and the storage.
  EXPECT_EQ(rows(*host)[0].first, delivery_header());
  const int command = row_of(*host, u"All to storage"), item = row_of(*host, u"Herb");
  ASSERT_GE(command, 0);
  EXPECT_GT(item, command);
  EXPECT_EQ(host->menu->list().GetItem({0, command})->colors[0], kWhite);

  sounds.clear();
  choose(*host, item);
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"}));
  EXPECT_EQ(data::item_section_get(store.items).items.size(), 1u);
  EXPECT_EQ(data::item_section_get(store.delivery).items[0].owner_or_count, 2);
}

TEST_F(FacilityLists, AnEmptyDeliveryBoxGreysTheCommandAndRefusesIt)
{
  std::shared_ptr<itemlike_menu_t> host = open(std::make_shared<delivery_t>(), 49);
  ASSERT_TRUE(host);
  const int command = row_of(*host, u"All to storage");
  ASSERT_GE(command, 0);
  // Grey does not block the press: the row can still be chosen, and the refusal comes as a
  // different sound and a message box.
  EXPECT_EQ(host->menu->list().GetItem({0, command})->colors[0], kGrey);
  sounds.clear();
  choose(*host, command);
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se003"}));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(box_lines(*boxes()[0]), (std::vector<std::u16string>{u"Box empty"}));
}

}  // namespace
