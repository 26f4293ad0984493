// Bringing the partner heroine onto the field is the battle system's
// business; the controller only asks for it when a switch calls her. The
// null object brings no one.
#pragma once

#include <cstdint>

#include "foundation/service_slot.h"

namespace tobiro::battle {

class system_t;

class partner_services_t {
 public:
  virtual ~partner_services_t() = default;
  // When no partner is on the field: the heroine comes beside the player,
  // fading in over the seconds, and stays as the battle's partner unit.
  virtual void call_partner(system_t& /*system*/, std::int32_t /*id*/, double /*fade_seconds*/) {}
};
service_slot<partner_services_t>& partner_services();

}  // namespace tobiro::battle
