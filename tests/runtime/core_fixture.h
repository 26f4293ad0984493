/*
 * Runs mode cores frame by frame under values the test controls. SetUp puts a fixed window,
 * pointer and setting in place and points g_input at the fixture's own object, and TearDown gives
 * the old pointer back. make_core builds a core with a recorder attached, frame drives it, and a
 * test then reads what recorder and core have collected.
 */
#pragma once
// A mode core without a window or device: the window's activity, the mouse
// pointer and the input object are the test's own.
#include "backends/input/di_application.h"
#include "runtime/core.h"
#include "runtime/core_stack.h"
#include "runtime/cursor_part.h"
#include "runtime/state_maker.h"
#include "shell/main_window.h"
#include "shell/process.h"
#include "shell/settings.h"
#include "support/scoped_settings.h"
#include "support/window_stand_ins.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Records what every step hands its advancers and inputters.
struct recorder : tobiro::advancer::node_t, tobiro::inputter::node_t, tobiro::suicider::node_t {
  void advance(const tobiro::inputter::state_t& s) override
  {
    // The length is stored before the hook runs, so a hook that looks at steps already finds the
    // current one.
    steps.push_back(s.dt);
    if (on_advance) on_advance();
  }
  void input(tobiro::inputter::state_t& s) override { records.push_back(s); }
  std::vector<double> steps;
  std::vector<tobiro::inputter::state_t> records;
  std::function<void()> on_advance;
};

struct test_core : tobiro::core::core_t {
  test_core(const std::shared_ptr<test_core>& self, double factor_ = 5.0)
      : core_t(self, nullptr, nullptr), factor(factor_)
  {
  }
  double boost_factor() override { return factor; }
  void on_boost_changed(bool b) override { boost_changes.push_back(b); }
  double factor;
  std::vector<bool> boost_changes;
};

struct host : CProcess {
  explicit host(const char* name = "Host") : CProcess(name) {}
};

class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override
  {
    window_active = true;
    pointer = {640, 360};
    main_window::game_area.rect = RECT{0, 0, 1280, 720};
    main_window::screen_width = 1280;
    main_window::screen_height = 720;
    settings::Vsync = 1;
    saved_input_ = g_input;
    g_input = &input_;
  }
  void TearDown() override { g_input = saved_input_; }

  // A core with a recorder in its advancer and inputter lists.
  std::shared_ptr<test_core> make_core(double factor = 5.0)
  {
    auto core = tobiro::pre_shared::make<test_core>(factor);
    // Each call replaces rec, so after two calls it is the recorder of the newer core; the older
    // one stays alive through its core's owned list.
    rec = std::make_shared<recorder>();
    core->advancers.add(rec);
    core->inputters.add(rec);
    tobiro::suicider::own(core->owned, rec);
    return core;
  }

  // One frame: the poll first, then the advance.
  void frame(tobiro::core::core_t& core, CProcess& p, double dt, bool hold = false)
  {
    // A changed counter tells the core of a new poll; without it the next record is live but does
    // not accept input.
    ++input_.poll_counter;
    core.advance(p, hold, dt);
  }

  static inline bool window_active = true;
  static inline tobiro::input_info::client_point_t pointer{};
  window_activity_stand_in activity_{window_active};
  pointer_stand_in pointer_{pointer};
  const scoped_install<tobiro::core::window_activity_t> activity_installed_{tobiro::core::window_activity(), activity_};
  const scoped_install<tobiro::input_info::system_pointer_t> pointer_installed_{tobiro::input_info::system_pointer(),
                                                                                pointer_};
  DIApplication input_;
  DIApplication* saved_input_ = nullptr;
  std::shared_ptr<recorder> rec;
  const scoped_settings kept_;
};
