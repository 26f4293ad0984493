#pragma once
// What saving and loading need of the scenario's save point, replay,
// screen capture and reset, and of the game-data store above this layer.
// Each owner installs its part; while a part is missing, saving and loading
// do the least it allows: no replay position or records are saved and none
// are replayed, no snapshot is written, nothing is reset before a load, and
// the game data adds an empty block and reads none.
#include <cstdint>
#include <functional>
#include <vector>

struct ScenarioSaveLink {
  // The replay position to save: 0 unless the last save point had no label
  // and the replay gate is 0.
  std::function<uint32_t()> replay_position;
  // The replay records as held, 8 bytes each.
  std::function<std::vector<uint8_t>()> replay_records;
  // After a load: takes the position and records and replays that many
  // steps.
  std::function<void(uint32_t position, std::vector<uint8_t> records)> replay_after_load;
  // Removes every process and clears the presentation state (layers,
  // message window, pending snapshot, replay state, waits).
  std::function<void()> reset_for_load;
  // Writes the pending capture as the slot's snapshot.
  std::function<void(int slot)> write_pending_snapshot;
  // Queues an automatic slot for the snapshot of the next capture.
  std::function<void(int slot)> queue_auto_snapshot;
};
ScenarioSaveLink& ScenarioLink();

// The game-data store's blob inside the body.
struct GameDataCodec {
  // Appends the encoded blob; false when encoding failed.
  bool (*encode)(std::vector<uint8_t>& out) = nullptr;
  // Resets all game data and decodes the blob; false on failure.
  bool (*decode)(const uint8_t* begin, const uint8_t* end) = nullptr;
};
GameDataCodec& GameDataLink();
