// The process-wide sound mute: while any token it handed out lives, sound
// effects are silent and the music fades out over a second; after the last
// one the music fades back in and the mute removes itself.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/advancer.h"
#include "runtime/suicider.h"

namespace tobiro::core {
class core_t;
}

namespace tobiro::Interface {

class sound_mute_t : public advancer::node_t, public suicider::node_t {
 public:
  sound_mute_t(const std::shared_ptr<sound_mute_t>& self, core::core_t& core);
  ~sound_mute_t() override;

  void advance(const inputter::state_t& state) override;

  // A registered volume multiplier and the value last given to it.
  struct factor_t {
    std::uint32_t id = 0;
    double value = 1.0;
    void set(double v);
  };

  std::weak_ptr<int> token;
  factor_t music_factor;
  factor_t effects_factor;
};

// A token of the shared mute, made in the core when no mute is running.
std::shared_ptr<int> shared_sound_mute(core::core_t& core);

}  // namespace tobiro::Interface
