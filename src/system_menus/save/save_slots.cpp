/*
 * Maps slots to command ids and file names, and keeps one shared in-memory table of slot headers.
 * LoadSlotHeaders fills the table from disk, and the searches for the newest slot read only the
 * table.
 */
#include "system_menus/save/save_slots.h"

#include "foundation/file_layer.h"
#include "foundation/resource_paths.h"

// Ids 40200 to 40310 are slots 0 to 110, so 40305 gives slot 105 and 40311 gives none.
std::optional<int> SlotOfLoadCommand(UINT id)
{
  if (id < kLoadCommandBase || id >= kLoadCommandBase + kSlotCount) return std::nullopt;
  return static_cast<int>(id - kLoadCommandBase);
}

std::optional<int> SlotOfSaveCommand(UINT id)
{
  if (id < kSaveCommandBase || id >= kSaveCommandBase + kSlotCount) return std::nullopt;
  return static_cast<int>(id - kSaveCommandBase);
}

// Slots 0 to 110 use files 1 to 111, which keeps them clear of kWorkFile, 112.
int SlotFileNumber(int slot) { return slot <= 111 ? slot + 1 : slot; }

std::u16string SaveFilePath(int file_number, const char16_t* extension)
{
  std::u16string path = make_user_file_path(user_file_kinds, 1, file_number);
  if (extension && path.size() >= 4) path.replace(path.size() - 4, 4, extension);
  return path;
}

SlotTable& Slots()
{
  static SlotTable table;
  return table;
}

void LoadSlotHeaders(bool force)
{
  SlotTable& table = Slots();
  if (force) table.loaded = false;
  if (table.loaded) return;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    SlotRecord& record = table.records[slot];
    // Cleared first, so that a slot whose file is missing or refused ends up invalid instead of
    // keeping its old header.
    record = SlotRecord{};
    const std::u16string path = SlotFilePath(slot);
    file_find_data find;
    if (!file_exists(path.c_str(), &find)) continue;
    SaveHeader header;
    if (!ReadSaveImageHeader(path.c_str(), 0, header)) continue;
    if (header.size == 0 || header.marker != kSaveMarker) continue;
    record.header = header;
    record.time = find.last_write;
    record.valid = 1;
  }
  table.loaded = true;
}

int& CurrentAutoSlot()
{
  static int slot = -1;
  return slot;
}

void ChooseAutoSlot()
{
  LoadSlotHeaders(false);
  const SlotTable& table = Slots();
  int current = kLastAutoSlot;
  uint64_t newest = 0;
  for (int slot = kFirstAutoSlot; slot <= kLastAutoSlot; ++slot) {
    const SlotRecord& r = table.records[slot];
    if (r.valid && FileTimeValue(r.time) >= newest) {
      newest = FileTimeValue(r.time);
      current = slot;
    }
  }
  // Handles equal times on both sides of the ring's wrap. If 100, 101 and 109 share the newest
  // time and 102 is older, the first loop ends on 109, and this one moves through 100 and 101 and
  // stops at 102, leaving 101. If slot 100 is valid but older, it stops at once and keeps the
  // first result.
  for (int slot = kFirstAutoSlot; slot <= kLastAutoSlot; ++slot) {
    const SlotRecord& r = table.records[slot];
    if (!r.valid) continue;
    if (FileTimeValue(r.time) != newest) break;
    current = slot;
  }
  CurrentAutoSlot() = current;
}

// Does not load the table itself; callers run LoadSlotHeaders first.
int NewestSlotInRange(int first, int last)
{
  const SlotTable& table = Slots();
  int found = -1;
  for (int slot = first; slot < last && slot < kSlotCount; ++slot) {
    const SlotRecord& r = table.records[slot];
    if (r.valid && (found < 0 || FileTimeValue(r.time) > FileTimeValue(table.records[found].time))) found = slot;
  }
  return found;
}
