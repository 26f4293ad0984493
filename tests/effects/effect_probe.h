#pragma once
// A test effect that logs its updates and draws, and the fixture that leaves
// the effect table, its switches and the view empty around each test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "effects/effect.h"
#include "effects/effect_table.h"
#include "runtime/effect_system.h"

struct probe_effect : tobiro::effects::CEffect {
  probe_effect(int layer, int group, double time = 0.0, double lifetime = 1e9,
               int mode = tobiro::effects::kRegisterReuse)
      : tobiro::effects::CEffect(layer, group, 1, time, mode), lifetime(lifetime)
  {
  }
  bool Update(double dt) override
  {
    steps.push_back(dt);
    if (on_update) on_update();
    return time < lifetime;
  }
  bool Draw() override
  {
    if (draws) draws->push_back(name + "@" + std::to_string(tobiro::effects::effect_draw_layer));
    if (on_draw) on_draw();
    return true;
  }

  double lifetime;
  std::vector<double> steps;
  std::string name;
  std::vector<std::string>* draws = nullptr;
  std::function<void()> on_update;
  std::function<void()> on_draw;
};

class EffectTableTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset()
  {
    tobiro::effects::clear_all_effects();
    tobiro::core::effect_switches = {};
  }
};
