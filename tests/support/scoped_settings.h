// Settings changed for one scope only: whatever the test changes is put back
// when the scope ends, however the test leaves it, so a failed assertion
// cannot leak a changed setting into the tests that follow.
#pragma once

#include "shell/settings.h"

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

// Every setting of the table, as it was when the scope began.
class scoped_settings {
 public:
  scoped_settings()
  {
    for (std::size_t i = 0; i < settings::row_count(); ++i) saved_.push_back(*settings::rows()[i].variable);
  }
  ~scoped_settings()
  {
    for (std::size_t i = 0; i < saved_.size(); ++i) *settings::rows()[i].variable = saved_[i];
  }
  scoped_settings(const scoped_settings&) = delete;
  scoped_settings& operator=(const scoped_settings&) = delete;

 private:
  std::vector<int32_t> saved_;
};
