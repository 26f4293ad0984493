#pragma once
// The system pointer and the main window's activity as a test sets them:
// each answers from the test's own variable, read at every call.
#include "runtime/system_pointer.h"
#include "runtime/window_activity.h"

class pointer_stand_in final : public tobiro::input_info::system_pointer_t {
 public:
  explicit pointer_stand_in(const tobiro::input_info::client_point_t& at) : at_(at) {}
  tobiro::input_info::client_point_t position() override { return at_; }

 private:
  const tobiro::input_info::client_point_t& at_;
};

class window_activity_stand_in final : public tobiro::core::window_activity_t {
 public:
  // Always active.
  window_activity_stand_in() : active_(always_) {}
  explicit window_activity_stand_in(const bool& active) : active_(active) {}
  bool main_window_active() override { return active_; }

 private:
  static constexpr bool always_ = true;
  const bool& active_;
};
