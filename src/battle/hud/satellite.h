// A race's figure shown on its own for a while: the fader fades it in,
// holds it and fades it out, and the figure goes with the fader.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/advancer.h"
#include "runtime/suicider.h"

namespace tobiro::puppet {
class puppet_t;
}

namespace tobiro::Interface {

class satellite_fader_t : public advancer::node_t, public suicider::node_t, public suicider::has_on_suicide {
 public:
  enum phase_t : std::uint32_t { fading_in, shown, fading_out, done };

  satellite_fader_t(std::shared_ptr<puppet::puppet_t> puppet_, double duration_, double fade_in_, double fade_out_);

  void advance(const inputter::state_t& state) override;
  void on_suicide(bool) override;

  std::shared_ptr<puppet::puppet_t> puppet;
  std::shared_ptr<double> opacity;
  double duration;
  double fade_in;
  double fade_out;
  double fade_out_start;
  double elapsed = 0.0;
  std::uint32_t phase = fading_in;

 private:
  void fade();
};

}  // namespace tobiro::Interface
