// The party's number panels: MP pips with their number, the TP number at
// the top right and the shared DP bars shown while valets are present.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/hud/counter_roll.h"
#include "battle/hud/widgets_drawer.h"

namespace tobiro::widget {
class image_box_t;
class image_gauge_t;
class image_text_t;
}  // namespace tobiro::widget

namespace tobiro::Interface {

class mp_drawer_t : public widgets_drawer_t, public has_update_loss_t, public advancer::node_t {
 public:
  mp_drawer_t(const std::shared_ptr<mp_drawer_t>& self, core::core_t& core, std::int32_t mp, std::int32_t max_mp,
              bool show);
  ~mp_drawer_t() override;

  void set_mp(std::int32_t mp, std::int32_t max_mp, bool immediate);
  // A pip that grows and fades for 0.75 s where MP was spent.
  void mp_flash(std::int32_t pip, core::core_t& core);
  void update_loss() override;
  void advance(const inputter::state_t& state) override;

  static D3DXVECTOR2 pip_position(std::int32_t pip);

  std::int32_t mp = 0;
  std::int32_t max_mp = 0;
  counter_roll_t roll;
  std::shared_ptr<widget::image_box_t> background;
  std::shared_ptr<widget::image_text_t> number;
  std::vector<std::shared_ptr<widget::image_box_t>> pips;

 private:
  void build_pips();
};

class tp_drawer_t : public widgets_drawer_t, public advancer::node_t, public has_update_loss_t {
 public:
  tp_drawer_t(const std::shared_ptr<tp_drawer_t>& self, core::core_t& core, std::int32_t tp, std::int32_t max_tp,
              bool show);
  ~tp_drawer_t() override;

  void set_tp(std::int32_t tp, std::int32_t max_tp, bool immediate);
  void update_loss() override;
  void advance(const inputter::state_t& state) override;

  counter_roll_t roll;
  std::shared_ptr<widget::image_box_t> background;
  std::shared_ptr<widget::image_text_t> number;
};

class dp_drawer_t : public movable_widgets_drawer_t, public has_update_loss_t {
 public:
  static constexpr std::int32_t kLimit = 99;
  static constexpr std::int32_t kCapacity = kLimit / 3;
  static constexpr double kShown = -1.0;

  dp_drawer_t(const std::shared_ptr<dp_drawer_t>& self, core::core_t& core, double loss);
  ~dp_drawer_t() override;

  void set_dp(std::int32_t value, bool immediate);
  void show(bool immediate);
  void hide(bool immediate);
  void update_loss() override;
  void advance(const inputter::state_t& state) override;

  // The number of bars shown less one (0 to 2).
  std::int32_t top_bar() const;

  counter_roll_t roll;
  // -1 shown, a positive countdown before hiding, 0 hiding or hidden.
  double state = 0.0;
  std::shared_ptr<widget::image_box_t> background;
  std::array<std::shared_ptr<widget::image_box_t>, 3> bars;
  std::array<std::shared_ptr<widget::image_gauge_t>, 9> segments;
  std::shared_ptr<widget::image_text_t> number;

 private:
  void layout();

  std::int32_t percent_divisor_;
};

}  // namespace tobiro::Interface
