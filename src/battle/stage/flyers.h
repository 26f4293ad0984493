// The stage's flying props: an item picture that flies along an arc,
// growing and shrinking, and a ball that is thrown straight at the target
// and comes back along an arc in 1.5 times the time. Each removes itself
// once it has arrived; a flyer without a puppet still keeps its time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/stage/stage_math.h"
#include "platform/d3dx9_math.h"
#include "runtime/advancer.h"
#include "runtime/suicider.h"

namespace tobiro::core {
class core_t;
}

namespace tobiro::puppet {
class puppet_t;
}

namespace tobiro::effects {
struct EffectSpawnParam;
}

namespace tobiro::Interface {

// The smallest duration a flyer takes: the smallest positive normal float.
inline constexpr double kShortestFlight = 1.1754944e-38;

class fly_appearance_t : public suicider::node_t, public advancer::node_t {
 public:
  fly_appearance_t(const std::shared_ptr<fly_appearance_t>& self, core::core_t& core,
                   const effects::EffectSpawnParam& block, const std::string& animation_name);
  void advance(const inputter::state_t& state) override;

  D3DXVECTOR3 from;
  D3DXVECTOR3 to;
  float angle;
  double duration;
  arc_t arc;
  arc_t size;
  double elapsed = 0.0;
  std::shared_ptr<puppet::puppet_t> puppet;

 private:
  void place(float t);
};

class fly_temari_t : public suicider::node_t, public advancer::node_t {
 public:
  fly_temari_t(const std::shared_ptr<fly_temari_t>& self, core::core_t& core, const effects::EffectSpawnParam& block,
               std::array<std::uint8_t, 2> source_flags);
  void advance(const inputter::state_t& state) override;

  D3DXVECTOR3 from;
  D3DXVECTOR3 to;
  float angle;
  double duration;
  arc_t arc;
  double elapsed = 0.0;
  std::shared_ptr<puppet::puppet_t> puppet;
  bool outward = true;
};

// The makers; the flyers live through the core's containers only.
void make_fly_appearance(core::core_t& core, const effects::EffectSpawnParam& block, const std::string& animation_name);
void make_fly_temari(core::core_t& core, const effects::EffectSpawnParam& block,
                     std::array<std::uint8_t, 2> source_flags);

// The ball's model below the model folder; a name that climbs out of it
// gives the empty name.
std::u16string temari_model_path();

// Draws the point `distance` toward the eye of the current view, never
// nearer than 5 units (nor than it already was), shrinking the scale in
// proportion; false when nothing changed.
bool pull_toward_eye(D3DXVECTOR3& point, float& scale, float distance);

}  // namespace tobiro::Interface
