// The floor's stage warnings: after so many turns on a floor the battle
// announces the next stage of its thresholds (configuration values 53 and
// 54 + 3·i). Each stage is announced at most once, and a check that finds a
// threshold it already passed stops there.
#pragma once

#include <cstdint>
#include <functional>

namespace tobiro::battle {

struct floor_stage_t {
  std::uint32_t last_elapsed = 0;
  std::uint32_t next_threshold = 0;  // 0 not computed, 0x7FFFFFFF none
  std::int32_t next_index = 0;
  std::int32_t stage = -1;
  bool final_stage = false;

  // Checks the stage at `elapsed` turns; `announce` gets each stage
  // announced (with the quiet flag).
  void check(std::uint32_t elapsed, bool quiet, const std::function<void(std::int32_t, bool)>& announce);

 private:
  void reach(std::int32_t index, std::uint32_t elapsed, std::int32_t count, bool quiet,
             const std::function<void(std::int32_t, bool)>& announce);
};

}  // namespace tobiro::battle
