// The battle system's cockpit: its log lines and gauges join the system's
// chain on the stage as HUD commands and reach the stage's cockpit when
// they run; its dark requests and the operation guide act at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/system/battle_parts.h"

namespace tobiro::battle {

class stage_parts_t;

class cockpit_parts_t : public cockpit_t {
 public:
  explicit cockpit_parts_t(std::shared_ptr<stage_parts_t> stage);

  void log(const std::u16string& text) override;
  void dark(std::int32_t key, float level) override;
  void set_operation_guide_now() override;
  void mp_gauge(std::int32_t mp, std::int32_t limit) override;
  void player_gauge(double hp, double max_hp) override;

 private:
  std::shared_ptr<stage_parts_t> stage_;
};

}  // namespace tobiro::battle
