// The delivery box's all-to-storage row: when it is offered, what the dry
// run answers and what the move leaves behind.
#include <gtest/gtest.h>

#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "camp/facilities/delivery_box.h"
#include "camp/valets/valet_world.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

// Builds items and lists by hand for the delivery functions. The first two tests pass lists
// directly and so need nothing stored, while the last two put their lists into the game data
// store, where the move and the header look for them. Herbs stack up to ten in one entry; each
// sword takes an entry of its own.
class DeliveryBox : public CampValets {
 protected:
  static data::item_t herbs(std::int32_t count)
  {
    data::item_t item(data::find_unitinf(valet_world::herb), 2);
    item.set_count(count);
    return item;
  }
  static data::item_t sword() { return data::item_t(data::find_unitinf(valet_world::sword), 2); }
  // Capacity counts entries, not single pieces, and is not checked against the items given. The
  // tests pass ~0u, the largest value, for a box without a practical limit.
  static data::item_list_t list(std::uint32_t capacity, std::vector<data::item_t> items)
  {
    data::item_list_t l;
    l.capacity = capacity;
    l.items = std::move(items);
    return l;
  }
};

TEST_F(DeliveryBox, TheRowIsOfferedWhileSomethingCanMove)
{
  struct Case {
    const char* name;
    data::item_list_t box;
    data::item_list_t storage;
    bool box_empty;
    bool nothing_fits;
  };
  // In the third case the storage has no free entry, but 9 + 1 herbs make a full stack of 10, so
  // the row is offered although the sword has to stay. In the fourth the stack already holds 10
  // and neither entry can move. An empty box reports just that, even over a full storage.
  const Case cases[] = {
      {"empty box", list(~0u, {}), list(1, {sword()}), true, false},
      {"room left", list(~0u, {sword()}), list(2, {sword()}), false, false},
      {"full, a stack absorbs an entry", list(~0u, {sword(), herbs(1)}), list(1, {herbs(9)}), false, false},
      {"full, nothing absorbs", list(~0u, {sword(), herbs(3)}), list(1, {herbs(10)}), false, true},
  };
  for (const Case& c : cases) {
    const delivery_state_t state = delivery_state(c.box, c.storage);
    EXPECT_EQ(state.box_empty, c.box_empty) << c.name;
    EXPECT_EQ(state.nothing_fits, c.nothing_fits) << c.name;
    EXPECT_EQ(state.enabled(), !c.box_empty && !c.nothing_fits) << c.name;
  }
}

TEST_F(DeliveryBox, TheDryRunLeavesBothListsAsTheyAre)
{
  const data::item_list_t box = list(~0u, {herbs(3), sword(), sword()});
  const data::item_list_t storage = list(2, {herbs(9)});
  // The copies go through the calls and the constants stay aside for comparison.
  data::item_list_t box_copy = box, storage_copy = storage;
  // One of the three herbs fills the stack of nine, the other two take the second entry, and no
  // room is left for the swords.
  EXPECT_FALSE(delivery_all_fit(box_copy, storage_copy));
  EXPECT_TRUE(delivery_all_fit(list(~0u, {herbs(1)}), storage_copy));
  delivery_state(box_copy, storage_copy);
  // Sizes are asserted first because the loop below indexes the copies by the original's size.
  ASSERT_EQ(box_copy.items.size(), box.items.size());
  ASSERT_EQ(storage_copy.items.size(), storage.items.size());
  for (std::size_t i = 0; i < box.items.size(); ++i) EXPECT_TRUE(box_copy.items[i].equals(box.items[i]));
  EXPECT_TRUE(storage_copy.items[0].equals(storage.items[0]));
}

TEST_F(DeliveryBox, MovingFillsTheStorageAndLeavesTheRestInTheBox)
{
  data::game_data_store_t& store = data::game_data_store();
  // Two of the five herbs bring 8 up to 10. Both entries are then in use, so three herbs and the
  // sword stay behind.
  data::item_section_for_change(store.strage) = list(2, {herbs(8), sword()});
  data::item_section_for_change(store.delivery) = list(~0u, {herbs(5), sword()});
  // Brings the saved bytes up to date after the setup. Without this they would be stale already,
  // and the checks at the end would pass even if the move marked nothing as changed.
  store.strage.bytes();
  store.delivery.bytes();

  // The answer is whether everything moved; false does not mean that nothing did.
  EXPECT_FALSE(move_delivery_to_storage());
  const data::item_list_t& storage = data::item_section_get(store.strage);
  const data::item_list_t& box = data::item_section_get(store.delivery);
  ASSERT_EQ(storage.items.size(), 2u);
  // For a stack this field holds the count.
  EXPECT_EQ(storage.items[0].owner_or_count, 10);
  // Three herbs and the sword found no room.
  ASSERT_EQ(box.items.size(), 2u);
  EXPECT_EQ(box.items[0].owner_or_count, 3);
  EXPECT_EQ(box.items[1].id, valet_world::sword);
  // Both lists are saved again.
  EXPECT_FALSE(store.strage.bytes_current());
  EXPECT_FALSE(store.delivery.bytes_current());
}

TEST_F(DeliveryBox, TheHeaderCountsTheInventoryAndTheStorage)
{
  data::game_data_store_t& store = data::game_data_store();
  data::item_section_for_change(store.items) = list(20, {sword()});
  data::item_section_for_change(store.strage) = list(50, {sword(), herbs(2)});
  data::item_section_for_change(store.delivery) = list(~0u, {sword(), sword(), sword()});
  // Used entries over capacity, the inventory first and then the storage. The two herbs count as
  // one entry, which makes 2 with the sword, and the three swords in the box appear nowhere.
  EXPECT_EQ(delivery_header(), u"1/20 2/50");
}

}  // namespace
