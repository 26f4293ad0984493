// The actor's show and hide fades (0.5 s each, on the factor that hides
// it) and the bob of a floating actor.
#pragma once

#include <memory>

#include "battle/stage/stage_actor.h"
#include "runtime/advancer.h"
#include "runtime/suicider.h"

namespace tobiro::Interface {

class fade_node_t : public suicider::node_t, public suicider::has_on_suicide, public advancer::node_t {
 public:
  static constexpr double kRate = 2.0;

  explicit fade_node_t(std::shared_ptr<double> factor_) : factor(std::move(factor_)) {}
  void on_suicide(bool) override { factor.reset(); }

  std::shared_ptr<double> factor;
};

class fadein_t : public fade_node_t {
 public:
  using fade_node_t::fade_node_t;
  void advance(const inputter::state_t& state) override;
};

class fadeout_t : public fade_node_t {
 public:
  using fade_node_t::fade_node_t;
  void advance(const inputter::state_t& state) override;
};

class actor_t::floating_t : public advancer::node_t {
 public:
  explicit floating_t(std::weak_ptr<actor_t> owner_) : owner(std::move(owner_)) {}
  void advance(const inputter::state_t& state) override;

  std::weak_ptr<actor_t> owner;
  double elapsed = 0.0;
};

}  // namespace tobiro::Interface
