#pragma once
// Graphs of commands: a command starts when it is pushed into a driver or
// when its predecessor finishes, and finishes when it says so; its
// successors then start. Dummies and stoppers are the join points.
#include "runtime/advancer.h"
#include "runtime/noncopyable.h"
#include "runtime/ptr_container.h"

#include <functional>
#include <memory>
#include <vector>

namespace tobiro::driver {

class node_t;
class container_t;
namespace detail {
class container_t;
}

using selector_t = std::function<bool(const node_t&)>;

class has_push_t {
 public:
  virtual ~has_push_t() = default;
  virtual std::shared_ptr<node_t> push(std::shared_ptr<node_t>&& node) = 0;
  virtual std::shared_ptr<node_t> push(const std::shared_ptr<node_t>& node) = 0;
  // Joins after the selected tails; always a stopper.
  virtual std::shared_ptr<node_t> push_after_some_joined(const selector_t& selector) = 0;
  // Joins after the selected tails; a dummy when none is selected.
  virtual std::shared_ptr<node_t> push_after_some(const selector_t& selector) = 0;
  virtual std::shared_ptr<node_t> push_after_all_joined() = 0;
  virtual std::shared_ptr<node_t> push_after_all() = 0;
};

class has_on_drive_t {
 public:
  virtual ~has_on_drive_t() = default;
  virtual bool on_drive() = 0;
};

class node_t : public noncopyable, public has_push_t, public std::enable_shared_from_this<node_t> {
 public:
  ~node_t() override;

  std::shared_ptr<node_t> push(std::shared_ptr<node_t>&& node) override;
  std::shared_ptr<node_t> push(const std::shared_ptr<node_t>& node) override;
  std::shared_ptr<node_t> push_after_some_joined(const selector_t& selector) override;
  std::shared_ptr<node_t> push_after_some(const selector_t& selector) override;
  std::shared_ptr<node_t> push_after_all_joined() override;
  std::shared_ptr<node_t> push_after_all() override;

  // Finishes the node (without notifying successors that drive).
  void finish();

  bool started() const { return started_; }
  bool finished() const { return finished_; }

 protected:
  virtual void on_start() {}
  virtual void on_finish() {}
  // Finishes; with `notify`, started successors that drive get on_drive at once.
  void finish_with(bool notify);

 private:
  friend class detail::container_t;
  friend struct join;

  std::weak_ptr<detail::container_t> driver_;
  std::vector<std::shared_ptr<node_t>> next_;
  bool started_ = false;
  bool finished_ = false;
};

// Finishes at the next drive.
class dummy_t : public node_t, public has_on_drive_t {
 public:
  bool on_drive() override;
};

// Finishes once all its predecessors are gone.
class stopper_t : public node_t, public has_on_drive_t {
 public:
  bool on_drive() override;
  std::vector<std::weak_ptr<node_t>> before;

 protected:
  void on_start() override;

 private:
  bool check();
};

namespace detail {

class container_t : public std::enable_shared_from_this<container_t>, public advancer::node_t {
 public:
  explicit container_t(driver::container_t* owner) : owner_(owner) {}

  void advance(const inputter::state_t& state) override;
  bool idle();
  void start(const std::shared_ptr<driver::node_t>& node);

  ptr_container::container_t<driver::node_t, std::shared_ptr<driver::node_t>> running;
  ptr_container::container_t<has_on_drive_t, std::weak_ptr<has_on_drive_t>> drivers;
  bool became_idle = false;
  driver::container_t* owner_;
};

}  // namespace detail

// A driver: owns its running commands and drives them as an advancer node.
class container_t : public noncopyable, public has_push_t {
 public:
  container_t(advancer::container_t& advancers, int32_t order);

  std::shared_ptr<node_t> push(std::shared_ptr<node_t>&& node) override;
  std::shared_ptr<node_t> push(const std::shared_ptr<node_t>& node) override;
  std::shared_ptr<node_t> push_after_some_joined(const selector_t& selector) override;
  std::shared_ptr<node_t> push_after_some(const selector_t& selector) override;
  std::shared_ptr<node_t> push_after_all_joined() override;
  std::shared_ptr<node_t> push_after_all() override;

  // One drive with a synthetic input record; true while a node still runs.
  bool drive_once(double dt);
  bool idle() { return engine_->idle(); }

  std::function<void()> on_idle;

 private:
  std::shared_ptr<detail::container_t> engine_;
};

}  // namespace tobiro::driver
