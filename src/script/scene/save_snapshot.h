#pragma once
// The save snapshot: a small copy of the scene taken at the end of a frame
// in which the scene stands still, or when a script asks for one. Saves
// take it as their thumbnail: a save made now at once, an automatic save
// with the next still frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class D3DTexture;

inline constexpr uint32_t kThumbnailWidth = 256, kThumbnailHeight = 144;
inline constexpr uint32_t kMosaicThumbnailWidth = 32, kMosaicThumbnailHeight = 18;
// Actions up to this long keep the snapshot waiting; longer ones are
// scenery.
inline constexpr double kLongestStillBlockingAction = 3.0;

struct SaveSnapshotState {
  D3DTexture* current = nullptr;  // one reference, none without a snapshot
  bool mosaic = false;            // the current one has the mosaic size
  std::u16string name;            // recorded with the current one
  std::u16string pending_name;    // the next one's name
  // The thumbnail texture, reused while the mosaic setting stays.
  D3DTexture* cached = nullptr;
  bool cached_mosaic = false;
  uint8_t wanted = 0;              // a still frame: waiting saves may take it
  uint8_t page_changed = 0;        // the next still test wants none
  std::vector<int> pending_saves;  // slots, waiting for the next still frame
};
SaveSnapshotState& SaveSnapshot();

// After the scene step: whether the scene stands still, and the take-now
// request raised when it does and save points allow it.
void UpdateSnapshotState();
// Copies the scene into the thumbnail and hands it to the waiting saves
// when the frame stood still.
void TakeSnapshot();
// After the frame's drawing: takes the snapshot when it was asked for.
void TakeRequestedSnapshot();
// Writes the current snapshot beside the slot's save; without one the
// slot keeps no thumbnail. True when one was written.
bool WriteSnapshotToSave(int slot);
// The slot's save takes the snapshot of the next still frame.
void QueueSnapshotSave(int slot);
// A page changed under a wait: the next still test wants no snapshot.
void NotifySnapshotPageChanged();
// No snapshot, no thumbnail texture, no names, no waiting saves.
void ResetSaveSnapshot();
