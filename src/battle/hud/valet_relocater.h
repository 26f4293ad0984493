// The one-shot re-layout of the valet panels: any number of valet changes
// in one frame ask for it, and it runs once when it leaves, on its first
// advance or when a driver reaches it.
#pragma once

#include <memory>

#include "runtime/advancer.h"
#include "runtime/driver.h"
#include "runtime/suicider.h"

namespace tobiro::Interface {

class cockpit_t;

class valet_relocater_t : public advancer::node_t,
                          public suicider::node_t,
                          public suicider::has_on_suicide,
                          public driver::has_on_drive_t {
 public:
  valet_relocater_t(std::weak_ptr<cockpit_t> cockpit, bool immediate);

  void advance(const inputter::state_t& state) override;
  bool on_drive() override;
  // The relocation runs when the relocater leaves, not when its owner
  // releases everything.
  void on_suicide(bool all) override;

  std::weak_ptr<cockpit_t> cockpit;
  bool pending = true;
  bool immediate;
};

}  // namespace tobiro::Interface
