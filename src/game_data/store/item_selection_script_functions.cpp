/*
 * Gives scripts one shared item selection and the functions that set, read and change it. The
 * selection points either at a place in the inventory, storage or delivery list, or at a temporary
 * item built by MakeItem. Select, find and make calls move it, the getters read through
 * selected_item, and the setters go through selected_item_for_change. The number getters built on
 * ReadSelected and ReadKind give 0 when there is nothing to read, and the setters give false, so a
 * script can call them without testing the selection first.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include <tolua++.h>

#include "game_data/record_queries.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/item_flag_words.h"
#include "game_data/store/item_rolls.h"
#include "game_data/store/item_script_functions.h"
#include "game_data/store/item_script_selection.h"
#include "game_data/store/player_passives.h"
#include "script_api/api_args.h"
#include "script_api/api_package.h"

namespace {

using enum ArgKind;
using namespace tobiro::data;
using namespace tobiro::info;

// The id argument that names the selected item's kind.
constexpr std::int32_t selected_kind = std::numeric_limits<std::int32_t>::min();

// The smallest 32-bit integer, -2147483648, asks for the kind of the selected item; any other id,
// 0 included, is looked up as it stands. The result is null when nothing is selected or the
// selected item has no record, so callers have to test it.
const unitinf_t* KindArgument(lua_State* L)
{
  const std::int32_t id = ArgInteger(L, 1);
  if (id != selected_kind) return find_unitinf(id);
  const item_t* item = selected_item();
  return item != nullptr ? item->record : nullptr;
}

// Position 1 is the first entry, -1 the last; 0 and positions outside the
// list clear the selection.
int SelectByPosition(lua_State* L, const char* function, item_section_t& holder)
{
  CheckArguments(L, function, {Number});
  const std::int64_t position = ArgInteger(L, 1);
  const auto count = static_cast<std::int64_t>(item_section_get(holder).items.size());
  // With 5 entries, position 1 gives index 0, and -1 gives 5 - 1 = 4. Position 6 gives 5 and -6
  // gives -1, which the range test below turns away. The 64-bit type keeps both sums from
  // overflowing for extreme arguments.
  const std::int64_t index = position > 0 ? position - 1 : count + position;
  item_selection_t& selection = item_selection();
  if (position == 0 || index < 0 || index >= count) {
    selection.clear();
    return PushBoolean(L, false);
  }
  // The index is known to lie in 0 to count - 1 here, so the narrowing to an unsigned value cannot
  // wrap a negative one.
  select_item(selection, holder, static_cast<std::uint32_t>(index));
  return PushBoolean(L, true);
}

// Carries the selection over to another list: the first entry there of the same stack kind as the
// selected item becomes the selection. Without a selected item or a match the selection ends up
// empty, so a failed search also loses what was selected before.
int FindIn(lua_State* L, const char* function, item_section_t& holder)
{
  CheckArguments(L, function, {});
  item_selection_t& selection = item_selection();
  if (const item_t* item = selected_item(selection)) {
    // A copy, so that the comparison does not depend on the selected item staying in place while
    // the holder's list is fetched.
    const item_t wanted = *item;
    const auto& items = item_section_get(holder).items;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!items[i].same_stack_kind(wanted)) continue;
      select_item(selection, holder, static_cast<std::uint32_t>(i));
      return PushBoolean(L, true);
    }
  }
  selection.clear();
  return PushBoolean(L, false);
}

// Compares ids alone, where FindIn compares stack kinds, and leaves the selection as it is. Id 0
// is answered with false before the list is read, so entries with id 0 are never reported as
// found.
int HasIn(lua_State* L, const char* function, item_section_t& holder)
{
  CheckArguments(L, function, {Number});
  const std::int32_t id = ArgInteger(L, 1);
  bool found = false;
  if (id != 0)
    for (const item_t& item : item_section_get(holder).items) found = found || item.id == id;
  return PushBoolean(L, found);
}

// Reads a number of the selected item; 0 without one.
template <class Read>
int ReadSelected(lua_State* L, const char* function, Read read)
{
  CheckArguments(L, function, {});
  const item_t* item = selected_item();
  // The conversion to double is exact for 32-bit integers, so ids and whole flag words are not
  // rounded here.
  return PushNumber(L, item != nullptr ? static_cast<double>(read(*item)) : 0.0);
}

// Reads a number of a kind named by id or by the selection; 0 without one.
template <class Read>
int ReadKind(lua_State* L, const char* function, Read read)
{
  CheckArguments(L, function, {Number});
  // The kind comes from the argument, so the getters built on this work for a kind of which no
  // item is selected.
  const unitinf_t* kind = KindArgument(L);
  return PushNumber(L, kind != nullptr ? static_cast<double>(read(*kind)) : 0.0);
}

int HasSelectItem(lua_State* L)
{
  CheckArguments(L, "DAT_HasSelectItem", {});
  return PushBoolean(L, selected_item() != nullptr);
}

int UnselectItem(lua_State* L)
{
  CheckArguments(L, "DAT_UnselectItem", {});
  item_selection().clear();
  return 0;
}

int GetSelectItemID(lua_State* L)
{
  return ReadSelected(L, "DAT_GetSelectItemID", [](const item_t& item) { return item.id; });
}

int GetSelectItemGroup(lua_State* L)
{
  CheckArguments(L, "DAT_GetSelectItemGroup", {});
  return PushNumber(L, selection_group());
}

int GetSelectItemIndex(lua_State* L)
{
  CheckArguments(L, "DAT_GetSelectItemIndex", {});
  const item_selection_t& selection = item_selection();
  // The index has a meaning only for an entry of a list. A temporary item gives 0, which the
  // select functions read as a request to clear. For a list entry the result counts from 1, so
  // index 0 is reported as 1 and can be passed back to the select function of the same list.
  const bool entry = !selection.temporary && selected_item() != nullptr;
  return PushNumber(L, entry ? selection.index + 1.0 : 0.0);
}

// Reads the flags of the kind, so it takes an id; GetSelectItemFlags below takes none and composes
// the flags of the selected item itself.
int GetSelectItemStaticFlags(lua_State* L) { return ReadKind(L, "_DAT_GetSelectItemStaticFlags", static_item_flags); }

int GetSelectItemFlags(lua_State* L) { return ReadSelected(L, "DAT_GetSelectItemFlags", composed_item_flags); }

// Type 11 is the answer for a selected item without a record, while 0 comes back when nothing is
// selected, so the two cases stay apart.
int GetSelectItemType(lua_State* L)
{
  return ReadSelected(L, "DAT_GetSelectItemType",
                      [](const item_t& item) { return item.record != nullptr ? item.record->type : 11; });
}

int GetSelectItemStackInit(lua_State* L)
{
  return ReadKind(L, "_DAT_GetSelectItemStackInit",
                  [](const unitinf_t& kind) { return kind.is_type_6_10_11() ? kind.initial_stack : 1; });
}

// For types 6, 10 and 11 kind_bits holds the stack limit. For weapons the same field holds flag
// bits, which equipment_stat_index tests, so the type has to be checked before the field is read
// as a number.
int GetSelectItemStackLimit(lua_State* L)
{
  return ReadKind(L, "_DAT_GetSelectItemStackLimit",
                  [](const unitinf_t& kind) { return kind.is_type_6_10_11() ? kind.kind_bits : 1; });
}

// owner_or_count is the owner for an individual piece and the count for a stack. A piece owned by
// player 12 must therefore report a stack of 1, not 12.
int GetSelectItemStack(lua_State* L)
{
  return ReadSelected(L, "DAT_GetSelectItemStack",
                      [](const item_t& item) { return item.individual() ? 1 : item.owner_or_count; });
}

// level_or_rot is read as rot for stacks only; an individual piece keeps its level there and
// reports a rot of 0.
int GetSelectItemRot(lua_State* L)
{
  return ReadSelected(L, "DAT_GetSelectItemRot",
                      [](const item_t& item) { return item.individual() ? 0.0f : item.level_or_rot.rot; });
}

int GetSelectItemLevel(lua_State* L)
{
  return ReadSelected(L, "DAT_GetSelectItemLevel",
                      [](const item_t& item) { return item.individual() ? item.level_or_rot.level : 0; });
}

// A result of 0 can mean a stack, a piece without an owner, or no selected item.
int GetSelectItemOwner(lua_State* L)
{
  return ReadSelected(L, "DAT_GetSelectItemOwner",
                      [](const item_t& item) { return item.individual() ? item.owner_or_count : 0; });
}

// The range test relies on weapon, protection and accessory having neighbouring type numbers.
// Kinds in that range take one append, or two when bit 0x08 of item_flags is set.
int GetSelectItemAppendsLimit(lua_State* L)
{
  return ReadKind(L, "_DAT_GetSelectItemAppendsLimit", [](const unitinf_t& kind) {
    if (kind.type < unit_type_weapon || kind.type > unit_type_accessory) return 0;
    return (kind.item_flags & 0x08) != 0 ? 2 : 1;
  });
}

int GetSelectItemAppends(lua_State* L)
{
  return ReadSelected(L, "DAT_GetSelectItemAppends", [](const item_t& item) {
    // Each comparison counts as 0 or 1, so appends of {5, 0} give 1 and {5, 9} give 2. A slot at 0
    // or below counts as empty.
    return item.individual() ? (item.appends[0] > 0) + (item.appends[1] > 0) : 0;
  });
}

// Refuses individual pieces, whose count field holds the owner, and counts below 1. A count above
// the limit is cut down and still reported as success: 120 with a limit of 99 stores 99. An item
// without a record can hold only 1.
int SetSelectItemStack(lua_State* L)
{
  CheckArguments(L, "DAT_SetSelectItemStack", {Number});
  const std::int32_t n = ArgInteger(L, 1);
  item_t* item = selected_item_for_change();
  if (item == nullptr || item->individual() || n < 1) return PushBoolean(L, false);
  item->owner_or_count = std::min(n, item->record != nullptr ? item_stack_limit(*item->record) : 1);
  return PushBoolean(L, true);
}

int SetSelectItemRot(lua_State* L)
{
  CheckArguments(L, "DAT_SetSelectItemRot", {Number});
  const double x = ArgNumber(L, 1);
  item_t* item = selected_item_for_change();
  // Written as a negated comparison so that NaN is refused along with negative numbers; a plain x
  // < 0.0 would let NaN through.
  if (item == nullptr || item->individual() || !(x >= 0.0)) return PushBoolean(L, false);
  item->level_or_rot.rot = static_cast<float>(x);
  return PushBoolean(L, true);
}

int SetSelectItemLevel(lua_State* L)
{
  CheckArguments(L, "DAT_SetSelectItemLevel", {Number});
  const std::int32_t n = ArgInteger(L, 1);
  item_t* item = selected_item_for_change();
  // Only an individual piece has a level. Writing one to a stack would overwrite its rot, so the
  // call is refused.
  if (item == nullptr || !item->individual()) return PushBoolean(L, false);
  item->level_or_rot.level = n;
  return PushBoolean(L, true);
}

// Shared by the flag setter and MakeItem. The player cache is dropped only for an individual piece
// in the inventory; changes to stacks, to stored or delivered items and to a temporary item leave
// it standing.
bool SetSelectedFlags(std::uint32_t n)
{
  item_t* item = selected_item_for_change();
  if (item == nullptr) return false;
  set_item_flags(*item, n);
  if (item->individual() && selection_group() == group_inventory) invalidate_player_cache();
  return true;
}

int SetSelectItemFlags(lua_State* L)
{
  CheckArguments(L, "DAT_SetSelectItemFlags", {Number});
  return PushBoolean(L, SetSelectedFlags(ArgUnsigned(L, 1)));
}

int SetSelectEquipmentAutoLF(lua_State* L)
{
  CheckArguments(L, "DAT_SetSelectEquopmentAutoLF", {Number});
  const std::int32_t floor = ArgInteger(L, 1);
  // Called for its effect on the selected item, not for its result: roll_selected_equipment
  // receives just the floor and finds the item through the selection itself.
  selected_item_for_change();
  return PushBoolean(L, roll_selected_equipment(floor));
}

int MakeItem(lua_State* L)
{
  CheckArguments(L, "_DAT_MakeItem", {Number, Number, Number, Number});
  const std::int32_t id = ArgInteger(L, 1);
  const std::int32_t count = ArgInteger(L, 2);
  const std::int32_t level = ArgInteger(L, 3);
  // Bits 3 and 4 carry the appraisal state given to the new item: a word of 0x10 gives (0x10 >> 3)
  // & 3 = 2.
  const std::uint32_t flags = ArgUnsigned(L, 4);
  item_selection_t& selection = item_selection();
  // The link to a list is cut before the lookup, so an unknown id leaves nothing selected once the
  // old temporary item is dropped as well.
  selection.list = nullptr;
  const unitinf_t* kind = find_unitinf(id);
  if (kind == nullptr) {
    selection.temporary.reset();
    return PushBoolean(L, false);
  }
  // The appraisal bits of the flag word are protected, so the state asked
  // for here survives the flag word set below.
  auto item = std::make_unique<item_t>(kind, static_cast<std::int32_t>((flags >> 3) & 3));
  // An individual piece takes the level and ignores the count; a stack takes the count and ignores
  // the level.
  if (item->individual())
    item->level_or_rot.level = level;
  else
    item->owner_or_count = count;
  // The item has to be in the selection before the flags are set, because SetSelectedFlags finds
  // its target there. In the other order the new item would miss its flag word.
  selection.temporary = std::move(item);
  SetSelectedFlags(flags);
  return PushBoolean(L, true);
}

// The nine wrappers differ only in the list they bind and in the name passed on to the argument
// check, which repeats the name in the table below.
int SelectItem(lua_State* L) { return SelectByPosition(L, "DAT_SelectItem", inventory_holder()); }
int SelectStorage(lua_State* L) { return SelectByPosition(L, "DAT_SelectStorage", storage_holder()); }
int SelectDelivery(lua_State* L) { return SelectByPosition(L, "DAT_SelectDelivery", delivery_holder()); }
int HasItem(lua_State* L) { return HasIn(L, "DAT_HasItem", inventory_holder()); }
int HasStorage(lua_State* L) { return HasIn(L, "DAT_HasStorage", storage_holder()); }
int HasDelivery(lua_State* L) { return HasIn(L, "DAT_HasDelivery", delivery_holder()); }
int FindItem(lua_State* L) { return FindIn(L, "DAT_FindItem", inventory_holder()); }
int FindStorage(lua_State* L) { return FindIn(L, "DAT_FindStorage", storage_holder()); }
int FindDelivery(lua_State* L) { return FindIn(L, "DAT_FindDelivery", delivery_holder()); }

// Scripts reach the functions by these strings, so a leading underscore is part of the name and
// has to match the call exactly.
constexpr ScriptApiFunction kFunctions[] = {
    {"DAT_HasSelectItem", HasSelectItem},
    {"DAT_UnselectItem", UnselectItem},
    {"DAT_GetSelectItemID", GetSelectItemID},
    {"DAT_GetSelectItemGroup", GetSelectItemGroup},
    {"DAT_GetSelectItemIndex", GetSelectItemIndex},
    {"_DAT_GetSelectItemStaticFlags", GetSelectItemStaticFlags},
    {"DAT_GetSelectItemFlags", GetSelectItemFlags},
    {"DAT_GetSelectItemType", GetSelectItemType},
    {"_DAT_GetSelectItemStackInit", GetSelectItemStackInit},
    {"_DAT_GetSelectItemStackLimit", GetSelectItemStackLimit},
    {"DAT_GetSelectItemStack", GetSelectItemStack},
    {"DAT_GetSelectItemRot", GetSelectItemRot},
    {"DAT_GetSelectItemLevel", GetSelectItemLevel},
    {"DAT_GetSelectItemOwner", GetSelectItemOwner},
    {"_DAT_GetSelectItemAppendsLimit", GetSelectItemAppendsLimit},
    {"DAT_GetSelectItemAppends", GetSelectItemAppends},
    {"DAT_SetSelectItemStack", SetSelectItemStack},
    {"DAT_SetSelectItemRot", SetSelectItemRot},
    {"DAT_SetSelectItemLevel", SetSelectItemLevel},
    {"DAT_SetSelectItemFlags", SetSelectItemFlags},
    {"DAT_SetSelectEquopmentAutoLF", SetSelectEquipmentAutoLF},
    {"_DAT_MakeItem", MakeItem},
    {"DAT_SelectItem", SelectItem},
    {"DAT_SelectStorage", SelectStorage},
    {"DAT_SelectDelivery", SelectDelivery},
    {"DAT_HasItem", HasItem},
    {"DAT_HasStorage", HasStorage},
    {"DAT_HasDelivery", HasDelivery},
    {"DAT_FindItem", FindItem},
    {"DAT_FindStorage", FindStorage},
    {"DAT_FindDelivery", FindDelivery},
};

}  // namespace

void ProvideItemSelectionScriptFunctions() { ProvideScriptApiFunctions(kFunctions); }
