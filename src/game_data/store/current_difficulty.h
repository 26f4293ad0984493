// The difficulty record of the script variable "Difficulty", looked up
// again only when the variable changes. The reset of all game data forgets
// it, since the tables it points into are unloaded.
#pragma once

#include <cstdint>

#include "game_data/records/floor_records.h"

namespace tobiro::data {

using difficulty_lookup_t = const info::difficultyinf_t& (*)(std::int32_t level);

// The remembered value and record; starts as {2147483647, the built-in
// record}.
class difficulty_cache_t {
 public:
  difficulty_cache_t();
  const info::difficultyinf_t& get(std::int32_t value, difficulty_lookup_t lookup);
  void reset();

 private:
  std::int32_t value_ = 2147483647;
  const info::difficultyinf_t* record_;
};

const info::difficultyinf_t& current_difficulty();
void reset_current_difficulty();

}  // namespace tobiro::data
