// What the player may see on the map of the current floor: detection bits
// from four sources and from timed entries. Skills write the skill source;
// the floor's own bits come from the dungeon section, whose copy of the
// combined bits is brought up to date after every change.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tobiro::battle {

struct detection_entry_t {
  std::int32_t turns = 0;
  std::uint32_t bits = 0;
};

struct detection_state_t {
  static constexpr std::size_t floor_source = 0;
  static constexpr std::size_t skill_source = 1;
  static constexpr std::size_t console_source = 3;

  std::uint32_t effective_mask = 0;
  std::array<std::uint32_t, 4> source_masks{};
  std::vector<detection_entry_t> timed;
  // Whether the floor source was taken from the dungeon section yet.
  bool started = false;

  // The combined bits again, copied into the dungeon section.
  void recompute();
};

}  // namespace tobiro::battle
