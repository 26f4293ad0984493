// The battle world's tuning values, some of them replaced, for the life of
// one object; the game data starts afresh both ways.
#pragma once

#include <initializer_list>
#include <utility>

#include "battle/kit/battle_world.h"
#include "game_data/store/game_data_blob.h"

namespace battle_kit {

// The tuned table goes into a data folder of this process's own.
class tuned_config_t {
 public:
  explicit tuned_config_t(const fixture::tv_array& values)
  {
    folder_.write("btConfig", fixture::document(fixture::tv(values)));
    tobiro::data::reset_all();
  }
  // The world's values with these replaced (an empty value is an absent one).
  explicit tuned_config_t(std::initializer_list<std::pair<int, fixture::tv>> changes)
      : tuned_config_t(changed_values(changes))
  {
  }
  ~tuned_config_t() { tobiro::data::reset_all(); }
  tuned_config_t(const tuned_config_t&) = delete;
  tuned_config_t& operator=(const tuned_config_t&) = delete;

 private:
  static fixture::tv_array changed_values(std::initializer_list<std::pair<int, fixture::tv>> changes)
  {
    fixture::tv_array values = config_values();
    for (const auto& [id, value] : changes) values[std::size_t(id)] = value;
    return values;
  }

  fixture::private_data_folder_t folder_;
};

}  // namespace battle_kit
