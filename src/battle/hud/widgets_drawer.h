// The HUD panels: a tree of 2D widgets under one drawer node of the battle
// core, placed by a translation bone. Movable panels slide to their targets
// and may remove themselves on arrival.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/d3dx9_math.h"
#include "runtime/advancer.h"
#include "runtime/draw.h"
#include "runtime/pre_shared.h"
#include "runtime/suicider.h"

namespace tobiro::core {
class core_t;
}

namespace tobiro::Interface {

inline constexpr std::int32_t kPanelPriority = 0x7FFF800E;

// The widget with its draw priority inside its panel: lower layers draw
// first.
template <class W>
std::shared_ptr<W> layered(std::shared_ptr<W> widget, std::int32_t layer)
{
  widget->priority = layer;
  return widget;
}

class widgets_drawer_t : public draw::has_children_t, public pre_shared::enable_pre_shared_from_this<widgets_drawer_t> {
 public:
  widgets_drawer_t(const std::shared_ptr<widgets_drawer_t>& self, core::core_t& core, const D3DXVECTOR2& position,
                   std::int32_t priority);

  core::core_t& core;
};

// A panel whose texts, gauges and frames follow the loss level.
class has_update_loss_t {
 public:
  virtual ~has_update_loss_t() = default;
  virtual void update_loss() = 0;

  double loss_level = 1.0;
};

class movable_widgets_drawer_t : public widgets_drawer_t, public advancer::node_t, public suicider::node_t {
 public:
  movable_widgets_drawer_t(const std::shared_ptr<movable_widgets_drawer_t>& self, core::core_t& core,
                           const D3DXVECTOR2& position);

  void move_to(const D3DXVECTOR2& target, bool immediate, bool remove_after);
  // Runs the slide; true when the panel removed itself.
  bool slide(double dt);
  void advance(const inputter::state_t& state) override;

  D3DXVECTOR2 position;

 private:
  struct motion_t {
    double start_x, start_y, target_x, target_y;
    bool remove_after;
  };
  void place(double x, double y);

  std::optional<motion_t> motion_;
  double x_, y_;
};

}  // namespace tobiro::Interface
