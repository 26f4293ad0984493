// The battle system's cockpit: its log lines, gauges, miasma and alarm
// requests join the system's chain on the stage as HUD commands and reach
// the stage's cockpit when they run; its radar mode, dark requests and the
// operation guide act at once. Its banners and pop-ups of other kinds stay
// the null cockpit's.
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
  void set_radar_mode(std::int32_t mode) override;
  void miasma(std::int32_t stage, bool quiet) override;
  void alert_banner(std::int32_t argument) override;
  void anacoustic_banner(std::int32_t argument) override;
  void mp_gauge(std::int32_t mp, std::int32_t limit) override;
  void player_gauge(double hp, double max_hp) override;

 private:
  std::shared_ptr<stage_parts_t> stage_;
};

}  // namespace tobiro::battle
