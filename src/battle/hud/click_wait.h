// Small modal nodes of the battle core that wait for one decide or cancel
// press, and the battle's help page, which shows the operation guide's
// table at once and closes on such a press. Closing by a press plays its
// sound, pauses the core's input for a moment and calls the close
// callback; a release by the owner calls nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "battle/hud/manual_draw.h"
#include "runtime/advancer.h"
#include "runtime/draw.h"
#include "runtime/inputter.h"
#include "runtime/pre_shared.h"
#include "runtime/suicider.h"

namespace tobiro::core {
class core_t;
}

namespace tobiro::Interface {

class click_wait_t : public suicider::node_t,
                     public suicider::has_on_suicide,
                     public inputter::node_t,
                     public advancer::node_t,
                     public pre_shared::enable_pre_shared_from_this<click_wait_t> {
 public:
  static constexpr std::int32_t kInputOrder = static_cast<std::int32_t>(0x80000003u);
  using filter_t = std::function<bool(const inputter::state_t&)>;

  // A filter that answers false for an input closes the node without its
  // callback; the node also closes once its time has run out.
  click_wait_t(const std::shared_ptr<click_wait_t>& self, core::core_t& core, std::function<void()> on_close,
               filter_t filter, double time_left);

  virtual bool is_decide() const;
  virtual bool is_cancel() const;
  void on_suicide(bool all) override;
  void input(inputter::state_t& state) override;
  void advance(const inputter::state_t& state) override;

  core::core_t* core;
  std::function<void()> on_close;
  filter_t filter;
  double time_left;
};

// The help page: the guide's table shown at once until a press; F2 decides
// too.
class manual_t : public click_wait_t {
 public:
  static constexpr std::int32_t kPriority = 0x7fff800f;

  class drawer_t : public manual_draw_t, public draw::node_t {
   public:
    drawer_t();
    void draw(const draw::draw_state_t&) override { manual_draw_t::draw(); }
  };

  manual_t(const std::shared_ptr<manual_t>& self, core::core_t& core, std::function<void()> on_close);
  bool is_decide() const override;

  std::shared_ptr<drawer_t> drawer;
};

std::shared_ptr<manual_t> make_manual(core::core_t& core, std::function<void()> on_close);

}  // namespace tobiro::Interface
