#pragma once
// Save points: where a saved game re-enters the scenario, how many pages
// the player has read since, and the marks at which a save snapshot of the
// screen is asked for. The save image itself belongs to the saving side
// (the save data service of script/script_services.h).
#include <cstdint>
#include <string>

struct SavePointState {
  int32_t page_count = 0;  // pages completed since the last save point
  uint8_t no_label = 0;    // the last save point had no label
  std::string label;       // the last save point's label, "" before any
  std::u16string title;    // its title, which the save snapshot records
  // The snapshot marks: save points were allowed at the previous mark (the
  // forced flag, set at start), the take-now request, and the lock.
  uint8_t allowed_at_previous_mark = 1;
  uint8_t snapshot_requested = 0;
  int32_t snapshot_locked = 0;
};
SavePointState& SavePoints();

// The save point of `_save`. Refused, with two log lines, inside a called
// script; ignored while replaying.
void MarkSavePoint(std::u16string title, const std::string& label, bool save_now);
// At a page end, a choice and a link start: asks for a snapshot when save
// points are or just were allowed.
void MarkSnapshotPoint();
// One more page since the last save point.
void CountPage();
// The replay position a save keeps: the page count when the last save
// point had no label and no replay runs, else 0.
uint32_t SavedReplayPosition();

// The message window's page end counts pages and marks snapshots here: the
// save point service, which the game installs.
class save_point_service;

save_point_service& ScenarioSavePoints();
