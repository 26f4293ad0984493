// Levels and experience: the experience table, the level state kept by the
// player, the valets and the battle units, and the rules that keep level,
// best level and experience consistent.
#pragma once

#include <cstdint>
#include <span>

#include "game_data/records/level_records.h"

namespace tobiro::info {

// What a level change did: kind 2 new best level, 1 rose, -1 fell, 0 unchanged.
struct level_result_t {
  std::int32_t kind = 0;
  std::int32_t old_value = 0;  // best level before the change (0 when unchanged)
  std::int32_t new_value = 0;  // best level after the change (0 when unchanged)
};

}  // namespace tobiro::info

namespace tobiro::data {

struct level_state {
  std::int32_t level = 1;
  std::int32_t best_level = 1;
  std::int32_t experience = 0;
};

inline constexpr std::int32_t unreachable_experience = 2147483647;

// Each rule comes in two forms: over a given experience table (record n is
// level n) and over the loaded "btLevel" table.
std::int32_t exp_for_level(std::span<const info::levelinf_t> levels, std::int32_t level);
void clamp_experience(std::span<const info::levelinf_t> levels, level_state& state, bool reset);
info::level_result_t& apply_level_change(std::span<const info::levelinf_t> levels, level_state& state,
                                         info::level_result_t& out, std::int32_t requested, std::int32_t cap,
                                         bool reset);
info::level_result_t& set_experience(std::span<const info::levelinf_t> levels, level_state& state,
                                     info::level_result_t& out, std::int32_t experience, std::int32_t cap);

std::int32_t exp_for_level(std::int32_t level);
void clamp_experience(level_state& state, bool reset);
info::level_result_t& apply_level_change(level_state& state, info::level_result_t& out, std::int32_t requested,
                                         std::int32_t cap, bool reset);
info::level_result_t& set_experience(level_state& state, info::level_result_t& out, std::int32_t experience,
                                     std::int32_t cap);

// Level cap of a kind: 0 the player (configuration 6), 2 unlimited (32767),
// every other kind configuration 8; 100 when the configuration has no value.
std::int32_t level_cap(std::int32_t kind);

}  // namespace tobiro::data
