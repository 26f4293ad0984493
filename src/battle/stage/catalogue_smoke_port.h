// The puppets' smoke events and the stage's movement dust raised with the
// effect catalogue's smoke, in effect group 2.
#pragma once

#include "puppet/smoke_port.h"

namespace tobiro::Interface {

class catalogue_smoke_port_t final : public puppet::smoke_port_t {
 public:
  void smoke_puff(const D3DXVECTOR3& position, float size) override;
  void smoke_cloud(const D3DXVECTOR3& position, float size) override;
};

}  // namespace tobiro::Interface
