// The pop-ups' follow-up effects played by the stage's one-shot effects.
#pragma once

#include "battle/hud/one_shot_effects.h"

namespace tobiro::Interface {

class stage_one_shot_effects_t : public one_shot_effects_t {
 public:
  std::shared_ptr<driver::node_t> play_singly(interface_t& stage, std::int32_t effect, const h_rect_t<int>& source,
                                              std::int32_t target, const h_rect_t<int>& place) override;
};

}  // namespace tobiro::Interface
