/*
 * Tracks runs of equal kinds and numbers each choice.
 */
#include "battle/turn/helpers/kind_sequence.h"

namespace tobiro::battle::turn {

void kind_sequence_t::follow_generation(std::int32_t current_generation)
{
  if (generation == current_generation) return;
  generation = current_generation;
  numbers.clear();
}

std::uint8_t kind_sequence_t::record(std::uint8_t kind, std::int32_t current_generation)
{
  // Must precede the store, or a new generation would wipe the number just recorded.
  follow_generation(current_generation);
  numbers[kind] = ++count;
  if (kind == last_kind) {
    ++run;
  } else {
    last_kind = kind;
    run = 1;
  }
  return kind;
}

}  // namespace tobiro::battle::turn
