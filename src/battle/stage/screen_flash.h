// The white flash over the whole screen: it fades in, holds at full white
// and fades out, then removes itself with its box.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/advancer.h"
#include "runtime/suicider.h"

namespace tobiro::core {
class core_t;
}

namespace tobiro::widget {
class solid_box_t;
}

namespace tobiro::effects {
struct EffectSpawnParam;
}

namespace tobiro::Interface {

// Fade-in and hold: 0.1 s and 0.3 s, 0.1 s and 0.1 s, or none.
enum class ScreenFlashSpeed : std::int32_t { slow = 0, quick = 1, instant = 2 };

class white_t : public suicider::node_t, public advancer::node_t {
 public:
  white_t(const std::shared_ptr<white_t>& self, core::core_t& core, ScreenFlashSpeed speed, double fade_out);
  // Passes through as many phases as the step allows; paused frames change
  // nothing.
  void advance(const inputter::state_t& state) override;

  ScreenFlashSpeed speed;
  double fade_out;
  std::int32_t phase = 0;  // 0 start, 1 fading in, 2 holding, 3 fading out, 4 done
  double elapsed = 0.0;
  double phase_time = 0.0;
  std::shared_ptr<widget::solid_box_t> box;
};

// The flash lives through the core's containers only.
void playScreenFlash(core::core_t& core, ScreenFlashSpeed speed, double fade_out);
// Speed from value a (below -0.01 slow, above 0.01 instant, else quick),
// fade-out from value b, both read as floats.
void flash_from_block(core::core_t& core, const effects::EffectSpawnParam& block);

}  // namespace tobiro::Interface
