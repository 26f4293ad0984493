// How a computer-controlled unit picks the kind of action it takes: by
// weight, with a check against doing the same thing too often in a row or
// leaving a kind too soon.
#pragma once

#include <cstdint>
#include <vector>

#include "game_data/store/xorshift.h"

namespace tobiro::battle::turn {

struct kind_sequence_t;

struct weighted_kind_t {
  double weight = 0.0;
  std::uint8_t kind = 0;
};

// Entries without a positive weight are dropped and the rest sorted
// heaviest first (in place). No entry left gives the default kind,
// unrecorded. With two or more entries the generator advances by exactly
// one step however many draws the choice takes. Never answers a kind that
// had no positive weight, except the default kind.
std::uint8_t pick_weighted_kind(kind_sequence_t& recorder, Xorshift::xorshift_t<64>& generator,
                                std::vector<weighted_kind_t>& entries, std::uint8_t default_kind,
                                std::int32_t current_generation);

}  // namespace tobiro::battle::turn
