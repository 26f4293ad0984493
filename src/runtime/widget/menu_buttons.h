#pragma once
// The image buttons of a widget menu: each is a picture of the image table
// with idle, hover and pressed images beside the list, and a traits object
// that says where it sits and when it fires. The close button fires once on
// release; the left and right buttons repeat while held.
#include "menu_toolkit/list_menu.h"
#include "runtime/core_stack.h"
#include "runtime/widget/image_tables.h"
#include "menu_toolkit/any_value.h"
#include "runtime/inputter.h"

#include <limits>
#include <memory>
#include <utility>

namespace tobiro::graphic {
class file_texture_t;
}

namespace tobiro::widget::menu {

// One image of a menu's small image cache.
struct image_entry_t {
  int32_t id = 0;
  const imageinf_t* record = nullptr;
  std::shared_ptr<graphic::file_texture_t> texture;
};

// Shared by the left and right buttons' traits, so that a held button
// survives the rebuilding of its menu.
struct storage_t {
  int32_t value = -1;
  bool flag = false;
  double time = std::numeric_limits<double>::infinity();
};

class traits_t {
 public:
  struct hold_t {
    bool fire, repeat;
  };
  virtual ~traits_t() = default;
  virtual D3DXVECTOR2 position(const menu2::CMenu2& list, const menu2::SFloatRect& visible) const = 0;
  virtual bool press(double now) = 0;
  virtual hold_t hold(bool inside, double now) = 0;
  virtual bool release(bool inside, double now) = 0;
  virtual void reset() = 0;
  virtual void set_value(int32_t value) = 0;
  virtual int32_t value() const = 0;
  virtual std::shared_ptr<storage_t> storage() const = 0;
};

// Fires once, on a release inside; sits at the list's top right.
class close_traits_t : public traits_t {
 public:
  D3DXVECTOR2 position(const menu2::CMenu2& list, const menu2::SFloatRect& visible) const override;
  bool press(double) override { return false; }
  hold_t hold(bool, double) override { return {false, false}; }
  bool release(bool inside, double) override { return inside; }
  void reset() override {}
  void set_value(int32_t) override {}
  int32_t value() const override { return -1; }
  std::shared_ptr<storage_t> storage() const override { return nullptr; }
};

// Fires after the input object's repeat delay and then at its repeat
// interval while held inside; a short click fires on release. Moving out
// cancels the click and re-arms the delay.
class repeatable_traits_t : public traits_t {
 public:
  explicit repeatable_traits_t(std::shared_ptr<storage_t> shared = nullptr)
      : storage_(shared ? std::move(shared) : std::make_shared<storage_t>())
  {
  }
  bool press(double now) override;
  hold_t hold(bool inside, double now) override;
  bool release(bool inside, double now) override;
  void reset() override;
  void set_value(int32_t value) override { storage_->value = value; }
  int32_t value() const override { return storage_->value; }
  std::shared_ptr<storage_t> storage() const override { return storage_; }

 private:
  std::shared_ptr<storage_t> storage_;
};

// At the middle of the list's left edge.
class left_traits_t : public repeatable_traits_t {
 public:
  using repeatable_traits_t::repeatable_traits_t;
  D3DXVECTOR2 position(const menu2::CMenu2& list, const menu2::SFloatRect& visible) const override;
};

// At the middle of the list's right edge.
class right_traits_t : public repeatable_traits_t {
 public:
  using repeatable_traits_t::repeatable_traits_t;
  D3DXVECTOR2 position(const menu2::CMenu2& list, const menu2::SFloatRect& visible) const override;
};

// An extra hit rectangle relative to the list's visible rectangle, in units
// of the display scale, or of half the font size and the row pitch.
struct extra_rect_t {
  float left, top, right, bottom;
  bool from_right, from_bottom, by_font;
};

class aux_button_t {
 public:
  aux_button_t(std::unique_ptr<traits_t> traits_, any::CAny payload_, const image_entry_t* images_[3],
               const extra_rect_t* extra_);

  using action_fn = std::function<void(const inputter::state_t&, const any::CAny* payload, bool repeat)>;
  // Feeds the pointer; fires `action` at most once.
  void input(inputter::state_t& state, const std::weak_ptr<inputter::node_t>& menu, const action_fn& action);
  void draw(menu2::CMenu2& list, int32_t font_size);
  // Forgets what was placed; the state stays.
  void hide();
  void reset();

  std::unique_ptr<traits_t> traits;
  any::CAny payload;
  const image_entry_t* images[4];
  int32_t state = 0;  // 0 idle, 1 hover, 2 pressed inside, 3 pressed outside
  int32_t prepared_state = -1;
  const image_entry_t* current = nullptr;
  D3DXVECTOR2 placed{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  menu2::SFloatRect hit;
  bool has_extra = false;
  extra_rect_t extra{};
  menu2::SFloatRect extra_hit;
  std::shared_ptr<core::CSRTYPE> cursor_request;
  D3DXVECTOR2 local[4]{};
  D3DXVECTOR2 uv[4]{};
  menu2::STexturedVertex quad[4]{};
};

}  // namespace tobiro::widget::menu
