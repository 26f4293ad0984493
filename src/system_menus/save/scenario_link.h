#pragma once
// What saving and loading need of the scenario's save point, replay,
// screen capture and reset, and of the game-data store above this layer.
#include <cstdint>
#include <vector>

#include "foundation/service_slot.h"

// The scenario as saving and loading see it. Until the game installs the
// scenario's link, the null link answers: no replay position or records
// are saved and none are replayed, no snapshot is written and nothing is
// reset before a load.
class scenario_save_link {
 public:
  virtual ~scenario_save_link() = default;
  // The replay position to save: 0 unless the last save point had no label
  // and the replay gate is 0.
  virtual uint32_t replay_position() = 0;
  // The replay records as held, 8 bytes each.
  virtual std::vector<uint8_t> replay_records() = 0;
  // After a load: takes the position and records and replays that many
  // steps.
  virtual void replay_after_load(uint32_t position, std::vector<uint8_t> records) = 0;
  // Removes every process and clears the presentation state (layers,
  // message window, pending snapshot, replay state, waits).
  virtual void reset_for_load() = 0;
  // Writes the pending capture as the slot's snapshot.
  virtual void write_pending_snapshot(int slot) = 0;
  // Queues an automatic slot for the snapshot of the next capture.
  virtual void queue_auto_snapshot(int slot) = 0;
};

class null_scenario_save_link : public scenario_save_link {
 public:
  uint32_t replay_position() override;
  std::vector<uint8_t> replay_records() override;
  void replay_after_load(uint32_t position, std::vector<uint8_t> records) override;
  void reset_for_load() override;
  void write_pending_snapshot(int slot) override;
  void queue_auto_snapshot(int slot) override;
};

service_slot<scenario_save_link>& scenario_link();

// The game-data store's blob inside the body. Without the store (the null
// codec) the game data adds an empty block and reads none.
class game_data_codec_t {
 public:
  virtual ~game_data_codec_t() = default;
  // Appends the encoded blob; false when encoding failed.
  virtual bool encode(std::vector<uint8_t>&) = 0;
  // Resets all game data and decodes the blob; false on failure.
  virtual bool decode(const uint8_t*, const uint8_t*) = 0;
};

class null_game_data_codec_t : public game_data_codec_t {
 public:
  bool encode(std::vector<uint8_t>&) override { return true; }
  bool decode(const uint8_t*, const uint8_t*) override { return true; }
};
service_slot<game_data_codec_t>& game_data_codec();
