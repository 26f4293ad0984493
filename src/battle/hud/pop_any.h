// Pop-ups that rise over a cell of the battle floor: a shape (a picture of
// the image table, or a creature's display shape) placed, scaled and faded
// along one of five motion profiles, following the camera every frame. A
// pop-up lives on its own in the core's containers and removes itself at
// its end; it may start a one-shot effect over the cell shortly before.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/stage/shapes.h"
#include "dungeon/grid.h"
#include "platform/d3dx9_math.h"
#include "runtime/advancer.h"
#include "runtime/suicider.h"

namespace tobiro::core {
class core_t;
class has_3d_t;
}  // namespace tobiro::core

namespace tobiro::widget {
class image_box_t;
}

namespace tobiro::Interface {

class interface_t;
struct actorinf_t;

namespace POP_ANY {

struct pop_profile_t {
  double fade_in_end;
  double hold_end;
  double end;
  double rise_time;
  float rise_start;
  float rise_distance;
  double scale_time;
  float scale_from;
  float scale_to;
};

// A: the usual rise; B: short; C: a brief flash at a fixed size; D: a
// higher rise; E: a higher rise from nearer the cell.
extern const pop_profile_t profile_a, profile_b, profile_c, profile_d, profile_e;

// A one-shot effect over the cell, started `delay` seconds from the end.
struct pop_follow_t {
  interface_t* stage = nullptr;
  std::int32_t effect = 83;
  std::int32_t target = 0;
  h_rect_t<int> area{};
  double delay = -0.3;
};

// A picture of the image table, placed in virtual screen units.
class image_shape_t : public shape_t {
 public:
  image_shape_t(core::core_t& core, std::int32_t image_id);
  void set_position(float x, float y) override;
  void set_scale(float scale) override;
  void set_opacity(double alpha) override;

  std::shared_ptr<widget::image_box_t> image;
};

// A creature's display shape, which is placed in window pixels: virtual
// positions are converted and scales multiplied by the record's factor.
class shape_ex : public shape_t {
 public:
  shape_ex(const std::shared_ptr<shape_ex>& self, core::core_t& core, core::has_3d_t& layer, const actorinf_t& record);
  void set_position(float x, float y) override;
  void set_scale(float scale) override;
  void set_opacity(double alpha) override;

  std::shared_ptr<shape_t> inner;
  float factor = 1.0f;
};

class pop_any_t : public advancer::node_t, public suicider::node_t {
 public:
  pop_any_t(const std::shared_ptr<pop_any_t>& self, core::core_t& core, horizontal_t<int> cell,
            const pop_profile_t& profile, std::unique_ptr<pop_follow_t> follow, std::shared_ptr<shape_t> shape);

  void advance(const inputter::state_t& state) override;
  void update();
  // Starts the follow-up and forgets it, so that it runs once.
  void run_follow();

  D3DXVECTOR3 position;
  const pop_profile_t* profile;
  std::shared_ptr<shape_t> shape;
  std::unique_ptr<pop_follow_t> follow;
  double elapsed = 0.0;
};

}  // namespace POP_ANY

// The HUD's screen scale and the current viewport: where a world point
// lies on the 1280x720 virtual screen.
D3DXVECTOR2 project_to_virtual(const D3DXVECTOR3& world);
float hud_screen_scale();

}  // namespace tobiro::Interface
