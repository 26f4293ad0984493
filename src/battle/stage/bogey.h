// Connected actors: a bogey keeps to a spot behind and to the right of its
// master, glides there when the master turns, faces where the master faces
// and shares the master figure's scale, flip, colour and opacity entries
// and its passive animation. Follow holds stop the following, look holds
// the sharing of the factor lists.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_math.h"
#include "dungeon/grid.h"
#include "puppet/implement.h"
#include "runtime/advancer.h"
#include "runtime/pre_shared.h"

namespace tobiro::Interface {

class actor_t::connect_bogey_t : public advancer::node_t {
 public:
  static constexpr std::int32_t kOrder = 2147483644;

  connect_bogey_t(const std::shared_ptr<connect_bogey_t>& self, implement_t& impl,
                  const std::shared_ptr<actor_t>& master, const std::shared_ptr<actor_t>& bogey);

  void advance(const inputter::state_t& state) override;

  // What of one shared list the bogey last took from its master: the
  // list's version and its live entries.
  struct seen_list_t {
    std::uint32_t version = 0;
    std::vector<const void*> entries;
  };

  std::weak_ptr<actor_t> master;
  std::weak_ptr<actor_t> bogey;
  std::vector<std::weak_ptr<const void>> follow_holds;
  std::vector<std::weak_ptr<const void>> look_holds;
  std::vector<std::pair<std::weak_ptr<puppet::implement_t::passive_t>, std::shared_ptr<puppet::implement_t::passive_t>>>
      mirrors;
  std::shared_ptr<float> lift;
  polar_t target{};
  polar_t current{};
  bool following = true;
  D3DXVECTOR3 offset{0.0f, 0.0f, 0.0f};
  D3DXVECTOR3 seen_position{0.0f, 0.0f, 0.0f};
  float seen_scale = 0.0f;
  float seen_heading = 0.0f;
  float seen_lean = 0.0f;
  float seen_smooth = 0.0f;
  bool seen_mirror = false;
  std::array<seen_list_t, 3> seen_lists{};
  seen_list_t seen_invert{};

 private:
  void mirror_passive(actor_t& master, actor_t& bogey);
  // Takes the master's colour, brightness, opacity and invert entries that
  // changed since the last look.
  void share_lists(actor_t& master, actor_t& bogey, bool deduplicate);
};

// The offset of the bogey spot for a heading: 136 degrees clockwise from
// it, or the mirror spot on the other side, 3.75 units away.
polar_t bogey_offset(bool other_side, float heading);
// The float grid position of the bogey spot behind a cell facing the
// direction; NaN for a direction of 8 or more or a coordinate of INT_MIN.
float_pair bogey_spot(horizontal_t<int> cell, std::uint32_t direction);

struct bogey_link_t {
  std::int32_t bogey_actor_id = 0;
  std::int32_t bogey_unit = 0;
  std::int32_t master_unit = 0;
};
// The newest connection still alive; zeros without one.
bogey_link_t newest_bogey_link();

// Moves a yaw toward its target by the shorter arc with a 0.1 s time
// constant, snapping within 0.1 degree; pitch and length alike.
float approach_angle(float current, float target, double dt);
float approach_value(float current, float target, double dt);

}  // namespace tobiro::Interface
