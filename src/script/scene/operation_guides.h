// The operation guides that the scenario's screen draw shows over the
// frame: each is ticked and drawn once per frame, oldest first, and leaves
// the list once it answers that it is done. The battle's HUD fills it.
#pragma once

#include <deque>
#include <memory>

class screen_guide_t {
 public:
  virtual ~screen_guide_t() = default;
  // Advances and draws; true once the guide is hidden for good.
  virtual bool tick() = 0;
};

std::deque<std::shared_ptr<screen_guide_t>>& operation_guide_list();

// Ticks every guide, erasing the null ones and those that are done.
void tick_operation_guides();
