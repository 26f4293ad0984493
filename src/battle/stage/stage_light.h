// A light of the stage in one of the 3D layer's eight slots: it fades in,
// stays while its owner lives, then fades out from where it stands and frees
// its slot.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/d3d9_types.h"
#include "runtime/advancer.h"
#include "runtime/suicider.h"

namespace tobiro::core {
class field_view_t;
}

namespace tobiro::Interface {

class light_t : public advancer::node_t, public suicider::node_t, public suicider::has_on_suicide {
 public:
  light_t(core::field_view_t& view, const std::shared_ptr<void>& owner, const D3DLIGHT9& light, double fade_in,
          double fade_out);

  void advance(const inputter::state_t& state) override;
  void on_suicide(bool all) override;

  core::field_view_t* slots;
  std::int32_t slot;
  std::weak_ptr<void> owner_ref;
  D3DLIGHT9 target;
  D3DLIGHT9 current;
  double fade_in;
  double fade_out;
  double elapsed = 0.0;
  std::int32_t phase = -1;
  bool has_slot;

 private:
  void install();
};

}  // namespace tobiro::Interface
