// What a refresh of every marker brings about beyond the markers: the floor
// map revealed or hidden as the marker mode's first bit changes. The game
// installs the floor display's; the null object does nothing.
#pragma once

#include "foundation/service_slot.h"

namespace tobiro::Interface {

class implement_t;

class marker_refresher_t {
 public:
  virtual ~marker_refresher_t() = default;
  // Keep leaves the floor map as it is when the mode's first bit turns off.
  virtual void refresh_markers(implement_t& impl, bool keep) = 0;
};

// The floor map is not refreshed.
class null_marker_refresher_t : public marker_refresher_t {
 public:
  void refresh_markers(implement_t&, bool) override {}
};

service_slot<marker_refresher_t>& marker_refresher();

}  // namespace tobiro::Interface
