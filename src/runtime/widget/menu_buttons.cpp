/*
 * Runs the picture buttons beside a menu list through two calls that feed each other. Drawing
 * picks an image for the current state, asks the traits for an anchor and lays out the quad and,
 * when idle, the hit rectangles. Input tests the pointer against those rectangles, moves the state
 * and lets the traits decide whether to fire. A button ignores input until a draw has found it an
 * image. Repeat timing sits in storage that several traits objects can share.
 */
#include "runtime/widget/menu_buttons.h"

#include "backends/d3d_texture.h"
#include "backends/graphics_defaults.h"
#include "backends/input/di_application.h"
#include "backends/render_guards.h"
#include "foundation/numeric_helpers.h"
#include "menu_toolkit/widgets.h"
#include "runtime/cursor_part.h"
#include "runtime/widget/draw_support.h"
#include "shell/main_window.h"

#include <cmath>

namespace tobiro::widget::menu {
namespace {

double now() { return menu2::GetRootWidgets().clock(); }

// A zero, negative or NaN scale counts as 1.
double display_scale() { return main_window::game_area.scale > 0.0 ? main_window::game_area.scale : 1.0; }

bool contains(const menu2::SFloatRect& r, float x, float y)
{
  // Right and bottom edges lie outside. A NaN edge or pointer coordinate fails every comparison,
  // so an unplaced rectangle contains nothing.
  return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

constexpr menu2::SFloatRect kNoRect{NAN, NAN, NAN, NAN};

}  // namespace

D3DXVECTOR2 close_traits_t::position(const menu2::CMenu2& list, const menu2::SFloatRect& visible) const
{
  float y = visible.top;
  // The header only moves the anchor up: with visible.top 40, a header at 12 gives 12, and one at
  // 50 leaves 40.
  if (list.HasColumnHeader() && std::isfinite(list.header_origin.y) && list.header_origin.y < y)
    y = list.header_origin.y;
  return {visible.right, y};
}

namespace {
float middle(const menu2::SFloatRect& r)
{
  return r.top == r.bottom ? r.top : round_half_even(r.top + (r.bottom - r.top) / 2.0f);
}
}  // namespace

D3DXVECTOR2 left_traits_t::position(const menu2::CMenu2&, const menu2::SFloatRect& visible) const
{
  return {visible.left, middle(visible)};
}

D3DXVECTOR2 right_traits_t::position(const menu2::CMenu2&, const menu2::SFloatRect& visible) const
{
  return {visible.right, middle(visible)};
}

// Arms the delay without firing; the click is left to release(). A false flag means that nothing
// has fired and the pointer has not left since the press.
bool repeatable_traits_t::press(double t)
{
  storage_->flag = false;
  storage_->time = t + (g_input ? g_input->first_repeat_delay : 0.5);
  return false;
}

traits_t::hold_t repeatable_traits_t::hold(bool inside, double t)
{
  // Each call outside pushes the deadline on, so the full delay runs again after the pointer
  // returns. The raised flag also stops release() from firing a click.
  if (!inside) {
    storage_->flag = true;
    storage_->time = t + (g_input ? g_input->first_repeat_delay : 0.5);
    return {false, false};
  }
  // With the fallback timings, a press at 10.0 fires first after 10.5 with repeat false, and later
  // shots report true. The next deadline counts from t, so a slow frame drops repeats instead of
  // catching up.
  if (t > storage_->time) {
    const bool repeat = storage_->flag;
    storage_->flag = true;
    storage_->time = t + (g_input ? g_input->repeat_interval : 0.04);
    return {true, repeat};
  }
  return {false, false};
}

bool repeatable_traits_t::release(bool inside, double t)
{
  const bool fire = inside && !storage_->flag && t <= storage_->time;
  storage_->time = std::numeric_limits<double>::infinity();
  storage_->flag = false;
  return fire;
}

void repeatable_traits_t::reset()
{
  // The storage may be shared, so this resets every traits object that holds it.
  storage_->value = -1;
  storage_->time = std::numeric_limits<double>::infinity();
  storage_->flag = false;
}

aux_button_t::aux_button_t(std::unique_ptr<traits_t> traits_, any::CAny payload_, const image_entry_t* images_[3],
                           const extra_rect_t* extra_)
    : traits(std::move(traits_)), payload(std::move(payload_)), hit(kNoRect), extra_hit(kNoRect)
{
  // The entries are kept as bare pointers and must outlive the button. Slot 3, pressed outside,
  // reuses the idle image.
  for (int i = 0; i < 3; ++i) images[i] = images_[i];
  images[3] = images_[0];
  if (extra_) {
    has_extra = true;
    extra = *extra_;
  }
}

void aux_button_t::reset()
{
  state = 0;
  traits->set_value(0);
}

void aux_button_t::input(inputter::state_t& s, const std::weak_ptr<inputter::node_t>& menu, const action_fn& action)
{
  if (!current || !g_input) return;
  float px = NAN, py = NAN;
  if (s.input) {
    input_info::bring_up_to_date(s.input->cursor);
    px = s.input->cursor.x;
    py = s.input->cursor.y;
  }
  const bool down = (g_input->mouse.buttons[0] & 0x80) != 0;
  const bool was_down = (g_input->previous_mouse.buttons[0] & 0x80) != 0;
  // draw() sets the hit rectangle only when idle, so a button first drawn while pressed has none.
  // Counting it as inside while the mouse is down keeps its repeat going.
  const bool never_placed = std::isnan(hit.left);
  const bool inside = (never_placed && down) || contains(hit, px, py) || (has_extra && contains(extra_hit, px, py));
  const double t = now();
  bool fire = false, repeat = false;
  if (state == 2 || state == 3) {
    if (down) {
      state = inside ? 2 : 3;
      const traits_t::hold_t h = traits->hold(inside, t);
      fire = h.fire;
      repeat = h.repeat;
    } else {
      // Neither pointer ordering before the other means both share one owner; focus that has
      // passed to another node is left alone.
      if (s.inputters && !s.inputters->focus.owner_before(menu) && !menu.owner_before(s.inputters->focus))
        s.inputters->focus.reset();
      s.accept = false;
      state = inside ? 1 : 0;
      fire = traits->release(inside, t);
    }
  } else if (inside && down && !was_down) {
    // Only a fresh press inside starts a click; dragging a held mouse onto the button merely
    // hovers.
    if (s.inputters) s.inputters->focus = menu;
    s.receiver = menu;
    s.accept = false;
    state = 2;
    fire = traits->press(t);
  } else {
    state = inside ? 1 : 0;
  }
  traits->set_value(state);
  if (fire) action(s, &payload, repeat);
}

void aux_button_t::hide()
{
  current = nullptr;
  // No state equals -1, so the next draw chooses the image and lays it out again.
  prepared_state = -1;
  placed = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  hit = extra_hit = kNoRect;
  cursor_request.reset();
}

void aux_button_t::draw(menu2::CMenu2& list, int32_t font_size)
{
  if (!list.IsGroupTop() || !list.IsInActiveGroup()) {
    hide();
    return;
  }
  if (state != prepared_state) {
    prepared_state = state;
    auto usable = [](const image_entry_t* e) { return e && e->record && e->texture && e->texture->device_texture(); };
    // Pressed falls back to hover, then idle; pressed outside to idle.
    const int chains[4][3] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}};
    current = nullptr;
    for (int i : chains[std::clamp(state, 0, 3)])
      if (usable(images[i])) {
        current = images[i];
        break;
      }
    if (current) {
      const imageinf_t& r = *current->record;
      const graphic::file_texture_t& tex = *current->texture;
      // NaN edges stand for the full content size and NaN anchors centre the picture: a width of
      // 40 gives ax = -20.
      const float right = std::isnan(r.right) ? float(tex.content_width()) : r.right;
      const float bottom = std::isnan(r.bottom) ? float(tex.content_height()) : r.bottom;
      const float ax = std::isnan(r.anchor_x) ? -(right - r.left) / 2.0f : r.anchor_x;
      const float ay = std::isnan(r.anchor_y) ? -(bottom - r.top) / 2.0f : r.anchor_y;
      const float w = right - r.left, h = bottom - r.top;
      local[0] = {ax, ay}, local[1] = {ax + w, ay}, local[2] = {ax + w, ay + h}, local[3] = {ax, ay + h};
      // Texture coordinates divide by the full texture size, not the content size; the floor of 1
      // avoids division by zero.
      const float tw = float(std::max(1u, tex.width())), th = float(std::max(1u, tex.height()));
      uv[0] = {r.left / tw, r.top / th}, uv[1] = {right / tw, r.top / th}, uv[2] = {right / tw, bottom / th},
      uv[3] = {r.left / tw, bottom / th};
      // The corners have changed, so an impossible position forces a new layout even if the anchor
      // stays put.
      placed = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    }
    if (state == 1 || state == 2) {
      if (!cursor_request) cursor_request = core::core_stack().request_cursor(2);
    } else {
      cursor_request.reset();
    }
  }
  if (!current) return;
  const menu2::SFloatRect visible = list.GetVisibleRect();
  const D3DXVECTOR2 at = traits->position(list, visible);
  const float s = float(display_scale());
  if (at.x != placed.x || at.y != placed.y) {
    placed = at;
    for (int i = 0; i < 4; ++i) {
      // The half pixel lines texels up with pixels in Direct3D 9. An anchor of 100, scale 2 and
      // local x of -20 give 59.5.
      quad[i] = {at.x + s * local[i].x - 0.5f, at.y + s * local[i].y - 0.5f, 0.0f, 1.0f, 0xFFFFFFFFu, uv[i].x, uv[i].y};
    }
    // The hit area follows the idle picture, so a hover image of another size cannot make the
    // state flicker at the edge.
    if (state == 0) {
      hit = {quad[0].x, quad[0].y, quad[2].x, quad[2].y};
      if (has_extra) {
        // By font, a font size of 24 at scale 1.5 makes one horizontal unit 18 pixels; the
        // vertical unit is the row pitch as it stands.
        const float fx = extra.by_font ? float(font_size) / 2.0f * s : s;
        const float fy = extra.by_font ? list.GetPitch().y : s;
        const float ox = extra.from_right ? visible.right : visible.left;
        const float oy = extra.from_bottom ? visible.bottom : visible.top;
        extra_hit = {ox + fx * extra.left - 0.5f, oy + fy * extra.top - 0.5f, ox + fx * extra.right - 0.5f,
                     oy + fy * extra.bottom - 0.5f};
      }
    }
  }
  detail::draw_textured_fan(current->texture->device_texture(), quad, 4, true);
}

}  // namespace tobiro::widget::menu
