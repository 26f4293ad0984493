// The turn procedures' reservations: a use files an entry in the game
// data's reserved records (setting its user aside for variant 3), or
// cancels the entries of its key and brings their units back or removes
// them. Until the turn procedures install theirs nothing is filed.
#pragma once

#include <cstdint>

#include "foundation/service_slot.h"

namespace tobiro::battle::logic {

class action_t;

class reservations_t {
 public:
  virtual ~reservations_t() = default;
  // Files or cancels by the action's record for the variant (1 to 3).
  virtual void reserve(action_t& /*action*/, std::int32_t /*variant*/) {}
};
service_slot<reservations_t>& reservations();

}  // namespace tobiro::battle::logic
