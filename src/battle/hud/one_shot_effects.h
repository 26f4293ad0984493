// The stage's one-shot effects as the pop-ups start them. The null object
// plays none, so a pop-up's follow-up shows nothing until the stage's
// effects are installed.
#pragma once

#include <cstdint>
#include <memory>

#include "dungeon/grid.h"
#include "foundation/service_slot.h"

namespace tobiro::driver {
class node_t;
}

namespace tobiro::Interface {

class interface_t;

class one_shot_effects_t {
 public:
  virtual ~one_shot_effects_t() = default;
  // The command that plays the one-shot effect from the source cells on the
  // target unit and cells; empty when nothing is to play.
  virtual std::shared_ptr<driver::node_t> play_singly(interface_t& stage, std::int32_t effect,
                                                      const h_rect_t<int>& source, std::int32_t target,
                                                      const h_rect_t<int>& place) = 0;
};

// Nothing plays.
class null_one_shot_effects_t : public one_shot_effects_t {
 public:
  std::shared_ptr<driver::node_t> play_singly(interface_t&, std::int32_t, const h_rect_t<int>&, std::int32_t,
                                              const h_rect_t<int>&) override
  {
    return nullptr;
  }
};

service_slot<one_shot_effects_t>& one_shot_effects();

}  // namespace tobiro::Interface
