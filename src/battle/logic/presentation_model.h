// The shapes every presentation order shares, kept below the actions that
// fill them: the order tree's roots, an action's timing record and its two
// presentation tracks. Running them is the presentation folder's work; here
// they are plain declarations the rules can build without the stage.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace tobiro::driver {
class has_push_t;
}

namespace tobiro::Interface {
class interface_t;
class wait_time_t;
}  // namespace tobiro::Interface

namespace tobiro::battle::act {

struct context_t;
class action_t;
class move_t;
class played_order_t;

// The kinds of order the rules leave for the stage, each handed to its own
// overload by the order's `accept`; the kinds the presentation makes for
// itself play themselves.
class order_visitor_t {
 public:
  virtual void visit(action_t& action) = 0;
  virtual void visit(move_t& move) = 0;
  virtual void visit(played_order_t& own) = 0;

 protected:
  ~order_visitor_t() = default;
};

// Played exactly once, in turn, inside one run context. Orders are not
// copied; the rules may move a record they are still filling.
class order_t {
 public:
  order_t() = default;
  order_t(order_t&&) = default;
  order_t& operator=(order_t&&) = default;
  virtual ~order_t() = default;
  virtual void accept(order_visitor_t& visitor) = 0;
};

// What an order the presentation makes for itself has beside its kind:
// it plays itself inside the run context.
class played_order_t {
 public:
  virtual void run(context_t& context) = 0;

 protected:
  ~played_order_t() = default;
};

class base_t : public order_t {};

// Orders that keep their units occupied while they play (actions, moves).
class busiable_t : public base_t {};

// The time points of one action, in seconds from its start.
struct timing_record_t {
  // The user's walk before its motion: the walk's own motion and play mode
  // until `start`, then the action's motion for `motion_time`.
  struct user_move_t {
    std::string motion;
    std::int32_t play_mode = 0;
    double start = 0.0;
    double motion_time = 0.0;
  };
  // t0 the motion's start, t1 its hit, t2 the end of the effect part, t3
  // the motion's end, t6 when the effect reaches the targets, t8 the end of
  // everything.
  double t0 = 0.0;
  double t1 = 0.0;
  double t2 = 0.0;
  double t3 = 0.0;
  double t6 = 0.0;
  double t8 = 0.0;
  // The start of a flight's lead-in.
  double t5 = 0.0;
  double point_a_base = 0.0;
  double move_delay = 0.0;
  // How much further a step reaches beyond t1.
  double t9 = 0.0;
  bool from_start = false;
  std::shared_ptr<user_move_t> user_move;
  // The end of the user's own part, the delay a thrown flight puts before
  // the motion, and the flag byte of the user's animation.
  double t7 = 0.0;
  double t10 = 0.0;
  std::uint8_t anim_flags = 0;
};

// One presentation track: every command scheduled at the same delay hangs
// after one shared wait, which starts after `base`.
struct track_t {
  std::map<double, std::shared_ptr<Interface::wait_time_t>> waits;
  Interface::interface_t* iface = nullptr;
  std::shared_ptr<driver::has_push_t> base;
};

struct action_waits_t {
  track_t main_waits;
  track_t cue_waits;
};

}  // namespace tobiro::battle::act
