/*
 * Checks how item lists add, equip, transfer, merge, erase, store and order items. Most tests
 * build their lists by value with the fixture's helpers; the erase test works on the store's own
 * inventory, because erasing also affects the selected item. One field, owner_or_count, runs
 * through the tests with two meanings: the size of a stack, or the wearer of an individual item,
 * where 0 means that nobody wears it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/inventory_erase.h"
#include "game_data/store/item_selection.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/store_tdx.h"
#include "item_world.h"

namespace {

using namespace tobiro::data;
using namespace fixture;

class ItemList : public testing::Test {
 protected:
  void SetUp() override
  {
    install_item_world();
    reset_store();
  }

  static item_list_t list_of(std::vector<item_t> items, std::uint32_t capacity)
  {
    item_list_t list;
    list.items = std::move(items);
    list.capacity = capacity;
    return list;
  }
  // Gives the stack size for stacked kinds and the owner for individual items, so one vector can
  // describe a mixed list.
  static std::vector<std::int32_t> counts(const item_list_t& list)
  {
    std::vector<std::int32_t> out;
    for (const item_t& item : list.items) out.push_back(item.owner_or_count);
    return out;
  }
  static item_t worn(std::int32_t id, std::int32_t owner, bool cursed = false)
  {
    item_t item = make(id);
    item.owner_or_count = owner;
    if (cursed) item.flags |= item_flag_cursed;
    return item;
  }
};

TEST_F(ItemList, CanAddCountsTheRoomOfMatchingStacks)
{
  item_t wrong_record = make(potion);
  // The item is made as a potion and only then given the herb's id, so it no longer fits the
  // record it names.
  wrong_record.id = herb;
  item_t empty_stack = make(potion);
  empty_stack.owner_or_count = 0;
  // A potion stack holds 4, so stacks of 3 and 2 have room for 1 + 2 = 3 more. Without a free
  // entry 3 potions fit and 10 do not; with one, even 10 are allowed.
  struct row_t {
    const char* name;
    item_list_t list;
    item_t item;
    item_result expected;
  } rows[] = {
      {"room 1 + 2 is short of 10", list_of({make(potion, 2, 3), make(potion, 2, 2)}, 2), make(potion, 2, 10),
       item_full},
      {"room 1 + 2 takes 3", list_of({make(potion, 2, 3), make(potion, 2, 2)}, 2), make(potion, 2, 3), item_allowed},
      {"a free entry takes anything", list_of({make(potion, 2, 3)}, 2), make(potion, 2, 10), item_allowed},
      {"unidentified never joins a stack", list_of({make(potion, 1, 1)}, 1), make(potion, 1, 1), item_full},
      {"an individual item needs an entry", list_of({make(sword)}, 1), make(sword), item_full},
      {"a record of another kind", list_of({}, 5), wrong_record, item_invalid},
      {"a stack of nothing", list_of({}, 5), empty_stack, item_invalid},
      {"no item", list_of({}, 5), item_t{}, item_invalid},
  };
  for (const row_t& row : rows) EXPECT_EQ(row.list.can_add(row.item), row.expected) << row.name;
}

TEST_F(ItemList, AddFillsStacksInOrderBeforeAppending)
{
  item_list_t list = list_of({make(herb, 0, 3), make(herb, 0, 97)}, 2);
  ASSERT_EQ(list.can_add(make(herb, 0, 10)), item_allowed);
  EXPECT_EQ(list.add(make(herb, 0, 10)), 0u);
  EXPECT_EQ(counts(list), (std::vector<std::int32_t>{13, 97}));

  item_list_t potions = list_of({make(potion, 2, 3), make(potion, 2, 2)}, 5);
  // The 5 potions go 1 to the first stack and 2 to the second, filling both to 4, and the last 2
  // form a new entry. The returned index is that entry, 2; the herbs above all went into entry 0.
  EXPECT_EQ(potions.add(make(potion, 2, 5)), 2u);
  EXPECT_EQ(counts(potions), (std::vector<std::int32_t>{4, 4, 2}));
  // An unidentified stack keeps to itself.
  potions.add(make(potion, 1, 1));
  potions.add(make(potion, 1, 1));
  EXPECT_EQ(counts(potions), (std::vector<std::int32_t>{4, 4, 2, 1, 1}));
}

TEST_F(ItemList, EquipRules)
{
  const item_list_t list = list_of({worn(cursed_armour, fighter, true), make(armour), make(sword)}, 10);
  // A curse binds the wearer and the piece: the fighter cannot change to entry 1, and the mage
  // cannot take entry 0. The mage may still wear entry 1, since the curse is not on him.
  struct row_t {
    const char* name;
    std::size_t entry;
    std::int32_t owner;
    item_result expected;
  } rows[] = {
      {"another piece of a cursed type", 1, fighter, item_cursed_equipped},
      {"the cursed piece itself", 0, mage, item_cursed_equipped},
      {"no owner", 2, 0, item_no_owner},
      {"a weapon of a class the owner lacks", 2, mage, item_not_usable},
      {"a weapon of the owner's class", 2, fighter, item_allowed},
      {"protection for a free wearer", 1, mage, item_allowed},
  };
  for (const row_t& row : rows)
    EXPECT_EQ(list.can_equip(list.items[row.entry], row.entry, row.owner), row.expected) << row.name;
}

TEST_F(ItemList, EquipRevealsCursesUnlessShakenOff)
{
  struct row_t {
    const char* name;
    std::int32_t kind;
    bool reveal;
    std::function<bool()> check;
    // The result tells whether a curse came to light, not whether the item was put on:
    // item_invalid is also the answer for a plain sword that is now worn.
    item_result expected;
    bool cursed;
  } rows[] = {
      {"hidden curse", cursed_sword, false, nullptr, item_invalid, false},
      {"revealed, no check", cursed_sword, true, nullptr, item_done, true},
      {"revealed, check fails", cursed_sword, true, [] { return false; }, item_done, true},
      {"revealed, shaken off", cursed_sword, true, [] { return true; }, item_invalid, false},
      {"plain sword", sword, true, nullptr, item_invalid, false},
  };
  for (const row_t& row : rows) {
    item_list_t list = list_of({worn(sword, fighter), make(row.kind, 1)}, 10);
    // Taken before the call, because equipping must raise the generation in each row, even where
    // the curse stays hidden.
    const std::uint64_t generation = player_cache_generation();
    EXPECT_EQ(list.equip(list.items[1], fighter, row.reveal, row.check), row.expected) << row.name;
    EXPECT_EQ(list.items[1].cursed(), row.cursed) << row.name;
    EXPECT_EQ(list.items[1].is_identified(), row.reveal) << row.name;
    EXPECT_EQ(list.items[0].owner_or_count, 0) << row.name << ": the old weapon comes off";
    EXPECT_EQ(list.find_equipped_weapon(fighter), 1u) << row.name;
    EXPECT_GT(player_cache_generation(), generation) << row.name;
  }
  item_list_t list = list_of({worn(sword, fighter)}, 10);
  EXPECT_EQ(list.equip(list.items[0], fighter, true, nullptr), item_invalid) << "already worn";
}

TEST_F(ItemList, StoredIndividualItemWritesOnlyWhatItHolds)
{
  item_t levelled = make(sword);
  levelled.level_or_rot.level = -2;
  // A level of 0 is left out, so the plain sword takes two elements and the levelled one three.
  for (const auto& [item, elements] : {std::pair{make(sword), 2u}, std::pair{levelled, 3u}}) {
    tdx_writer_t w = tdx_writer_begin_array();
    item.write(w);
    std::vector<std::uint8_t> bytes;
    w.finish(bytes);
    tdx_cursor c = bytes.data();
    const tdx_value_t root = tdx_parse(c, bytes.data() + bytes.size(), false);
    // The item is written as one array inside the root array. The reference points into root,
    // which has to outlive it.
    const tdx_value_t::array_t& element = *tdx_element(*root.array(), 0)->array();
    EXPECT_EQ(element.size(), elements);
    item_t back;
    back.read(element);
    EXPECT_TRUE(back.equals(item));
  }
}

TEST_F(ItemList, TransfersMoveWhatFits)
{
  item_list_t bag = list_of({make(potion, 2, 4), make(potion, 2, 3)}, 2);
  const item_list_t box = list_of({make(potion, 2, 3), worn(cursed_sword, fighter, true), make(armour)}, 10);
  std::int32_t moved = -1;
  EXPECT_FALSE(item_list_t::fits_all(bag, box, moved));
  // The full bag has room for one potion and the first entry holds 3. What is counted is whole
  // entries, so the answer is 0, and the bag stays as it was.
  EXPECT_EQ(moved, 0) << "the bag takes only one potion";
  EXPECT_EQ(counts(bag), (std::vector<std::int32_t>{4, 3}));
  EXPECT_EQ(box.items.size(), 3u);

  bag.capacity = 4;
  // A copy, because the transfer takes the moved entries out of its source.
  item_list_t moving = box;
  EXPECT_FALSE(item_list_t::transfer_all(bag, moving, moved));
  EXPECT_EQ(moved, 2);
  EXPECT_EQ(moving.items.size(), 1u) << "the cursed sword stays where it is worn";
  // Of the 3 potions 1 fills the second stack and 2 start a new one; the armour follows with owner
  // 0. That makes two entries moved, and the result is false because the sword stayed.
  EXPECT_EQ(counts(bag), (std::vector<std::int32_t>{4, 4, 2, 0}));
  EXPECT_EQ(item_list_t::can_transfer(bag, bag, 0), item_same_list);
  EXPECT_EQ(item_list_t::can_transfer(bag, moving, 5), item_not_in_list);
}

TEST_F(ItemList, MergeStacksFillsShortStacksUpToTheLimit)
{
  item_list_t list = list_of({make(potion, 2, 3), make(potion, 1, 1), make(potion, 2, 2), make(potion, 2, 3)}, 10);
  list.merge_stacks();
  // The identified stacks hold 3 + 2 + 3 = 8, which makes two full stacks of 4, and the emptied
  // entry goes. The unidentified potion is neither filled nor used to fill.
  EXPECT_EQ(counts(list), (std::vector<std::int32_t>{4, 1, 4}));
}

TEST_F(ItemList, EraseItemsByIdTakesUnitsThenEntries)
{
  struct row_t {
    const char* name;
    std::vector<item_t> inventory;
    std::int32_t id, n;
    // True only if an entry disappeared: taking 2 of 5 potions from one stack answers false
    // although units were taken.
    bool removed;
    std::vector<std::int32_t> left;  // counts or owners
  } rows[] = {
      {"units of one stack", {make(potion, 2, 5)}, potion, 2, false, {3}},
      {"a whole stack and one unit", {make(potion, 2, 2), make(potion, 2, 2)}, potion, 3, true, {1}},
      {"unequipped first", {worn(sword, fighter), make(sword)}, sword, 1, true, {fighter}},
      {"then equipped ones", {worn(sword, fighter), make(sword)}, sword, 2, true, {}},
      {"a cursed one still goes", {worn(cursed_sword, fighter, true)}, cursed_sword, 1, true, {}},
      {"nothing asked", {make(potion, 2, 5)}, potion, 0, false, {5}},
  };
  for (const row_t& row : rows) {
    item_section_for_change(game_data_store().items).items = row.inventory;
    // Selected before the erase so that the last check can show the selection being dropped, even
    // when 0 items are asked for.
    select_item(game_data_store().items, 0);
    EXPECT_EQ(erase_items_by_id(row.id, row.n), row.removed) << row.name;
    EXPECT_EQ(counts(item_section_get(game_data_store().items)), row.left) << row.name;
    EXPECT_EQ(selected_item(), nullptr) << row.name;
  }
}

TEST_F(ItemList, ItemOrderAndKinds)
{
  item_t a = make(sword);
  item_t b = make(sword);
  b.owner_or_count = fighter;
  // The owner plays no part in the stack kind but does count for equality and order, where the
  // unworn sword comes first.
  EXPECT_TRUE(a.same_stack_kind(b));
  EXPECT_FALSE(a.equals(b));
  EXPECT_TRUE(a.less(b));
  b.appends[1] = 3;
  EXPECT_FALSE(a.same_stack_kind(b));
  EXPECT_EQ(b.append_count(), 1);
  b.flags |= item_flag_extra_attribute;
  // The extra attribute flag counts as one more beside the single filled append, while
  // append_count leaves it out.
  EXPECT_EQ(b.attribute_count(), 2);
  EXPECT_TRUE(b.has_append(3));
  // A kind that is always identified matches an explicitly identified item.
  EXPECT_TRUE(make(herb, 0).same_stack_kind(make(herb, 2)));
  EXPECT_FALSE(make(potion, 0).same_stack_kind(make(potion, 2)));
  // Within one kind the smaller count comes first.
  EXPECT_TRUE(make(potion, 2, 1).less(make(potion, 2, 2)));
  EXPECT_TRUE(make(potion).less(make(sword)));
}

}  // namespace
