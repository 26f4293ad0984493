// A unit that fell during an action, as its presentation tells it, and the
// battle log's line for the fall.
#pragma once

#include <cstdint>
#include <string>

#include "dungeon/grid.h"

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::battle::act {

class action_t;
struct subject_t;

struct fallen_entry_t {
  // The participant the entry was made from; null for a linked one.
  const subject_t* participant = nullptr;
  std::int32_t unit = 0;
  std::int32_t record_id = 0;
  const info::unitinf_t* record = nullptr;
  // Where the unit stood after the action.
  h_rect_t<int> area{};
  // Bit 0 the player's side; bits 0 to 7 colour the unit as the party's.
  std::uint32_t source_word = 0;
  std::int32_t doa = 0;
  std::int32_t dead_reason = 0;
  std::int32_t capture = 0;
  std::uint8_t linked = 0;
  // The participant that caused the fall; only the user's own entry names
  // it, owned by the same action.
  const subject_t* culprit = nullptr;
};

// The log line of the fall: an object breaks; otherwise the reason picks
// the line, and a unit defeated by another (reason 2) names its defeater,
// the culprit or else the action's user, coloured by the defeater's side.
std::u16string defeat_text(const fallen_entry_t& fallen, const action_t& action);

}  // namespace tobiro::battle::act
