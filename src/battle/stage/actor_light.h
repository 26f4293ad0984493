// What the stage's field light asks of a model while it is drawn: whether
// a field light is live, which device light it uses and the ambient colour
// the model should be drawn with. The game answers from the cockpit's
// darkening; the null object has no light live, so models draw under the
// device state as it is.
#pragma once

#include <cstdint>

#include "foundation/service_slot.h"

namespace tobiro::Interface {

class implement_t;

struct stage_light_state_t {
  bool active = false;
  std::int32_t light_index = -1;
  std::uint32_t ambient = 0;
};

class stage_light_query_t {
 public:
  virtual ~stage_light_query_t() = default;
  virtual stage_light_state_t query(const implement_t& stage) = 0;
};

// The stage has no light of its own.
class null_stage_light_query_t : public stage_light_query_t {
 public:
  stage_light_state_t query(const implement_t&) override { return {}; }
};

service_slot<stage_light_query_t>& stage_light_query();

}  // namespace tobiro::Interface
