#pragma once
// How puppets reach the effect system, which sits above them: an effect
// puppet spawns its effect by id and moves it. The game installs the effect
// runtime's port; until then nothing spawns and effect puppets stay empty.
#include <cstdint>
#include <memory>

#include "foundation/service_slot.h"
#include "platform/d3dx9_math.h"

namespace tobiro::puppet {

struct effect_spawn_record_t {
  int32_t id = 0;
  double time = 0.0;
  D3DXVECTOR3 position{0, 0, 0};
  D3DXVECTOR3 target{0, 0, 0};
  float angle = 0.0f;
  float scale = 1.0f;
  int32_t extra_int = 0;
  float extra_a = 0.0f;
  float extra_b = 0.0f;
};

// An effect a puppet owns: registered with the effect table, which advances
// and draws it but never deletes it. Destroying it takes it out of the table.
class spawned_effect_t {
 public:
  virtual ~spawned_effect_t() = default;
  virtual void set_position(const D3DXVECTOR3& position) = 0;
  virtual void set_scale(float scale) = 0;
};

class effect_port_t {
 public:
  virtual ~effect_port_t() = default;
  // The effect of the record's id, or null; in effect group 2 when `group2`.
  virtual std::unique_ptr<spawned_effect_t> spawn(const effect_spawn_record_t& record, bool group2) = 0;
};

class null_effect_port_t : public effect_port_t {
 public:
  std::unique_ptr<spawned_effect_t> spawn(const effect_spawn_record_t&, bool) override { return nullptr; }
};

service_slot<effect_port_t>& effect_port();

}  // namespace tobiro::puppet
