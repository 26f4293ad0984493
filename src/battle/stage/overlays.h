// The 2D overlays that follow an actor on the screen: the footer (name or
// HP number and HP gauge on the ground below it), the condition icons
// right of its head and the emotion marks left of it, cycling every half
// second.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/stage/auras.h"
#include "platform/d3dx9_math.h"
#include "runtime/advancer.h"
#include "runtime/draw.h"
#include "runtime/inputter.h"

namespace tobiro::core {
class core_t;
}

namespace tobiro::widget {
class font_text_t;
class image_box_t;
class image_gauge_t;
}  // namespace tobiro::widget

namespace tobiro::Interface {

struct actor_t;
struct actorinf_t;

// A number that rolls toward its target.
struct rolling_counter_t {
  // Stores the target; true when the shown integer changed at once.
  bool set(std::int32_t value, bool immediate);
  // Rolls by dt; true when the shown integer changed.
  bool step(double dt);

  std::int32_t target = INT_MIN;
  double shown = std::numeric_limits<double>::quiet_NaN();
  bool moving = false;
};

// While the newest holder of the list lives, every footer shows its
// information; the second list withholds the gauges of kinds 12 and 13.
void push_footer_show_holder(std::weak_ptr<const void> holder);
std::vector<std::weak_ptr<const void>>& gauge_hold_list();

class footer_t : public draw::has_children_t {
 public:
  class drawer_t;
  class text_t;
  class hp_t;
  class input_t;

  struct slot_t {
    bool shown = false;
    input_t* input = nullptr;
    bool bit5 = false;
  };

  footer_t(const std::shared_ptr<footer_t>& self, actor_t& actor, std::int32_t kind, core::core_t& core);
  ~footer_t() override;

  void set_text(const std::u16string& text, bool number, std::uint32_t colour);
  void set_plain_text(const std::u16string& text);
  void set_hp(const actorinf_t& record, std::int32_t style, double current, double maximum);

  void prepare_bone(const draw::draw_state_t& child, const draw::draw_state_t& parent) override;
  void draw_bone(const draw::draw_state_t& child, const draw::draw_state_t& parent) override;

  // Updates the slot with its drawer; true when the drawer has a widget.
  bool update_slot(slot_t& slot, drawer_t* drawer);
  // Frames first, gauges next, texts last.
  void sort_children();

  std::weak_ptr<actor_t> owner_actor;
  const std::int32_t* flag_byte;
  std::int32_t kind;
  bool always_gauge;
  bool number_text;
  bool kind2;
  std::int32_t last_x = 0;
  std::int32_t last_y = 0;
  std::shared_ptr<input_t> input;
  slot_t text_slot;
  std::shared_ptr<text_t> text;
  slot_t hp_slot;
  std::shared_ptr<hp_t> hp;
  bool gauge_withheld = false;
  core::core_t* owner;
};

class footer_t::drawer_t {
 public:
  virtual ~drawer_t() = default;
  virtual bool has_widget() = 0;
  virtual void release_widgets() = 0;
  // arg 0 hides; else the footer's kind. True when a widget was made.
  virtual bool update(footer_t& footer, std::int32_t arg) = 0;

  bool dirty = true;
};

class footer_t::text_t : public drawer_t {
 public:
  bool has_widget() override { return widget != nullptr; }
  void release_widgets() override;
  bool update(footer_t& footer, std::int32_t arg) override;

  std::shared_ptr<widget::font_text_t> widget;
  std::u16string text;
  std::uint32_t colour = 0xFFFFFFFFu;
  bool number = false;
};

class footer_t::hp_t : public drawer_t, public advancer::node_t {
 public:
  bool has_widget() override { return frame != nullptr || gauge != nullptr; }
  void release_widgets() override;
  bool update(footer_t& footer, std::int32_t arg) override;
  void advance(const inputter::state_t& state) override;

  std::shared_ptr<widget::image_box_t> frame;
  std::shared_ptr<widget::image_gauge_t> gauge;
  rolling_counter_t percentage;
  bool style1 = false;
};

// Whether footers show their information: the setting, the skip input or
// a live show holder. One per core.
class footer_t::input_t : public inputter::node_t {
 public:
  void input(inputter::state_t& state) override;

  bool show = false;
  core::core_t* owner_key = nullptr;
};

// Shows one image of a set at a time, the next every half second.
class patapata_images_t : public advancer::node_t, public draw::has_children_t {
 public:
  patapata_images_t(actor_t& actor, core::core_t& core, std::vector<std::int32_t> ids);

  void advance(const inputter::state_t& state) override;
  void draw_bone(const draw::draw_state_t& child, const draw::draw_state_t& parent) override;
  void prepare_bone(const draw::draw_state_t& child, const draw::draw_state_t& parent) override;
  virtual float image_scale(float width) = 0;
  virtual D3DXVECTOR2 image_offset(float scale, float height) = 0;
  void next_image();
  // Sorted, without repeats; an empty set shows nothing more.
  void replace_ids(std::vector<std::int32_t> ids);

  std::weak_ptr<actor_t> owner_actor;
  double timer = std::numeric_limits<double>::infinity();
  std::shared_ptr<widget::image_box_t> image;
  std::int32_t last_x = 0;
  std::int32_t last_y = 0;
  float last_scale = 0.0f;
  float last_height = 0.0f;
  core::core_t* owner;
  std::vector<std::int32_t> ids;
  std::int32_t current = 0;

 protected:
  // Registers with the core and shows the first image.
  void start(const std::shared_ptr<patapata_images_t>& self);
};

class conditions_t : public patapata_images_t {
 public:
  conditions_t(const std::shared_ptr<conditions_t>& self, actor_t& actor, core::core_t& core,
               std::vector<std::int32_t> ids);
  float image_scale(float width) override;
  D3DXVECTOR2 image_offset(float scale, float height) override;
};

class manpu_t : public patapata_images_t {
 public:
  manpu_t(const std::shared_ptr<manpu_t>& self, actor_t& actor, core::core_t& core, std::vector<std::int32_t> ids,
          float size);
  float image_scale(float width) override;
  D3DXVECTOR2 image_offset(float scale, float height) override;

  float size;
  float factor = 0.0f;
};

// The emotion-mark aura: a flip-book of two marks left of the head.
class manpu_aura_t : public aura_t, public aura_i {
 public:
  manpu_aura_t(core::core_t& core, const std::shared_ptr<actor_t>& actor, std::vector<std::int32_t> images);
  void set_params(float a_, float b_) override;
  void tick(double) override {}

  std::shared_ptr<manpu_t> marks;
};

}  // namespace tobiro::Interface
