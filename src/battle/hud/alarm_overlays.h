// Full-screen pictures that pulse over the battle: the alert, with its
// alarm sounds, and the anacoustic state, during which sound effects are
// silent and the music fades out. While held a picture pulses every
// 4.25 s (0.75 in, 0.5 shown, 1.5 out, 1.5 dark); once let go it finishes
// the pulse and removes itself at the next pause.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "runtime/advancer.h"
#include "runtime/suicider.h"

class DSSound;

namespace tobiro::core {
class core_t;
}
namespace tobiro::widget {
class image_box_t;
}

namespace tobiro::Interface {

class override_image_t : public suicider::node_t, public advancer::node_t {
 public:
  enum state_t : std::int32_t { fading_in = 0, shown = 1, fading_out = 2, pause = 3 };

  override_image_t(const std::shared_ptr<override_image_t>& self, core::core_t& core, std::int32_t image_id,
                   std::int32_t priority);
  ~override_image_t() override;

  virtual void start(core::core_t& /*core*/) {}
  virtual void release() {}
  void advance(const inputter::state_t& state) override;
  // Still in its owner's list, so a start reuses it.
  bool active() const { return owner() != nullptr; }

  std::int32_t state = fading_in;
  bool held = false;
  double elapsed = 0.0;
  double level = 0.0;
  std::shared_ptr<widget::image_box_t> image;
};

class alert_t : public override_image_t {
 public:
  static constexpr std::int32_t kImage = 1300;
  static constexpr std::int32_t kPriority = 4;

  alert_t(const std::shared_ptr<alert_t>& self, core::core_t& core);
  ~alert_t() override;

  void start(core::core_t& core) override;
  // The alarm fades out through the fade-out service.
  void release() override;
  void advance(const inputter::state_t& state) override;

  double once_timer = std::numeric_limits<double>::max();
  double repeat_timer = std::numeric_limits<double>::max();
  std::vector<DSSound*> repeat_channels;
};

class anacoustic_t : public override_image_t {
 public:
  static constexpr std::int32_t kImage = 1302;
  static constexpr std::int32_t kPriority = 5;

  anacoustic_t(const std::shared_ptr<anacoustic_t>& self, core::core_t& core);
  ~anacoustic_t() override;

  void start(core::core_t& core) override;
  void release() override;

  std::shared_ptr<int> mute;
};

}  // namespace tobiro::Interface
