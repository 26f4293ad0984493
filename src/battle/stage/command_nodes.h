// The stage's command nodes and its waits. A command runs in a driver chain
// of the stage: a moment command acts and finishes inside its start; a
// sustained command joins the core's frame containers while it runs and
// leaves them when it finishes; the waits are sustained commands that only
// hold their chain back.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/advancer.h"
#include "runtime/driver.h"

namespace tobiro::Interface {

class implement_t;

class command_t : public driver::node_t {
 public:
  explicit command_t(implement_t* impl_) : impl(impl_) {}

  implement_t* impl;
};

class moment_command_t : public command_t {
 public:
  using command_t::command_t;

 protected:
  void on_start() override;
  virtual void act() = 0;
};

// An instant command around a function; an empty function does nothing.
class callback_t : public moment_command_t {
 public:
  callback_t(implement_t* impl_, std::function<void()> call_) : moment_command_t(impl_), call(std::move(call_)) {}

  std::function<void()> call;

 protected:
  void act() override;
};

class sustained_command_t : public command_t {
 public:
  using command_t::command_t;

 protected:
  void on_start() override;
  void on_finish() override;
};

// Counts down its time on running frames (or, without `while_running`, on
// timed steps); finishes once nothing is left, never inside its start.
class wait_time_t : public sustained_command_t, public advancer::node_t {
 public:
  wait_time_t(implement_t* impl_, double seconds, bool while_running_ = true)
      : sustained_command_t(impl_), remaining(seconds), while_running(while_running_)
  {
  }
  void advance(const inputter::state_t& state) override;

  double remaining;
  bool while_running;
};

// Finishes on the first running frame after the watched object is gone.
class wait_watch_t : public sustained_command_t, public advancer::node_t {
 public:
  wait_watch_t(implement_t* impl_, std::weak_ptr<const void> watched_)
      : sustained_command_t(impl_), watched(std::move(watched_))
  {
  }
  void advance(const inputter::state_t& state) override;

  std::weak_ptr<const void> watched;
};

// Finishes once every watched object is gone; the list is examined from the
// back, so entries in front of a live one wait until it expires.
template <class T>
class waits_watch_t;

template <>
class waits_watch_t<void const> : public sustained_command_t, public advancer::node_t {
 public:
  waits_watch_t(implement_t* impl_, std::vector<std::weak_ptr<const void>> watched_)
      : sustained_command_t(impl_), watched(std::move(watched_))
  {
  }
  void advance(const inputter::state_t& state) override;

  std::vector<std::weak_ptr<const void>> watched;
};

// Holds its chain while script events wait in the battle's queue.
class wait_adv_t : public sustained_command_t, public advancer::node_t {
 public:
  using sustained_command_t::sustained_command_t;
  void advance(const inputter::state_t& state) override;
};

std::shared_ptr<wait_watch_t> make_wait_watch(implement_t* impl, std::weak_ptr<const void> watched);
std::shared_ptr<waits_watch_t<void const>> make_waits_watch(implement_t* impl,
                                                            std::vector<std::weak_ptr<const void>>&& watched);
std::shared_ptr<wait_adv_t> make_wait_adv(implement_t* impl);

// An instant command of the stage around the function.
std::shared_ptr<callback_t> on_stage(implement_t* impl, std::function<void()> call);

}  // namespace tobiro::Interface
