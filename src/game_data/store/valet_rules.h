// The rules every valet operation shares: the valet level cap, level
// changes under it, the best experience kept in "bexp" and the youkon
// budget of a valet.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game_data/levels.h"
#include "game_data/store/valet_section.h"

namespace tobiro::data {

// Configuration 7, else 8, else 99; read on first use and kept for the run.
std::int32_t valet_level_cap();
info::level_result_t& set_valet_level(valet_t& valet, info::level_result_t& out, std::int32_t level, bool reset);
// The valet's "bexp" entry, 0 when absent.
std::int32_t best_experience(std::int32_t id);
// The budget (configuration 188) less what the other values use; for
// i = 4 the budget itself.
std::int32_t youkon_limit(const valet_t& valet, std::size_t i);

}  // namespace tobiro::data
