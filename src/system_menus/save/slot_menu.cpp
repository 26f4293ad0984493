/*
 * Fills the load and save entries of a popup menu from the slot table, finding them by command id
 * at any depth.
 */
#include "system_menus/save/slot_menu.h"

#include <string>

#include "platform/icu_dates.h"
#include "platform/popup_menu.h"
#include "shell/ui_text_string.h"
#include "system_menus/save/save_slots.h"

namespace {

// Searches depth first. The pointer refers into the menu's own vectors, so it holds only until
// their entries are added, removed or moved.
popup_menu_entry* find_item(std::vector<popup_menu_entry>& menu, UINT id)
{
  for (popup_menu_entry& e : menu) {
    if (e.kind == popup_menu_entry::item && e.id == id) return &e;
    if (popup_menu_entry* inner = find_item(e.children, id)) return inner;
  }
  return nullptr;
}

std::u16string slot_text(const SlotRecord& record)
{
  if (!record.valid) return ui_text_string(ui_text_table::saveload, 6);
  return local_short_date(record.time) + u" " + local_short_time(record.time) + u" " + record.header.title;
}

}  // namespace

void ClearMenuDefaults(std::vector<popup_menu_entry>& menu)
{
  for (popup_menu_entry& e : menu) {
    if (e.kind == popup_menu_entry::item && e.is_default) {
      e.is_default = false;
      e.text.clear();
    }
    ClearMenuDefaults(e.children);
  }
}

// The slot must be 0 to 110, as it indexes the table unchecked. An item the menu lacks is skipped.
// Saving stays enabled for an empty normal slot, but not for slots from 100 up.
void UpdateSlotMenuItem(std::vector<popup_menu_entry>& menu, int slot, bool bold)
{
  const SlotRecord& record = Slots().records[slot];
  const std::u16string text = slot_text(record);
  if (popup_menu_entry* load = find_item(menu, kLoadCommandBase + slot)) {
    load->text = text;
    load->enabled = record.valid != 0;
    load->is_default = bold;
  }
  if (popup_menu_entry* save = find_item(menu, kSaveCommandBase + slot)) {
    save->text = text;
    save->enabled = slot < kFirstAutoSlot;
    save->is_default = bold;
  }
}

void RefreshSaveLoadMenus(std::vector<popup_menu_entry>* menu)
{
  LoadSlotHeaders(false);
  if (!menu) return;
  const int newest_normal = NewestSlotInRange(0, kFirstAutoSlot);
  const int newest_auto = NewestSlotInRange(kFirstAutoSlot, kInterruptSlot);
  // Must come before the loop, or it would wipe the new marks and their texts. Slot 110 lies
  // outside both searches, and a result of -1 matches no slot.
  ClearMenuDefaults(*menu);
  for (int slot = 0; slot < kSlotCount; ++slot)
    UpdateSlotMenuItem(*menu, slot, slot < kFirstAutoSlot ? slot == newest_normal : slot == newest_auto);
}
