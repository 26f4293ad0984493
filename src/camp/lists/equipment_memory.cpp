/*
 * Keeps the cursor near a worn item across a rebuild of the list. One function notes the wearer,
 * item id and slot; the other searches the new rows for a match and requests the cursor there.
 */
#include "camp/lists/equipment_memory.h"

#include "game_data/records/unit_records.h"
#include "game_data/store/item_record.h"
#include "camp/lists/item_rows.h"
#include "camp/lists/itemlike_menu.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/widget/menu.h"
#include "shell/settings.h"

namespace tobiro::camp {

namespace {

constexpr std::int32_t kSortAutomatic = 3;
constexpr std::int32_t kNoSlot = 3;

}  // namespace

std::int32_t equipment_slot_kind(const data::item_t& item) { return info::equipment_slot_of_type(item.type()); }

remembered_equipment_t remember_equipment(const data::item_t& item)
{
  const std::int32_t slot = equipment_slot_kind(item);
  // Stacks are excluded because their owner_or_count is a count, not a wearer.
  if (!item.individual() || slot == kNoSlot || item.owner_or_count == 0) return {};
  return {item.owner_or_count, item.id, slot};
}

void restore_equipment_cursor(itemlike_menu_t& host, remembered_equipment_t& remembered)
{
  const remembered_equipment_t wanted = remembered;
  // Cleared before any early return, so a memory serves one build at most.
  remembered = {};
  const bool something = wanted.owner != 0 && (wanted.item_id != 0 || wanted.slot_kind != kNoSlot);
  if (settings::BtlSortMode != kSortAutomatic || !host.menu || !something) return;
  // Rows are counted as the menu numbers them, payload or not.
  menu2::CMenu2& list = host.menu->list();
  // The scan works on column 0; the previous column is restored whether or not a row matched.
  const int column = list.GetCurrentColumn();
  list.SetCurrentColumn(0);
  std::int32_t found = -1;
  for (int row = 0; row < list.GetItemCount() && found < 0; ++row) {
    const any::CAny* payload = host.menu->payload_of(list.GetItem({0, row}));
    if (!payload || !payload->Holds<row_payload_t>()) continue;
    const auto* item_row = dynamic_cast<const item_data_t*>(payload->As<row_payload_t>().row.get());
    if (!item_row) continue;
    const data::item_t& item = item_row->item;
    // A known slot outranks the id: after owner 2's item in slot 1 is gone, another item of owner
    // 2 in slot 1 still matches.
    const bool same =
        wanted.slot_kind != kNoSlot ? equipment_slot_kind(item) == wanted.slot_kind : item.id == wanted.item_id;
    if (item.individual() && item.owner_or_count == wanted.owner && same) found = row;
  }
  list.SetCurrentColumn(column);
  if (found >= 0) host.menu->request_cursor_row(found);
}

}  // namespace tobiro::camp
