#pragma once
// The scenario's waits and jumps in time as scripts ask for them.
#include <cstdint>
#include <string>

// `_wait`: with a name, 2 while the layer or sprite of that exact name
// still has queued actions, 1 when it has none, 0 when there is none;
// without one the page waits the seconds (none without effects or while
// replaying, 1 ms while skipping) and the answer is 0. `reset` empties the
// page text first.
int32_t WaitCommand(const std::u16string& name, bool reset, double seconds);
// `_strict_wait`: the scenario waits until the high-resolution clock
// passes the end time; `mark` arms the strict wait that an advance skips.
void StrictWaitCommand(double end_time, bool mark);
// `_skip`: the effects, the process below the scenario and the scene all
// advance by the seconds at once; while replaying the seconds only join
// the replay's effect time.
void SkipSceneTime(double seconds);
// `_abort_save_point`: a running replay ends at its next page.
void AbortSavePoint();
// `_request_snapshot_for_save` and `_snapshot_for_save`.
void RequestSnapshotForSave(bool on);
void SnapshotForSave(bool on);
