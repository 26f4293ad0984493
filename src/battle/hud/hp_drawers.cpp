/*
 * Holds a panel's HP, level and face key apart from the widgets that show them, so HP can be set
 * before there is anything to draw. refresh builds the widgets from the held values; set_hp gives
 * the counter a new target, and advance steps it and redraws the numbers and bar as it rolls. The
 * player's and the valets' panels share this code and differ in layout, in the treatment of face
 * number 0 and in how they are placed. The level, frame, bar and numbers take their opacity from
 * loss_level, which update_loss applies again.
 */
#include "battle/hud/hp_drawers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "backends/graphics_defaults.h"
#include "battle/hud/face_records.h"
#include "game_data/bt_config.h"
#include "runtime/widget/boxes.h"
#include "runtime/widget/image_box.h"
#include "runtime/widget/image_tables.h"
#include "runtime/widget/image_text.h"
#include "shell/main_window.h"

namespace tobiro::Interface {
namespace {

constexpr std::uint32_t kFrameColour = 0xFF000000u;

enum layer : std::int32_t { background_layer, face_layer, frame_layer, bar_layer, text_layer };

// The bar spans x 136 to 252 and y 23 to 27, so 116 by 4 units, and the two HP numbers meet near
// its middle at x 193.
const hp_layout_t player_layout{1100, 2,         1000,      {40, 27},  {40, 27},    3,
                                4,    {193, 22}, {136, 23}, {252, 27}, 0xFF36C100u, 0xFFF2BE17u};
const hp_layout_t valet_layout{1109, 2,         1000,     {38, 22},  {38, 23},    4,
                               7,    {114, 17}, {76, 19}, {148, 21}, 0xFF36C100u, 0xFFF2BE17u};

// Just over one back-buffer pixel in virtual units.
float one_pixel()
{
  // The tighter of the two ratios sets the scale. At 1920 x 1080 it is 1.5, so a pixel is about
  // 0.667 units; nextafter then nudges the result up to the next float. An empty window area falls
  // back to one unit.
  const RECT& r = main_window::game_area.rect;
  const float scale = std::min(float(r.right - r.left) / 1280.0f, float(r.bottom - r.top) / 720.0f);
  const float unit = scale > 0.0f ? 1.0f / scale : 1.0f;
  return std::nextafter(unit, std::numeric_limits<float>::infinity());
}

}  // namespace

base_hp_drawer_t::base_hp_drawer_t(const std::shared_ptr<base_hp_drawer_t>& self, core::core_t& owner,
                                   const hp_layout_t& panel_layout, const D3DXVECTOR2& at, std::int32_t key,
                                   std::int32_t panel_level, bool show, double current, double maximum,
                                   bool face_zero_shown)
    : movable_widgets_drawer_t(self, owner, at),
      layout(&panel_layout),
      face_key(key),
      level(panel_level),
      face_zero_shown_(face_zero_shown)
{
  // The values go in before any widget exists, so this call draws nothing, and refresh then finds
  // them ready. Immediate keeps the counter from rolling up from its initial value.
  set_hp(current, maximum, true);
  if (show) refresh();
}

base_hp_drawer_t::~base_hp_drawer_t() = default;

bool base_hp_drawer_t::set_hp(double current, double maximum, bool immediate)
{
  // NaN is caught first because std::clamp cannot order it. The maximum is at least 1, which
  // show_rolled_hp relies on when it divides by max_hp; 250 of 200 becomes 200 of 200, and 5 of 0
  // becomes 1 of 1.
  const double top = std::isnan(maximum) ? 1.0 : std::max(maximum, 1.0);
  const double clamped = std::isnan(current) ? 0.0 : std::clamp(current, 0.0, top);
  const int m = std::max(to_int_saturated(top), 1);
  const int h = std::clamp(to_int_saturated(clamped), 0, m);
  // The comparison is with the roll's target, not the number on screen, so repeating the same
  // values in mid-roll reports no change.
  const bool changed = h != hp.target || m != max_hp;
  hp.set(h, immediate);
  max_hp = m;
  if (changed) {
    show_rolled_hp();
    update_loss();
  }
  return changed;
}

void base_hp_drawer_t::set_level(std::int32_t value)
{
  if (value == level) return;
  level = value;
  build_level();
}

void base_hp_drawer_t::build_face()
{
  // The old face goes first, so each early return below leaves the panel without a face rather
  // than with a stale one. The group is made once and reused.
  face.reset();
  face_record_.reset();
  if (!face_group) {
    face_group = layered(std::make_shared<draw::has_children_t>(face_layer, 0.0f), face_layer);
    add(face_group);
  }
  const std::optional<std::int32_t> number = face_number(face_key);
  // A face number of 0 counts as no face on the player's panel but is a real picture, ch000, on a
  // valet's.
  if (!number || (*number == 0 && !face_zero_shown_)) return;
  auto record = std::make_shared<imageinf_t>();
  record->anchor_x = 0.0f;
  record->anchor_y = 0.0f;
  record->right = NAN;
  record->bottom = NAN;
  std::snprintf(record->file, sizeof record->file, "battle\\ch%03d", *number);
  const std::u16string path = image_file_path(*record);
  if (path.empty()) return;
  auto texture = std::make_shared<graphic::file_texture_t>(tobiro::wstring_t(path));
  texture->acquire();
  face = std::make_shared<widget::image_box_t>(record.get(), std::move(texture), D3DXVECTOR2{4.0f, 4.0f}, 1.0, 1.0f);
  // The image box was given only a raw pointer to the record, so this member keeps the record
  // alive after the function returns.
  face_record_ = std::move(record);
  face_group->add(face);
}

void base_hp_drawer_t::build_level()
{
  level_label = layered(
      std::make_shared<widget::image_box_t>(layout->label_image, layout->label_position, loss_level, 1.0f), text_layer);
  level_text =
      layered(std::make_shared<widget::image_text_t>(layout->level_style, layout->level_position, loss_level, 1.0f),
              text_layer);
  level_text->set_number(level);
  add(level_label);
  add(level_text);
}

void base_hp_drawer_t::refresh()
{
  background =
      layered(std::make_shared<widget::image_box_t>(layout->background_image, D3DXVECTOR2{0.0f, 0.0f}, 1.0, 1.0f),
              background_layer);
  add(background);
  build_face();
  build_level();
  const widget::rect_t bar{layout->bar_top_left.x, layout->bar_top_left.y, layout->bar_bottom_right.x,
                           layout->bar_bottom_right.y};
  const float grow = one_pixel();
  frame = layered(std::make_shared<widget::solid_box_t>(
                      widget::rect_t{bar.left - grow, bar.top - grow, bar.right + grow, bar.bottom + grow},
                      kFrameColour, loss_level),
                  frame_layer);
  gauge = layered(std::make_shared<widget::solid_gauge_t>(bar, widget::right, layout->normal_colour, loss_level),
                  bar_layer);
  max_text =
      layered(std::make_shared<widget::image_text_t>(layout->max_style, layout->numbers, loss_level, 1.0f), text_layer);
  max_text->set_align(-1, 1);
  current_text = layered(
      std::make_shared<widget::image_text_t>(layout->current_style, layout->numbers, loss_level, 1.0f), text_layer);
  current_text->set_align(1, 1);
  add(frame);
  add(gauge);
  add(max_text);
  add(current_text);
  // This must come last, as it writes to the gauge and both texts made above.
  show_rolled_hp();
}

void base_hp_drawer_t::show_rolled_hp()
{
  // The gauge and both number texts are made together in refresh, so this one check covers all
  // three.
  if (!gauge) return;
  const int shown = to_int_saturated(hp.shown);
  max_text->set_number(max_hp);
  current_text->set_number(shown);
  gauge->set_range(0.0, max_hp);
  gauge->set_value(shown);
  // The rolling value decides the colour, so it switches as the counter passes the threshold. With
  // a ratio of 0.25 and a maximum of 200, 49 is low and 50 is not; without a configured ratio
  // nothing is low.
  const bool low = double(data::bt_config_float_or(data::config_pinch_ratio, 0.0f)) > double(shown) / double(max_hp);
  gauge->set_color(low ? layout->low_colour : layout->normal_colour);
}

void base_hp_drawer_t::update_loss()
{
  for (auto* w : {level_text.get(), max_text.get(), current_text.get()})
    if (w) w->set_alpha(loss_level);
  if (level_label) level_label->set_alpha(loss_level);
  if (frame) frame->set_alpha(loss_level);
  if (gauge) gauge->set_alpha(loss_level);
}

void base_hp_drawer_t::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  if (hp.step(state.dt)) show_rolled_hp();
  slide(state.dt);
}

