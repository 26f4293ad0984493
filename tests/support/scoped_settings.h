// Settings changed for one scope only: whatever the test changes is put back
// when the scope ends, however the test leaves it, so a failed assertion
// cannot leak a changed setting into the tests that follow.
#pragma once

#include "shell/settings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// One setting at a value for the scope.
class scoped_setting {
 public:
  scoped_setting(int32_t& setting, int32_t value) : setting_(setting), previous_(std::exchange(setting, value)) {}
  ~scoped_setting() { setting_ = previous_; }
  scoped_setting(const scoped_setting&) = delete;
  scoped_setting& operator=(const scoped_setting&) = delete;

 private:
  int32_t& setting_;
  int32_t previous_;
};

// Every setting of the table, and the cursor's default, as they were when
// the scope began.
class scoped_settings {
 public:
  scoped_settings() : cursor_default_(settings::default_of(settings::CursorImage))
  {
    for (std::size_t i = 0; i < settings::row_count(); ++i) {
      const settings::setting_row& row = settings::rows()[i];
      std::array<int32_t, 4> words{};
      if (row.type == settings::value_type::colour)
        words[0] = static_cast<int32_t>(*row.colour);
      else
        std::copy_n(row.variable, row.type == settings::value_type::hsv ? 4 : 1, words.begin());
      saved_.push_back(words);
    }
  }
  ~scoped_settings()
  {
    // The clamp without a table makes the cursor's current value its default.
    settings::CursorImage = cursor_default_;
    settings::clamp_cursor_image(0);
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      const settings::setting_row& row = settings::rows()[i];
      if (row.type == settings::value_type::colour)
        *row.colour = static_cast<uint32_t>(saved_[i][0]);
      else
        std::copy_n(saved_[i].begin(), row.type == settings::value_type::hsv ? 4 : 1, row.variable);
    }
  }
  scoped_settings(const scoped_settings&) = delete;
  scoped_settings& operator=(const scoped_settings&) = delete;

 private:
  int32_t cursor_default_;
  std::vector<std::array<int32_t, 4>> saved_;
};
