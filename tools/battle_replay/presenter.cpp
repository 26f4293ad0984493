/*
 * Plays orders on a stage that has no window. The orders are first handed to the stage in one go,
 * and the core's advancers are then stepped with a fixed frame time until the stage's drivers
 * rest.
 */
#include "presenter.h"

#include "battle/act/context.h"
#include "battle/act/order_playback.h"
#include "battle/stage/stage_interface.h"
#include "runtime/core.h"
#include "runtime/driver.h"
#include "runtime/three_d.h"

namespace {

using namespace tobiro;

constexpr double frame_seconds = 1.0 / 30.0;
constexpr int max_frames = 30 * 600;

struct replay_core_t : core::core_t {
  replay_core_t(const std::shared_ptr<replay_core_t>& self, core::has_3d_t* layer) : core_t(self, layer, nullptr) {}
};

}  // namespace

struct presenter_t::impl_t {
  // The order of these members matters: the core takes the layer's address and the stage refers to
  // both, so they are built in this order and destroyed in reverse.
  core::has_3d_t layer;
  std::shared_ptr<replay_core_t> core = pre_shared::make<replay_core_t>(&layer);
  Interface::interface_t stage{*core, &layer, nullptr};
};

presenter_t::presenter_t() : impl_(std::make_unique<impl_t>()) {}

presenter_t::~presenter_t() = default;

void presenter_t::play(const battle::act::order_list_t& orders)
{
  {
    // The context ends with this block, before the first frame is stepped.
    battle::act::context_t context(&impl_->stage);
    for (const auto& order : orders)
      if (order) play_order(*order, context);
  }
  inputter::state_t step;
  step.dt = step.input_dt = frame_seconds;
  step.live = step.enabled = step.on_top = true;
  // Both drivers must be idle at the same check, which comes before each step, so a stage already
  // at rest runs no frame.
  for (int frame = 0; frame < max_frames && !(impl_->stage.driver()->idle() && impl_->stage.first_driver()->idle());
       ++frame)
    impl_->core->advancers.advance_pass(step);
}
