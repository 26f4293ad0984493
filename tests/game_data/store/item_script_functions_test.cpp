/*
 * Drives the item functions that scripts call and compares their joined results with exact
 * strings, looking into the store from C++ where the string is not enough. The functions are
 * registered once for the suite; the store is reset, and both capacities set to 10, before each
 * test. The selection lives in the store, not in the Lua code, so one run call can continue with
 * the item an earlier one selected. Positions given to and returned by Lua count from 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_flag_words.h"
#include "game_data/store/item_script_functions.h"
#include "game_data/store/item_selection.h"
#include "item_world.h"
#include "script/lua_test_state.h"
#include "support/script_api_install.h"

namespace {

using namespace tobiro::data;
using namespace fixture;

class ItemScriptFunctions : public testing::Test {
 protected:
  // Runs before the first fixture, and so before the first lua_, is constructed; nothing registers
  // the functions with a state later.
  static void SetUpTestSuite()
  {
    ProvideItemSelectionScriptFunctions();
    ProvideItemListScriptFunctions();
    install_script_api();
  }
  void SetUp() override
  {
    install_item_world();
    reset_store();
    // The capacities have to be set after reset_store, which would otherwise undo them.
    item_section_for_change(game_data_store().items).capacity = 10;
    item_section_for_change(game_data_store().strage).capacity = 10;
  }
  // Refers to the store's own vector, so assigning to it replaces the inventory the scripts see.
  static std::vector<item_t>& inventory() { return item_section_for_change(game_data_store().items).items; }
  std::string run(const std::string& code) { return lua_.Run(code); }
  LuaTestState lua_;
};

TEST_F(ItemScriptFunctions, MadeItemIsLooseUntilAdded)
{
  // An unknown kind makes no item and leaves nothing selected.
  EXPECT_EQ(run("return _DAT_MakeItem(999, 1, 0, 0), DAT_HasSelectItem()"), "false,false");
  // Group -1 with index 0 marks a loose item, one in neither list. The checks answer 3 for an item
  // outside the inventory, 2 when nothing is selected and 0 when the action is possible.
  EXPECT_EQ(run("return _DAT_MakeItem(" + std::to_string(sword) +
                ", 1, 7, 0), DAT_GetSelectItemGroup(), DAT_GetSelectItemIndex(), DAT_CanEraseItem(), "
                "DAT_CanUnequip(), DAT_CanEquip(100), DAT_GetSelectItemLevel()"),
            "true,-1,0,3,3,3,7");
  // Storing moves the selection along with the item: group 2 is the storage and group 1, after
  // DAT_AddItem, the inventory.
  EXPECT_EQ(run("return DAT_CanAddStorage(), DAT_AddStorage(), DAT_GetSelectItemGroup(), DAT_GetSelectItemIndex()"),
            "0,true,2,1");
  EXPECT_EQ(run("return DAT_CanEquip(100), DAT_Equip(100)"), "3,false") << "only inventory entries are worn";
  EXPECT_EQ(run("return DAT_AddItem(), DAT_GetSelectItemGroup(), DAT_GetStorageCount(), DAT_Equip(100), "
                "DAT_GetSelectItemOwner()"),
            "true,1,0,true,100");
  EXPECT_EQ(run("DAT_UnselectItem() return DAT_CanAddItem(), DAT_AddItem(), DAT_CanEraseItem()"), "2,false,2");
}

TEST_F(ItemScriptFunctions, SelectingByPosition)
{
  inventory() = {make(potion), make(herb), make(sword)};
  const struct {
    const char* call;
    const char* expected;
  } rows[] = {
      {"DAT_SelectItem(1)", "true,10"},    {"DAT_SelectItem(-1)", "true,20"}, {"DAT_SelectItem(-3)", "true,10"},
      {"DAT_SelectItem(0)", "false,0"},    {"DAT_SelectItem(4)", "false,0"},  {"DAT_SelectItem(-4)", "false,0"},
      {"DAT_SelectStorage(1)", "false,0"},
  };
  // The selection carries over from row to row, so an ID of 0 after a failed call shows that the
  // earlier selection was dropped. Negative positions count from the end: of three entries, -1 is
  // the sword and -3 the potion.
  for (const auto& row : rows)
    EXPECT_EQ(run(std::string("local ok = ") + row.call + " return ok, DAT_GetSelectItemID()"), row.expected)
        << row.call;
}

TEST_F(ItemScriptFunctions, StackAndFlagWords)
{
  const std::string make_potion = "_DAT_MakeItem(" + std::to_string(potion) + ", 2, 0, 0) ";
  // A stack of 0 is refused, while 9 is accepted and cut to the potion's limit of 4.
  EXPECT_EQ(run(make_potion + "return DAT_SetSelectItemStack(0), DAT_SetSelectItemStack(9), DAT_GetSelectItemStack()"),
            "false,true,4");
  // QuietNaN in place of an id means the selected item.
  EXPECT_EQ(run(make_potion + "return _DAT_GetSelectItemStackLimit(QuietNaN), _DAT_GetSelectItemStackInit(QuietNaN)"),
            "4,0");
  EXPECT_EQ(run("DAT_UnselectItem() return _DAT_GetSelectItemStackLimit(QuietNaN), DAT_GetSelectItemFlags()"), "0,0");
  // The cursed bit does not stick to a stackable item.
  EXPECT_EQ(run(make_potion + "return DAT_SetSelectItemFlags(0x20), DAT_GetSelectItemFlags()"), "true,0");
  // 33 is 0x21: the cursed bit 0x20 plus bit 0, which reads as set on the weapons here and clear
  // on the potion.
  EXPECT_EQ(run("_DAT_MakeItem(" + std::to_string(sword) + ", 1, 0, 0x20) return DAT_GetSelectItemFlags()"), "33");
  // Bits 8 and 12 give appends 1 and 5 to a two-slot weapon, in some order.
  run("_DAT_MakeItem(" + std::to_string(set_sword) + ", 1, 0, 0x1100)");
  const item_t* blade = selected_item();
  ASSERT_NE(blade, nullptr);
  // The slots may be shuffled as the appends are added, so the pair is compared by its smaller and
  // larger code.
  EXPECT_EQ(std::min(blade->appends[0], blade->appends[1]), 1);
  EXPECT_EQ(std::max(blade->appends[0], blade->appends[1]), 5);
  EXPECT_EQ(run("return DAT_GetSelectItemFlags(), DAT_GetSelectItemAppends()"), std::to_string(0x1101) + ",2");
  // Bit 16 asks for append 9; bit 7 is stored as it comes.
  EXPECT_EQ(run("DAT_SetSelectItemFlags(0x10080) return DAT_GetSelectItemFlags()"), std::to_string(0x10081));
}

TEST_F(ItemScriptFunctions, AppendBitsNeverReachTheStoredWord)
{
  // A potion given bit 16 must still join a stack of plain potions.
  inventory() = {make(potion, 2, 1)};
  // An append bit left in the stored word would make the two potions differ and give a second
  // entry instead of a stack of 2. The 10 is the capacity from SetUp.
  EXPECT_EQ(run("_DAT_MakeItem(" + std::to_string(potion) +
                ", 1, 0, 0x10010) return DAT_AddItem(), DAT_GetItemLimit(), DAT_GetSelectItemStack()"),
            "true,10,2");
  EXPECT_EQ(inventory().size(), 1u);
}

TEST_F(ItemScriptFunctions, ComposedFlagsShowAppendsAtTheirBits)
{
  item_t blade = make(set_sword);
  blade.appends[0] = 1;
  blade.appends[1] = 9;
  // Append code n shows at bit n + 7: code 1 gives 0x100 and code 9 gives 0x10000, on top of 0x11
  // for an identified weapon.
  EXPECT_EQ(composed_item_flags(blade), 0x10111u);
  item_t plain = make(sword);
  plain.appends[1] = 9;
  plain.flags |= item_flag_extra_attribute;
  EXPECT_EQ(composed_item_flags(plain), 0x211u) << "a one-slot kind's second slot does not count";
  EXPECT_EQ(static_item_flags(*find_unitinf(cursed_sword)), 0x21u);
  EXPECT_EQ(static_item_flags(*find_unitinf(set_sword)) & 0x100u, 0x100u) << "its own kind-21 passive";
}

TEST_F(ItemScriptFunctions, ErasingAStackOneUnitAtATime)
{
  inventory() = {make(potion, 2, 3)};
  // DAT_EraseItem tells whether any of the stack is left, not whether erasing worked. The units go
  // 3, 2, 1, 0, so the third call returns false although it removed the last potion.
  EXPECT_EQ(run("DAT_SelectItem(1) return DAT_EraseItem(), DAT_EraseItem(), DAT_EraseItem(), DAT_HasSelectItem()"),
            "true,true,false,false");
  EXPECT_TRUE(inventory().empty());
}

TEST_F(ItemScriptFunctions, StoringEverythingStopsAtAWornCurse)
{
  item_t worn = make(cursed_sword);
  worn.flags |= item_flag_cursed;
  worn.owner_or_count = fighter;
  inventory() = {worn, make(potion, 2, 3)};
  // With 2 the check answers 9 because of the worn cursed sword; with 0 the same inventory passes.
  EXPECT_EQ(run("return DAT_CanAllStorage(2), DAT_CanAllStorage(0)"), "9,0");
  EXPECT_EQ(inventory().size(), 2u) << "the check works on copies";
}

TEST_F(ItemScriptFunctions, StoringAllButTheWornPiecesWearsThemAgain)
{
  item_t worn = make(sword);
  worn.owner_or_count = fighter;
  // The level tells the worn sword from the spare of the same kind, so the checks below prove that
  // the right one stayed.
  worn.level_or_rot.level = 3;
  item_t spare = make(sword);
  inventory() = {make(potion, 2, 3), spare, worn};
  EXPECT_EQ(run("return DAT_CanAllStorage(2), DAT_AllStorage(2), DAT_GetStorageCount(), DAT_HasSelectItem()"),
            "0,true,2,false");
  ASSERT_EQ(inventory().size(), 1u);
  EXPECT_EQ(inventory()[0].owner_or_count, fighter);
  EXPECT_EQ(inventory()[0].level_or_rot.level, 3);
}

TEST_F(ItemScriptFunctions, FindingAndCounting)
{
  item_t worn = make(sword);
  worn.owner_or_count = fighter;
  inventory() = {make(potion, 2, 3), worn, make(sword)};
  // The flag 0x10 makes the loose sword identified like those in the inventory. The search then
  // stops at the first match, the worn sword at position 2, not the spare at 3.
  EXPECT_EQ(run("_DAT_MakeItem(" + std::to_string(sword) +
                ", 1, 0, 0x10) return DAT_FindItem(), DAT_GetSelectItemIndex(), _DAT_GetItemCount(2), "
                "_DAT_GetItemCount(3), _DAT_GetItemCount(0), DAT_HasItem(" +
                std::to_string(potion) + "), DAT_HasStorage(" + std::to_string(potion) + ")"),
            "true,2,2,3,0,true,false");
  // A failed search also clears the selection that the previous call left.
  EXPECT_EQ(run("return DAT_FindStorage(), DAT_HasSelectItem()"), "false,false");
}

TEST_F(ItemScriptFunctions, LostKindsLeaveTheInventory)
{
  item_t worn = make(lost_blade);
  worn.owner_or_count = fighter;
  const struct {
    std::uint32_t result_flags;
    const char* call;
    std::vector<std::int32_t> left;
  } rows[] = {
      {0, "DAT_LostItem(nil)", {lost_blade, potion, sword}},
      {0, "DAT_LostItem(false)", {lost_blade, potion, sword}},
      {0, "DAT_LostItem(true)", {potion, sword}},
      {0x200, "DAT_LostItem(true)", {lost_good, lost_blade, lost_blade, potion, sword}},
  };
  // The two lost blades differ only in being worn: without true one of them stays, with true both
  // go. Result flag 0x200 keeps everything, even with true.
  for (const auto& row : rows) {
    // Refilled for each row, because the call removes entries.
    inventory() = {make(lost_good, 2, 3), worn, make(lost_blade), make(potion), make(sword)};
    result_section_get().latest_flags = row.result_flags;
    // Position 4 is the potion, which stays in every row, yet the selection is dropped each time.
    EXPECT_EQ(run("DAT_SelectItem(4) " + std::string(row.call) + " return DAT_HasSelectItem()"), "false") << row.call;
    std::vector<std::int32_t> left;
    for (const item_t& item : inventory()) left.push_back(item.id);
    EXPECT_EQ(left, row.left) << row.call << " " << row.result_flags;
  }
}

TEST_F(ItemScriptFunctions, ArgumentsAreChecked)
{
  std::string error;
  // The missing fourth argument is reported by its position, counted from 1, rather than taken as
  // 0.
  lua_.Run("_DAT_MakeItem(1, 2, 3)", &error);
  EXPECT_EQ(error, "error in function '_DAT_MakeItem'.\n     argument #4 is '[no object]'; 'number' expected.\n");
}

}  // namespace
