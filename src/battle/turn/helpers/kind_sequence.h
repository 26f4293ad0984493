// The AI's recorder of the kinds of action it chose: the last kind and how
// many times in a row it came, and for each kind the running number of its
// latest choice. The numbering starts afresh whenever the caller's
// generation moves on; the running count does not.
#pragma once

#include <cstdint>
#include <map>

namespace tobiro::battle::turn {

struct kind_sequence_t {
  std::uint8_t last_kind = 0;
  std::int32_t run = 0;
  std::int32_t generation = 0;
  std::int32_t count = 0;
  std::map<std::uint8_t, std::int32_t> numbers;

  // Clears the numbers when the generation moved on.
  void follow_generation(std::int32_t current_generation);
  std::uint8_t record(std::uint8_t kind, std::int32_t current_generation);
};

}  // namespace tobiro::battle::turn