pc_drawer_t::pc_drawer_t(const std::shared_ptr<pc_drawer_t>& self, core::core_t& owner, std::int32_t race_id,
                         std::int32_t panel_level, bool show, double current, double maximum)
    : base_hp_drawer_t(self, owner, player_layout, {kRestX, kRestY}, race_id, panel_level, show, current, maximum,
                       false)
{
}

void pc_drawer_t::set_face(std::int32_t race_id)
{
  if (race_id == face_key) return;
  face_key = race_id;
  build_face();
}

vl_drawer_t::vl_drawer_t(const std::shared_ptr<vl_drawer_t>& self, core::core_t& owner, std::int32_t unit,
                         std::int32_t panel_level, bool show, double current, double maximum)
    : base_hp_drawer_t(self, owner, valet_layout, {-300.0f, -100.0f}, unit, panel_level, show, current, maximum, true),
      unit_id(unit)
{
}

void vl_drawer_t::relocate(std::int32_t slot, bool immediate)
{
  if (!placed) return;
  const float y = 52.0f + 26.0f * float(slot);
  // A negative y marks a panel still at its starting place above the screen. For slot 2 it jumps
  // to (-300, 104) and then moves to (0, 104), so it enters from the left along its own row.
  if (position.y < 0.0f && !immediate) move_to({-300.0f, y}, true, false);
  move_to({0.0f, y}, immediate, false);
  // A panel constructed with show off gets its first full set of widgets here.
  refresh();
}

}  // namespace tobiro::Interface
