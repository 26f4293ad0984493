// What carries an actor's figure beyond one command: the hug in which one
// actor lifts and holds another, the take-along holders that freeze or
// invert an actor while the objects handed to it live, the timed opacity
// and the animated scale.
#pragma once

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "backends/graphics_defaults.h"
#include "battle/stage/stage_actor.h"
#include "runtime/advancer.h"
#include "runtime/pre_shared.h"
#include "runtime/suicider.h"
#include "runtime/take_along.h"

namespace tobiro::core {
class has_3d_t;
}

namespace tobiro::Interface {

class actor_t::hug_t : public pre_shared::enable_pre_shared_from_this<actor_t::hug_t>,
                       public render::node_t,
                       public advancer::node_t,
                       public suicider::node_t {
 public:
  enum state_t : std::int32_t { lifting = 0, held = 1, setting_down = 2, ended = 3 };

  hug_t(const std::shared_ptr<hug_t>& self, core::has_3d_t& layer, actor_t& carrier, actor_t& carried, bool at_once);

  void prepare(const render::view_state_t& view) override;
  void render(const render::render_pass_t&) override {}
  void advance(const inputter::state_t& state) override;
  void end(bool at_once);

  // Where the carried figure is held beside the carrier, and the heading
  // from the carrier toward the carried actor's own place.
  D3DXVECTOR3 held_point(float& heading) const;

  actor_t* carrier;
  actor_t* carried;
  std::weak_ptr<actor_t> carrier_ref;
  std::weak_ptr<actor_t> carried_ref;
  std::weak_ptr<puppet::puppet_t> carried_puppet;
  std::shared_ptr<const void> hug_token;
  std::int32_t state = lifting;
  double elapsed;
  D3DXVECTOR3 start{0.0f, 0.0f, 0.0f};
  std::shared_ptr<D3DXVECTOR3> mark;
  D3DXVECTOR3 carrier_position;
  D3DXVECTOR3 carrier_offset;
};

// The lift and set-down durations of a hug.
double hug_lift_time();
double hug_set_down_time();

// Pairs of an object handed to an actor and the value that keeps its
// effect on the actor's puppet while the object lives.
template <class T>
class take_along_holder_t : public core::TAKE_ALONG_HOLDER::holder_i {
 public:
  struct entry_t {
    std::weak_ptr<const void> object;
    T value;
  };

  bool empty() override { return entries.empty(); }
  void update() override
  {
    while (!entries.empty() && entries.back().object.expired()) entries.pop_back();
  }
  bool valid() const
  {
    const std::shared_ptr<core::TAKE_ALONG_HOLDER::implement_t> held = node.lock();
    return held && held->raw == this;
  }

  std::vector<entry_t> entries;
  std::weak_ptr<core::TAKE_ALONG_HOLDER::implement_t> node;
};

class actor_t::stop_passive_t : public take_along_holder_t<std::shared_ptr<const void>> {};
class actor_t::invert_color_t : public take_along_holder_t<std::tuple<std::shared_ptr<const void>, bool>> {};

}  // namespace tobiro::Interface
