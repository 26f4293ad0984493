// The storage facility's entrust and withdraw lists, opened from its
// command menu: one unit or, with Control held, the whole stack as far as
// the other list takes it; a full list refuses; the headers count again.
#include <gtest/gtest.h>

#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "camp/facilities/command_menu.h"
#include "camp/facilities/facilities.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/core_fixture.h"
#include "menu_toolkit/list_menu.h"
#include "platform/input/virtual_keys.h"
#include "runtime/widget/menu.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

constexpr std::int32_t entrust_row = 47;
constexpr std::int32_t withdraw_row = 48;

data::item_list_t& carried() { return data::item_section_for_change(data::game_data_store().items); }
data::item_list_t& stored() { return data::item_section_for_change(data::game_data_store().strage); }

class CampStorage : public CampCore {
 protected:
  void TearDown() override
  {
    input_.keys[vk::LCONTROL] = 0;
    CampCore::TearDown();
  }
  // Opens the list of a command row of the storage facility.
  std::shared_ptr<itemlike_menu_t> open(std::int32_t row)
  {
    if (!running_system()) {
      EXPECT_TRUE(run_camp(std::make_shared<storage_t>()));
      frame();
    }
    auto command = std::dynamic_pointer_cast<command_menu_t>(top_node());
    EXPECT_TRUE(command);
    command->on_decide(nullptr, any::CAny::FromInt(row));
    frame();
    return std::dynamic_pointer_cast<itemlike_menu_t>(top_node());
  }
  // Chooses the first item of the list: after the header and the organize
  // row.
  void choose_first_item(itemlike_menu_t& host)
  {
    menu2::CMenu2Item* item = host.menu->list().GetItem({0, 2});
    host.on_decide(item, *host.menu->payload_of(item));
    frame();
  }
  static std::u16string header(itemlike_menu_t& host) { return captions(host).front(); }
};

TEST_F(CampStorage, EntrustingMovesOneUnitOrWithControlAsMuchAsTheStorageTakes)
{
  struct Case {
    bool control;
    std::int32_t left, stored;
  };
  for (const Case& c : {Case{false, 9, 17}, Case{true, 6, 20}}) {
    carried().items = {core_world::item(core_world::gem, 0, 10)};
    stored().items = {core_world::item(core_world::gem, 0, 16), core_world::item(core_world::blade, 0x01, 0)};
    stored().capacity = 2;
    std::shared_ptr<itemlike_menu_t> host = open(entrust_row);
    ASSERT_TRUE(host);
    EXPECT_EQ(header(*host), u"stored 2/2");
    input_.keys[vk::LCONTROL] = c.control ? 0x80 : 0;
    sounds.clear();
    choose_first_item(*host);
    EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"})) << c.control;
    EXPECT_EQ(carried().items.at(0).owner_or_count, c.left) << c.control;
    EXPECT_EQ(stored().items.at(0).owner_or_count, c.stored) << c.control;
    host->suicide();
    frame();
  }
}

TEST_F(CampStorage, WithdrawingIntoAFullInventoryIsRefused)
{
  carried().items = {core_world::item(core_world::blade, 0x01, 0)};
  carried().capacity = 1;
  stored().items = {core_world::item(core_world::relic, 0x10, 1)};
  std::shared_ptr<itemlike_menu_t> host = open(withdraw_row);
  ASSERT_TRUE(host);
  sounds.clear();
  choose_first_item(*host);
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se003"}));
  EXPECT_EQ(carried().items.size(), 1u);
  EXPECT_EQ(stored().items.size(), 1u);
}

TEST_F(CampStorage, TheHeadersCountAgainAfterEveryTransfer)
{
  carried().items = {core_world::item(core_world::blade, 0x01, 0)};
  carried().capacity = 3;
  stored().items = {core_world::item(core_world::relic, 0x10, 1), core_world::item(core_world::gem, 0, 2)};
  stored().capacity = 5;
  std::shared_ptr<itemlike_menu_t> host = open(withdraw_row);
  ASSERT_TRUE(host);
  EXPECT_EQ(header(*host), u"carried 1/3");
  choose_first_item(*host);
  EXPECT_EQ(header(*host), u"carried 2/3");
  host->suicide();
  frame();
  host = open(entrust_row);
  ASSERT_TRUE(host);
  EXPECT_EQ(header(*host), u"stored 1/5");
  choose_first_item(*host);
  EXPECT_EQ(header(*host), u"stored 2/5");
}

}  // namespace
