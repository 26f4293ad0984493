// The battle system's stage: the system's waits, held tokens, deferred
// calls, sounds and camera placements played by the battle stage, each in
// turn on one chain of the stage's first driver.
#pragma once

#include <memory>

#include "battle/stage/stage_interface.h"
#include "battle/system/battle_parts.h"

namespace tobiro::battle {

class stage_parts_t : public stage_t {
 public:
  stage_parts_t(core::core_t& core, core::has_3d_t* layer, core::scenario_bridge_t* events);

  void wait_time(double seconds) override;
  void hold_until_run(std::shared_ptr<int> token) override;
  void wait_drive(std::function<void()> function) override;
  void play_sound(const std::u16string& name, double volume) override;
  void camera_on(std::int32_t x, std::int32_t z) override;
  void preload_unit_puppet(std::int32_t kind) override;

  // Appends the command to the system's chain.
  void append(const std::shared_ptr<driver::node_t>& command);

  Interface::interface_t stage;

 private:
  std::shared_ptr<driver::node_t> tail_;
};

}  // namespace tobiro::battle
