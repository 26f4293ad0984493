// The commands that act on stage actors. An instant command looks its
// unit's actor up when it runs and acts at once; a lasting one finds its
// actor when it starts, runs each frame (or on each animation sub-step of
// the actor's puppet) and ends itself. The tags tell the driver filters
// which units a command concerns, so that a presentation order can wait
// until every pending command of a unit has ended.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/stage/command_nodes.h"
#include "runtime/advancer.h"

namespace tobiro::Interface {

struct actor_t;

class has_actor_t {
 public:
  explicit has_actor_t(std::int32_t unit_) : unit(unit_) {}
  virtual ~has_actor_t() = default;

  std::int32_t unit;
};

class has_actors_t {
 public:
  // The ids sorted, each once.
  explicit has_actors_t(std::vector<std::int32_t> units_);
  struct as_given_t {};
  // The ids exactly as given, order and repeats kept.
  has_actors_t(std::vector<std::int32_t> units_, as_given_t) : units(std::move(units_)) {}
  virtual ~has_actors_t() = default;

  std::vector<std::int32_t> units;
};

class moment_actor_command_t : public moment_command_t {
 public:
  using moment_command_t::moment_command_t;

 protected:
  // Acts on the actor of the command's unit (its has_actor_t part).
  void act() final;
  virtual void act_on(actor_t& actor) = 0;
};

class actor_callback_t : public moment_actor_command_t, public has_actor_t {
 public:
  actor_callback_t(implement_t* impl_, std::int32_t unit_, std::function<void(actor_t&)> function_)
      : moment_actor_command_t(impl_), has_actor_t(unit_), function(std::move(function_))
  {
  }

  std::function<void(actor_t&)> function;

 protected:
  void act_on(actor_t& actor) override;
};

// An instant command on the unit's actor.
std::shared_ptr<driver::node_t> on_actor(implement_t* impl, std::int32_t unit, std::function<void(actor_t&)> act);

class actors_callback_t : public moment_command_t, public has_actors_t {
 public:
  actors_callback_t(implement_t* impl_, std::vector<std::int32_t> units_, std::function<void(actor_t&)> function_)
      : moment_command_t(impl_), has_actors_t(std::move(units_)), function(std::move(function_))
  {
  }

  std::function<void(actor_t&)> function;

 protected:
  void act() override;
};

class actor_block_callback_t : public moment_command_t, public has_actors_t {
 public:
  using function_t = std::function<void(const std::vector<std::shared_ptr<actor_t>>&)>;
  actor_block_callback_t(implement_t* impl_, std::vector<std::int32_t> units_, function_t function_)
      : moment_command_t(impl_), has_actors_t(std::move(units_), as_given_t{}), function(std::move(function_))
  {
  }

  function_t function;

 protected:
  void act() override;
};

class sustained_actor_command_t : public sustained_command_t, public has_actor_t {
 public:
  sustained_actor_command_t(implement_t* impl_, std::int32_t unit_, bool follow_puppet_)
      : sustained_command_t(impl_), has_actor_t(unit_), follow_puppet(follow_puppet_)
  {
  }

  std::weak_ptr<actor_t> actor;
  bool follow_puppet;

 protected:
  void on_start() override;
  void on_finish() override;
  virtual void on_actor_start(actor_t& /*actor*/) {}
  // Null when the actor is gone.
  virtual void on_actor_end(actor_t* /*actor*/) {}
  // The command's actor: the one found at its start, else a fresh look-up.
  std::shared_ptr<actor_t> resolve_actor();
};

// Keeps its unit busy while the watched object lives.
class unit_wait_t : public sustained_actor_command_t, public advancer::node_t {
 public:
  unit_wait_t(implement_t* impl_, std::int32_t unit_, const std::shared_ptr<const void>& watched_)
      : sustained_actor_command_t(impl_, unit_, false), watched(watched_)
  {
  }
  // Finishes on the first pass after the watched object is gone, paused or not.
  void advance(const inputter::state_t& state) override;

  std::weak_ptr<const void> watched;
};

// A wait on a watched command that every unit filter counts as pending.
class odd_t : public wait_watch_t {
 public:
  using wait_watch_t::wait_watch_t;
};

// Driver filters: an unfinished node that concerns the unit (or one of the
// units), or any unfinished odd_t.
class is_actor_t {
 public:
  explicit is_actor_t(std::int32_t unit_) : unit(unit_) {}
  bool operator()(const driver::node_t& node) const;

  std::int32_t unit;
};

class is_actors_t {
 public:
  explicit is_actors_t(std::vector<std::int32_t> units_);
  // Each id that is not 0.
  is_actors_t(std::int32_t a, std::int32_t b);
  bool operator()(const driver::node_t& node) const;

  std::vector<std::int32_t> units;
};

}  // namespace tobiro::Interface
