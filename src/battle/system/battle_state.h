// The battle's plain records that the system holds and the backup saves:
// the turn block, the floor conditions, the loaded floor's state and where
// the loaded floor came from.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tobiro::info {
struct floorinf_t;
}

namespace tobiro::battle {

// The turn block, in saved order: the two turn counts start at 1, both
// side turn starts are due, e4 the turn counter, e7 the turn the floor was
// entered at.
struct turn_block_t {
  std::uint32_t npc_turn_count = 1;
  std::uint32_t turn_count = 1;
  bool valet_turn_start_pending = true;
  bool enemy_turn_start_pending = true;
  std::uint32_t e4 = 0;
  std::uint32_t e5 = 0;
  std::uint32_t e6 = 0;
  std::uint32_t e7 = 0;
};

struct condition_record_t {
  std::int32_t a = 1;
  float b = 1.0f;
  std::int32_t c = 0;
};

struct conditions_t {
  std::int32_t mask = 0;
  std::int32_t word1 = 0;  // from the difficulty
  std::int32_t word2 = 0;
  std::int32_t word3 = 0;
  std::int32_t word4 = 0;
  std::vector<std::pair<std::int32_t, std::uint32_t>> extra;
  bool flag = false;
  std::optional<condition_record_t> alert;
  std::optional<condition_record_t> anacoustic;
  std::optional<std::int32_t> loss;
  std::optional<std::pair<float, float>> dkfh;
  std::optional<std::int32_t> stw;
  // While time stands still, the token of the stage's inverted screen; the
  // screen turns back when it is dropped.
  std::shared_ptr<const void> stw_token;
  std::int32_t level = 0;
  std::int32_t value = 0;

  void update_mask();
};

struct floor_state_t {
  std::uint32_t word = 0;  // integer entry 6
  std::int32_t floor_id = 0;
  std::int32_t level = 0;
  std::int32_t terrain_kind = 0;
  const info::floorinf_t* record = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  // What the units read of the floor: the flag word of its record (bit 10
  // adds condition 0x2400001E to the player's passive-32 values), its sight
  // setting and whether its appended passives apply.
  std::uint32_t record_flags = 0;
  std::int32_t sight = 0;
  bool append_switch = false;

  std::uint32_t kind() const { return (word >> 16) & 0xFF; }
};

// Where the loaded floor came from: 1 generated from a room record, 2 one
// room of a fixed size.
struct stratum_source_t {
  std::int32_t type = 0;
  std::int32_t ver = 0;
  std::int32_t rank = 0;
  std::int16_t x = 0;
  std::int16_t z = 0;
  std::string name;
};

}  // namespace tobiro::battle
