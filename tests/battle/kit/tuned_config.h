// The battle world's tuning values, some of them replaced, for the life of
// one object; the game data starts afresh both ways.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "battle/kit/battle_world.h"
#include "foundation/language_folder.h"
#include "game_data/store/game_data_blob.h"

namespace battle_kit {

// The tuned table goes into a language folder of this process's own, which
// the loader searches before the shared data folder: the test processes
// running side by side keep reading the one shared table that every one of
// them writes alike.
class tuned_config_t {
 public:
  explicit tuned_config_t(const fixture::tv_array& values) : kept_language_(current_language_folder())
  {
    const std::string language = "lang_tuned" + std::to_string(::getpid());
    folder_ = fixture::data_folder().parent_path() / language;
    fixture::write_data_file_in(folder_ / "data", "btConfig", fixture::document(fixture::tv(values)));
    set_current_language_folder(std::u16string(language.begin(), language.end()));
    tobiro::data::reset_all();
  }
  // The world's values with these replaced (an empty value is an absent one).
  explicit tuned_config_t(std::initializer_list<std::pair<int, fixture::tv>> changes)
      : tuned_config_t(changed_values(changes))
  {
  }
  ~tuned_config_t()
  {
    set_current_language_folder(kept_language_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    tobiro::data::reset_all();
  }
  tuned_config_t(const tuned_config_t&) = delete;
  tuned_config_t& operator=(const tuned_config_t&) = delete;

 private:
  static fixture::tv_array changed_values(std::initializer_list<std::pair<int, fixture::tv>> changes)
  {
    fixture::tv_array values = config_values();
    for (const auto& [id, value] : changes) values[std::size_t(id)] = value;
    return values;
  }

  std::u16string kept_language_;
  std::filesystem::path folder_;
};

}  // namespace battle_kit
