#pragma once
// Saving and loading the game. The scenario fills the normal record at
// each save point (the camp and the battle refresh its game data); a save
// writes that record into a slot, the automatic ring or the interrupt slot.
// A load reads a slot back, restores the variables and the game data and
// re-enters the save point's script at its label.
#include <string>

#include "platform/win_types.h"
#include "system_menus/save/save_image.h"

// Results of saving: 0 saved, 2 not written, 3 the game data could not be
// built, 4 no slot, 5 an occupied normal slot without confirmation.
// Results of loading: 0 loaded, 1 not a readable save, 3 the variables, the
// game data or the script could not be restored, 4 no slot.
enum : int {
  kSaveDone = 0,
  kLoadUnreadable = 1,
  kSaveWriteFailed = 2,
  kRestoreFailed = 3,
  kNoSlot = 4,
  kSlotOccupied = 5
};

SaveRecord& NormalSaveRecord();
SaveRecord& InterruptSaveRecord();
// A save point (or a load) has filled the normal record. Until then it names
// no script to enter again, so a save of it could never be loaded.
bool SavePointPassed();
// The slot loaded last (-2 none, -1 after an advance of the ring).
int& LastLoadedSlot();

// The layout step of a save point: with a title (possibly empty) the header
// and the variables' chunk are made anew; without one only the game-data
// block is refreshed. A title that is empty or begins with '*' keeps the
// previous title; no label or an empty one takes the top frame's.
void LayOutSaveRecord(SaveRecord& record, const std::u16string* title, const std::string* label);
// Appends the game-data block; false when the store could not encode.
bool AppendGameDataBlock(SaveRecord& record);
// The extra block of a save made now: kind 1, the replay position and the
// choices made since the save point.
std::vector<uint8_t> ReplayExtraBlock();

// How BuildSaveData builds: the normal record, or the interrupt record
// (saved to slot 110); written at once when save_now is set, the normal
// record to the automatic ring; confirmed writes over an occupied slot.
struct SaveBuild {
  bool save_now = false;
  bool confirmed = false;
  bool interrupt = false;
};

int BuildSaveData(const std::u16string* title, const std::string* label, const SaveBuild& build = {});
int SaveGameData(UINT save_id, bool confirmed);
int LoadGameData(UINT load_id);
// At start-up: restores a consumed interrupt save when no new one exists.
bool RecoverInterruptSlot();

// The clocks of the 1.0 s rule and of the slot times; tests step them.
struct SaveClocks {
  double (*precise)() = nullptr;   // seconds, monotonic
  FILETIME (*system)() = nullptr;  // UTC
};
SaveClocks& SaveClock();

// Back to the state at start: fresh records, no slot loaded, table
// unloaded, no automatic slot chosen.
void ResetSaveState();
