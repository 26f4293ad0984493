#pragma once
// Copying, moving (exchanging) and deleting slots with their snapshots.
// Before anything is overwritten, the files are backed up under the work
// names of file 112; a failed step restores them, and the work files are
// removed at the end.

// Source 0-109 holding a save, destination 0-99.
bool CopySaveSlot(int destination, int source);
// Both 0-99, at least one holding a save; a save moved onto an empty slot
// leaves its old slot empty.
bool SwapSaveSlots(int first, int second);
// Normal slots only; false when the body cannot be deleted.
bool DeleteSaveSlot(int slot);

// At start-up: backups that an interrupted operation left are renamed to a
// free name beside them (one log line each), so that no later operation
// overwrites what may be the only copy of a save.
void SetAsideSlotBackups();
