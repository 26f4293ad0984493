// The top-level orders: each decides where its commands start (after its
// units' pending commands, after a stored chain tail of its unit, after
// everything, or at once), lets the concrete order build them and keeps
// where they end for the unit's next order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/act/context.h"
#include "battle/logic/presentation_model.h"

namespace tobiro::battle::act {

class toppable_t : public base_t, public played_order_t {
 public:
  explicit toppable_t(std::int32_t unit_ = 0, std::int32_t mode_ = 0) : unit(unit_), mode(mode_) {}

  void accept(order_visitor_t& visitor) final { visitor.visit(*this); }
  void run(context_t& ctx) override;
  // False when the order has nothing to show: then it does nothing at all.
  virtual bool guard() { return true; }
  // Links the order's commands after `prev` and returns the node after
  // which the units' next orders start (`prev` itself when nothing is to
  // be held up).
  virtual tail_t body(Interface::interface_t& iface, tail_t prev) = 0;

  std::int32_t unit;
  std::vector<std::int32_t> units;
  // Start from, and afterwards record, the unit's chain tail (only with a
  // single unit; the tail is then recorded for the listed units too).
  bool chained = false;
  // Run as a chain of its own in the second driver.
  bool on_driver = true;
  // With `on_driver` and units: 2 looks for the units' pending commands in
  // the first driver, anything else in the second.
  std::int32_t mode;
  // A spare word of the order's owner; the orders' own bodies never read it.
  std::int32_t aux = 0;
  // The run context, only while `body` runs.
  context_t* context = nullptr;
  bool fresh = true;
};

// The end of a turn: forgets the direction the last moves kept.
class turnend_t : public base_t, public played_order_t {
 public:
  void accept(order_visitor_t& visitor) final { visitor.visit(*this); }
  void run(context_t& ctx) override;
  // Set when an enemy turn ended.
  bool reset_move = false;
  // Set when a player turn ended.
  bool pc_turn = false;
};

// The process-wide direction (+1, -1 or 0) consecutive moves keep.
std::int32_t& move_direction_memory();

}  // namespace tobiro::battle::act
