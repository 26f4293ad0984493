/*
 * Gathers the roster's spoofers, takes the maximum of their growth values and writes these maxima
 * back to each of them. A capture runs this after add_valet(), so a new spoofer is brought level
 * with the others at once. Levels and youkon live in the valet while the best experience is kept
 * in "bexp", so both sections are marked changed.
 */
#include "battle/data/store/valet_spoofers.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "battle/data/store/game_data_store.h"
#include "battle/data/store/valet_growth.h"

namespace tobiro::data {

add_valet_result_t add_valet_by_capture(std::int32_t id, std::int32_t requested_level) {
  const add_valet_result_t added = add_valet(id, requested_level);
  if (added.valet != nullptr) {
    game_data_store().cvalet.for_change().erase(id);
    normalize_spoofers();
  }
  return added;
}

void normalize_spoofers() {
  struct maxima_t {
    level_state levels{1, 1, 0};
    std::int32_t best_experience = 0;
    std::array<std::int32_t, 4> youkon{};
    std::int32_t youriki = 0;
    std::int32_t rank = 0;
  } most;
  std::vector<std::int32_t> collected;
  for (const auto& [id, valet] : valet_section_get()) {
    if (!has_spoofer_record(id)) continue;
    collected.push_back(id);
    most.levels.level = std::max(most.levels.level, valet.level_state.level);
    most.levels.best_level = std::max(most.levels.best_level, valet.level_state.best_level);
    most.levels.experience = std::max(most.levels.experience, valet.level_state.experience);
    most.best_experience = std::max(most.best_experience, best_experience(id));
    for (std::size_t i = 1; i <= 3; ++i) most.youkon[i] = std::max(most.youkon[i], valet.youkon[i]);
    most.youriki = std::max(most.youriki, valet_youriki(id));
    most.rank = std::max(most.rank, valet_youriki_rank(id));
  }
  // A lone spoofer brings in the first two members of its group.
  if (collected.size() == 1) {
    // Runs after the loop because add_valet() can insert into the map being walked. The maxima are
    // already fixed, so a member added here takes the lone spoofer's values and its own do not
    // count. The huge requested level keeps add_valet() from lowering it.
    const auto bring_in = [&](std::int32_t id) {
      if (std::find(collected.begin(), collected.end(), id) != collected.end()) return;
      if (add_valet(id, std::numeric_limits<std::int32_t>::max()).valet != nullptr) collected.push_back(id);
    };
    bring_in(collected.front() / 10 * 10);
    const std::int32_t smallest = *std::min_element(collected.begin(), collected.end());
    // A lone 1235 brings in 1230, which is then the smallest, and so 1233.
    bring_in(smallest == 0 ? 0 : smallest / 10 * 10 + 3);
  }
  if (collected.empty()) return;
  std::sort(collected.begin(), collected.end());
  valet_section_for_change();
  game_data_store().bexp.mark_changed();
  for (std::int32_t id : collected) {
    valet_t* v = find_valet(id);
    if (v == nullptr) continue;
    info::level_result_t out;
    assign_level_state(*v, out, most.levels);
    // A best experience of 0 is stored as no entry.
    if (most.best_experience == 0)
      game_data_store().bexp.for_change().erase(id);
    else
      game_data_store().bexp.for_change()[id] = most.best_experience;
    for (std::size_t i = 1; i <= 3; ++i) {
      const std::int32_t limit = youkon_limit(*v, i);
      // The limit is the valet's own, so spoofers can still differ: a maximum of 50 against a
      // limit of 40 gives 40.
      v->youkon[i] = most.youkon[i] > limit ? limit : std::max(most.youkon[i], 0);
    }
    if (id != 0) {
      set_valet_youriki(id, most.youriki);
      set_valet_youriki_rank(id, most.rank);
    }
  }
}

}  // namespace tobiro::data
