// The floor map follows the first bit of the stage's marker mode: turning
// it on reveals the whole floor, turning it off takes that back unless the
// refresh keeps the map; either way the radar picture is drawn again.
#pragma once

#include "battle/stage/marker_refresh.h"

namespace tobiro::Interface {

class floor_marker_refresher_t final : public marker_refresher_t {
 public:
  void refresh_markers(implement_t& impl, bool keep) override;
};

}  // namespace tobiro::Interface
