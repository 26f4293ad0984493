// A window-less stage that plays each turn's orders as the game would, frame
// by frame at 30 frames a second, so that a replay runs its presentation
// beside the rules without a window.
#pragma once

#include <memory>

#include "battle/turn/orders/actor_orders.h"

class presenter_t {
 public:
  presenter_t();
  ~presenter_t();
  presenter_t(const presenter_t&) = delete;
  presenter_t& operator=(const presenter_t&) = delete;

  // Runs the orders in turn, then steps the stage until it is idle (cut off
  // after ten minutes of frames).
  void play(const tobiro::battle::act::order_list_t& orders);

 private:
  struct impl_t;
  std::unique_ptr<impl_t> impl_;
};
