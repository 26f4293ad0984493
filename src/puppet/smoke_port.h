#pragma once
// Where smoke events raise their smoke. The game installs the effect
// catalogue's smoke; the null port, which raises nothing, serves tests and
// tools that show no effects.
#include "foundation/service_slot.h"
#include "platform/d3dx9_math.h"

namespace tobiro::puppet {

class smoke_port_t {
 public:
  virtual ~smoke_port_t() = default;
  // Two smoke billboards at the position, in effect group 2.
  virtual void smoke_puff(const D3DXVECTOR3& position, float size) = 0;
  // One rising smoke cloud at the position, in effect group 2.
  virtual void smoke_cloud(const D3DXVECTOR3& position, float size) = 0;
};

class null_smoke_port_t : public smoke_port_t {
 public:
  void smoke_puff(const D3DXVECTOR3&, float) override {}
  void smoke_cloud(const D3DXVECTOR3&, float) override {}
};

service_slot<smoke_port_t>& smoke_port();

}  // namespace tobiro::puppet
