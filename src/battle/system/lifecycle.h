// The run of a battle once the set-up stands: the opening that hands over
// to the controller, the preparation token the controller drops, the
// tokens the battle waits on, what the scripts ask of the run's end and
// its saves, the dungeon's stage rank and the resources a battle leaves to
// the next.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace tobiro::battle {

struct battle_parts_t;
class controller_t;
class system_t;
class unit_registry_t;

// It asks the registry for the units, the stage, cockpit and controller
// parts for the opening, and the battle for its floor, its conditions and
// its 3D layer; the controller is made for the battle itself.
class lifecycle_t {
 public:
  lifecycle_t(system_t& hub, const unit_registry_t& registry, battle_parts_t& parts, bool initialize_flag)
      : hub(hub), registry(registry), parts(parts), initialize_flag_(initialize_flag)
  {
  }

  // The first run's opening and the controller.
  void begin_run();
  bool run_started() const { return run_started_; }
  // The flag the battle was initialised with.
  bool initialize_flag() const { return initialize_flag_; }
  // The controller the opening made; null before it and once it is gone.
  std::shared_ptr<controller_t> controller() const { return controller_.lock(); }
  // A controller made elsewhere takes the battle over.
  void set_controller(const std::shared_ptr<controller_t>& controller) { controller_ = controller; }

  // The core runs while the preparation token and the run token live: the
  // controller's preparation step drops the first, the opening the second.
  const std::shared_ptr<int>& preparation_token() const { return preparation_token_; }
  const std::shared_ptr<int>& run_token() const { return run_token_; }
  void drop_preparation_token();
  void drop_run_token() { run_token_.reset(); }
  // Whether the battle still prepares (the stage queues in order then).
  bool preparing() const { return preparation_token_ != nullptr; }

  // The battle waits while any of these tokens lives.
  void hold_while(std::weak_ptr<int> token) { holds_.push_back(std::move(token)); }
  const std::vector<std::weak_ptr<int>>& holds() const { return holds_; }

  // The scripts ask the battle to end as soon as it can, to make no save
  // for the rest of its life, and reserve the win event (2; the controller
  // turns it to 1 and then 0 as it plays it).
  bool finish_asap() const { return finish_asap_; }
  void set_finish_asap(bool on) { finish_asap_ = on; }
  bool save_disabled() const { return save_disabled_; }
  void set_save_disabled(bool on) { save_disabled_ = on; }
  std::int32_t win_event() const { return win_event_; }
  void set_win_event(std::int32_t state) { win_event_ = state; }

  // Whether the first command phase is still to present the first view (a
  // restored battle past its first turn has none); taken once.
  bool first_turn() const { return first_turn_; }
  void set_first_turn(bool first) { first_turn_ = first; }
  bool take_first_turn() { return std::exchange(first_turn_, false); }

  // The dungeon's stage rank, asked of the scripts once.
  std::int32_t stage_rank();
  // Hands the battle's models and its actors' resources to the scripts as
  // it is released; the next battle lets them go once its set-up is done.
  void retain_resources();

 private:
  system_t& hub;
  const unit_registry_t& registry;
  battle_parts_t& parts;
  bool initialize_flag_;
  std::weak_ptr<controller_t> controller_;
  std::shared_ptr<int> preparation_token_ = std::make_shared<int>(0);
  std::shared_ptr<int> run_token_ = std::make_shared<int>(0);
  bool run_started_ = false;
  std::vector<std::weak_ptr<int>> holds_;
  bool finish_asap_ = false;
  bool save_disabled_ = false;
  std::int32_t win_event_ = 0;
  bool first_turn_ = true;
  std::int32_t stage_rank_value = 0;
};

}  // namespace tobiro::battle
