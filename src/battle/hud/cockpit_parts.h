// The battle system's cockpit: its log lines join the system's chain on
// the stage and reach the stage's cockpit when they run; its dark requests
// and the operation guide act at once. The radar, banners, gauges, pop-ups
// and screen effects stay the null cockpit's until they are built.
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

 private:
  std::shared_ptr<stage_parts_t> stage_;
};

}  // namespace tobiro::battle
