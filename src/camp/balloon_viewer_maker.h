// The maker of a camp's help balloon, which stands among the viewers above
// the camp system. The game installs the viewers' balloon; without one a
// camp has no balloon, and its menus describe nothing.
#pragma once

#include <memory>

#include "foundation/service_slot.h"

namespace tobiro::camp {

class balloon_viewer_t;
class system_t;

class balloon_viewer_maker_t {
 public:
  virtual ~balloon_viewer_maker_t() = default;
  virtual std::shared_ptr<balloon_viewer_t> make(system_t& system) = 0;
};

// No balloon: the camp's menus describe nothing.
class null_balloon_viewer_maker_t : public balloon_viewer_maker_t {
 public:
  std::shared_ptr<balloon_viewer_t> make(system_t&) override { return nullptr; }
};
service_slot<balloon_viewer_maker_t>& balloon_viewer_maker();

}  // namespace tobiro::camp
