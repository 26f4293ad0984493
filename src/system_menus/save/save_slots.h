#pragma once
// The 111 save slots (0-99 normal, 100-109 the automatic ring, 110 the
// interrupt save), their files in the user folder, the command ids that
// name them, and the table that mirrors every slot's header in memory.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/win_types.h"
#include "system_menus/save/save_image.h"

inline constexpr int kSlotCount = 111;
// The slot that quick save writes and quick load reads.
inline constexpr int kQuickSlot = 0;
inline constexpr int kFirstAutoSlot = 100;
inline constexpr int kLastAutoSlot = 109;
inline constexpr int kInterruptSlot = 110;
inline constexpr UINT kLoadCommandBase = 40200;
inline constexpr UINT kSaveCommandBase = 40400;

// Fixed file numbers beyond the slots.
inline constexpr int kGlobalDataFile = 980;
inline constexpr int kConsumedInterruptFile = 311;
inline constexpr int kWorkFile = 112;

// The slot a load or save command id names, none for other ids.
std::optional<int> SlotOfLoadCommand(UINT id);
std::optional<int> SlotOfSaveCommand(UINT id);

// The file number of a slot (slot + 1 up to 111).
int SlotFileNumber(int slot);
// "save\saveNNN.dat" in the user folder, with ".dat" replaced by the
// extension when one is given (".bmp", ".body.bak"…).
std::u16string SaveFilePath(int file_number, const char16_t* extension = nullptr);
inline std::u16string SlotFilePath(int slot, const char16_t* extension = nullptr)
{
  return SaveFilePath(SlotFileNumber(slot), extension);
}

struct SlotRecord {
  SaveHeader header;
  FILETIME time{};
  uint8_t valid = 0;
};

struct SlotTable {
  std::array<SlotRecord, kSlotCount> records;
  bool loaded = false;
};

SlotTable& Slots();

// Reads every slot's header unless the table is loaded (force reloads). A
// slot is valid when its file passes the image checks and its header has a
// nonzero size and the marker.
void LoadSlotHeaders(bool force);

// The automatic slot written last; -1 until chosen.
int& CurrentAutoSlot();
// Chooses it from the table (loading it first): the newest valid automatic
// slot, the lowest of a run of equal newest times starting at 100; 109 when
// none is valid, so that the next automatic save goes to 100.
void ChooseAutoSlot();

// The valid slot of [first, last) with the latest time (the lower slot
// among equals), or -1.
int NewestSlotInRange(int first, int last);

inline uint64_t FileTimeValue(FILETIME t) { return static_cast<uint64_t>(t.dwHighDateTime) << 32 | t.dwLowDateTime; }
