/*
 * Keeps 2D overlays attached to battle actors: each prepare pass projects points of the actor's
 * puppet through the current view, converts the pixel to 1280x720 coordinates and stores the
 * result as the node's bone matrix. In footers, the setters and the gauge's advance only change
 * data and raise a dirty flag; prepare_bone later lets update_slot create, refresh or drop the
 * widgets. Footers of a core share an input node that decides whether information is shown. The
 * image overlays cycle a sorted id set on their own timer, and their subclasses supply scale and
 * offset. Actors are held weakly, so each pass must lock the owner first.
 */
#include "battle/stage/overlays.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "backends/render_view_state.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_implement.h"
#include "foundation/utf_text.h"
#include "puppet/puppet.h"
#include "runtime/change_counters.h"
#include "runtime/core.h"
#include "runtime/skip_input.h"
#include "runtime/widget/font_text.h"
#include "runtime/widget/image_box.h"
#include "shell/main_window.h"
#include "shell/settings.h"

namespace tobiro::Interface {
namespace {

// Footers of raised actors use this key plus one, so icons, footers and raised footers occupy
// three adjacent keys, 0x7FFF8000 to 0x7FFF8002.
constexpr std::int32_t kFooterKey = 0x7FFF8001;
constexpr std::int32_t kIconKey = 0x7FFF8000;
constexpr std::uint32_t kStyle1Colour = 0xFFFF952Bu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// Pops expired holders from the back only. A dead entry below a live one stays until that one dies
// too, so true means that the last remaining entry is alive.
template <class Weak>
bool live_after_prune(std::vector<Weak>& list)
{
  while (!list.empty() && list.back().expired()) list.pop_back();
  return !list.empty();
}

std::vector<std::weak_ptr<const void>>& footer_show_list()
{
  static std::vector<std::weak_ptr<const void>> list;
  return list;
}

double display_scale() { return main_window::game_area.scale; }

struct projected_t {
  float x, y, depth;
  // Both bounds are exclusive, and depth already includes the viewport's MinZ to MaxZ mapping.
  bool visible() const { return depth > 0.0f && depth < 1.0f; }
};

// A world point on the back buffer, with its depth.
projected_t project(const D3DXVECTOR3& p)
{
  const render::view_state_t& view = render::view_state;
  D3DXVECTOR3 clip;
  // D3DXVec3TransformCoord divides by w, so x and y on the screen lie in -1 to 1. With X 0 and
  // Width 1280, x = 0 lands on pixel 640; y is flipped because pixels count downward.
  D3DXVec3TransformCoord(&clip, &p, &view.view_projection);
  const D3DVIEWPORT9& vp = view.viewport;
  return {float(vp.X) + (clip.x + 1.0f) * 0.5f * float(vp.Width),
          float(vp.Y) + (1.0f - clip.y) * 0.5f * float(vp.Height), vp.MinZ + clip.z * (vp.MaxZ - vp.MinZ)};
}

// A back-buffer pixel as a point of the 1280x720 screen.
D3DXVECTOR2 virtual_point(float x, float y)
{
  // Undoes the window's offset and scale: with left 100 and scale 1.5, pixel 1060 becomes 640.
  const RECT& area = main_window::game_area.rect;
  const double s = display_scale();
  return {float((x - area.left) / s), float((y - area.top) / s)};
}

// Raises the draw change counter only when priority or depth really differs, so an overlay that
// keeps its place causes no count.
void set_key(draw::node_t& node, std::int32_t priority, float depth)
{
  if (node.priority == priority && node.depth == depth) return;
  node.priority = priority;
  node.depth = depth;
  ++change_counters::draw;
}

draw::matrix_ptr translation(const D3DXVECTOR2& at)
{
  auto m = std::make_shared<D3DXMATRIXA16>();
  D3DXMatrixTranslation(m.get(), at.x, at.y, 0.0f);
  return m;
}

// The cache is weak, so the node lives as long as something else, such as a footer's input
// pointer, holds it. An expired node or another core leads to a new node, which takes over the
// single cache slot.
std::shared_ptr<footer_t::input_t> input_of(core::core_t& core)
{
  static std::weak_ptr<footer_t::input_t> cache;
  if (std::shared_ptr<footer_t::input_t> cached = cache.lock(); cached && cached->owner_key == &core) return cached;
  std::shared_ptr<footer_t::input_t> made = std::make_shared<footer_t::input_t>();
  made->owner_key = &core;
  core.inputters.add(made);
  cache = made;
  return made;
}

// Both arrays are indexed by hp_t::style1: false takes the first id, true the second.
struct gauge_images_t {
  std::int32_t frame[2];
  std::int32_t gauge[2];
};

gauge_images_t gauge_images(std::int32_t kind)
{
  switch (kind) {
    case 8:
      return {{1215, 1220}, {1225, 1230}};
    case 12:
      return {{1213, 1218}, {1223, 1228}};
    case 13:
      return {{1212, 1217}, {1222, 1227}};
    case 9:
    case 10:
    case 11:
      return {{1216, 1221}, {1226, 1231}};
    default:
      return {{1214, 1219}, {1224, 1229}};
  }
}

}  // namespace

bool rolling_counter_t::set(std::int32_t value, bool immediate)
{
  target = value;
  // NaN marks a counter that was never set, so the first value appears at once instead of rolling
  // up from nothing.
  if (std::isnan(shown)) {
    const std::int32_t old = INT_MIN;
    shown = value;
    moving = false;
    return old != value;
  }
  // Moving stays true here: the next step finds a difference of 0, settles the counter and reports
  // a change once more.
  if (immediate) {
    shown = value;
    moving = true;
    return true;
  }
  moving = double(value) != shown;
  return false;
}

bool rolling_counter_t::step(double dt)
{
  if (!moving) return false;
  const double d = double(target) - shown;
  if (std::fabs(d) < 1.0) {
    shown = target;
    moving = false;
    return true;
  }
  const double before = std::trunc(shown);
  // The speed falls as the gap closes: a gap of 16 gives 16^0.75 = 8, times 15 is 120 per second,
  // or 2 in a frame of 1/60 s. The min keeps a long frame from overshooting the target.
  shown += (d < 0.0 ? -1.0 : 1.0) * std::min(std::fabs(d), std::pow(std::fabs(d), 0.75) * dt * 15.0);
  return std::trunc(shown) != before;
}

// Dead entries at the back are pruned before the push, and a holder that has already expired is
// ignored.
void push_footer_show_holder(std::weak_ptr<const void> holder)
{
  std::vector<std::weak_ptr<const void>>& list = footer_show_list();
  live_after_prune(list);
  if (!holder.expired()) list.push_back(std::move(holder));
}

std::vector<std::weak_ptr<const void>>& gauge_hold_list()
{
  static std::vector<std::weak_ptr<const void>> list;
  return list;
}

void footer_t::input_t::input(inputter::state_t&)
{
  // The list is tested last, so it is pruned here only when neither the setting nor the skip input
  // already decides the result.
  show = settings::BtlTextVisible != 0 || core::skip_input_state() || live_after_prune(footer_show_list());
}

// Kinds 6 to 13 have a permanent gauge; of these, 6 to 11 also get their text from set_hp as a
// number, while 12 and 13 do not.
footer_t::footer_t(const std::shared_ptr<footer_t>& self, actor_t& actor, std::int32_t kind_, core::core_t& core)
    : has_children_t(kFooterKey, 1.0f),
      owner_actor(actor.weak_from_this()),
      flag_byte(&actor.implement->marker_mode),
      kind(kind_),
      always_gauge(kind_ >= 6 && kind_ <= 13),
      number_text(kind_ >= 6 && kind_ <= 11),
      kind2(kind_ == 2),
      input(input_of(core)),
      owner(&core)
{
  text_slot = {always_gauge, input.get(), false};
  // A null input leaves the slot's shown flag at true for good, which is how a permanent gauge
  // ignores the shared switch. The text slot keeps its input, so number texts still follow the
  // switch.
  hp_slot = {always_gauge, always_gauge ? nullptr : input.get(), false};
  core.draw_nodes.add(self);
}

footer_t::~footer_t() = default;

// Unchanged values return early and leave the drawer clean. A new drawer starts dirty, so its
// first text is applied in the next prepare pass.
void footer_t::set_text(const std::u16string& value, bool number, std::uint32_t colour)
{
  if (!text) {
    text = std::make_shared<text_t>();
  } else if (text->text == value && text->number == number && text->colour == colour) {
    return;
  }
  text->text = value;
  text->number = number;
  text->colour = colour;
  text->dirty = true;
}

void footer_t::set_plain_text(const std::u16string& value)
{
  // Dropping the drawer also drops its widgets, so a footer with plain text has no gauge until
  // set_hp runs again.
  hp.reset();
  set_text(value, false, kWhite);
}

void footer_t::set_hp(const actorinf_t& record, std::int32_t style, double current, double maximum)
{
  if (record.flags & actor_flag::no_gauge) return;
  const double max = maximum >= 1.0 ? maximum : 1.0;
  // The negated test sends NaN as well as values below 1 to 0. The percentage is truncated, not
  // rounded: 999 of 1000 gives 99, and 1 of 1000 gives 0.
  const double cur = !(current >= 1.0) ? 0.0 : std::min(current, max);
  const auto percent = std::int32_t(std::trunc(cur * 100.0 / max));
  const bool style1 = style == 1;
  if (!hp) {
    hp = std::make_shared<hp_t>();
    hp->style1 = style1;
    hp->percentage.set(percent, false);
    owner->advancers.add(hp);
  } else {
    // Later values normally return false here: the gauge rolls, and hp_t::advance raises dirty as
    // the whole percentage changes.
    if (hp->percentage.set(percent, false)) hp->dirty = true;
    if (hp->style1 != style1) {
      hp->style1 = style1;
      // The image ids are chosen only when the widgets are made, so a style change must discard
      // them.
      hp->release_widgets();
      hp->dirty = true;
    }
  }
  if (!number_text) return;
  // The number jumps straight to the new HP while the gauge rolls: 1500.7 of 2000 reads 1500.
  const std::int32_t n =
      cur < 1.0 ? 0 : std::min(std::int32_t(cur), std::max<std::int32_t>(1, std::int32_t(std::trunc(max))));
  set_text(utf8_to_u16(std::to_string(n)), true, style1 ? kStyle1Colour : kWhite);
}

// A null drawer still has its slot brought up to date but gets no dirty flag; prepare_bone relies
// on this while a gauge is withheld.
bool footer_t::update_slot(slot_t& slot, drawer_t* drawer)
{
  const bool bit5 = (*flag_byte & 0x20) != 0;
  if (slot.input && slot.input->show != slot.shown) {
    slot.shown = slot.input->show;
    slot.bit5 = bit5;
    if (drawer) drawer->dirty = true;
  } else if (kind2 && bit5 != slot.bit5) {
    slot.bit5 = bit5;
    if (drawer) drawer->dirty = true;
  }
  if (!drawer) return false;
  if (drawer->dirty) {
    drawer->dirty = false;
    // Zero tells the drawer to hide. Kind 2 needs bit 5 as well as the shown flag, so toggling
    // that bit alone also marks the drawer dirty.
    const std::int32_t arg = !slot.shown || (kind2 && !bit5) ? 0 : kind;
    if (drawer->update(*this, arg)) sort_children();
  }
  return drawer->has_widget();
}

void footer_t::sort_children()
{
  auto rank = [](const draw::node_t* node) {
    if (dynamic_cast<const widget::image_box_t*>(node)) return 0;
    if (dynamic_cast<const widget::image_gauge_t*>(node)) return 1;
    return 2;
  };
  // Strong references are collected before the container is cleared, so that the same widgets can
  // be added back. The stable sort keeps the existing order within a rank.
  std::vector<std::shared_ptr<draw::node_t>> live;
  for_each_entry([&](auto& ptr, auto*) {
    if (std::shared_ptr<draw::node_t> node = ptr.lock()) live.push_back(std::move(node));
  });
  std::stable_sort(live.begin(), live.end(),
                   [&](const auto& a, const auto& b) { return rank(a.get()) < rank(b.get()); });
  clear();
  for (const auto& node : live) draw::detail::container_t::add(node);
}

void footer_t::prepare_bone(const draw::draw_state_t& child, const draw::draw_state_t&)
{
  bool shown_gauge = false;
  if (gauge_withheld) {
    if (live_after_prune(gauge_hold_list())) {
      shown_gauge = update_slot(hp_slot, nullptr);
    } else {
      gauge_withheld = false;
      // Changes of the show state during the hold were recorded in the slot without reaching the
      // drawer, so it must be refreshed now.
      if (hp) hp->dirty = true;
    }
  }
  if (!gauge_withheld) shown_gauge = update_slot(hp_slot, hp.get());
  const bool shown_text = update_slot(text_slot, text.get());
  if (shown_gauge || shown_text) {
    const std::shared_ptr<actor_t> actor = owner_actor.lock();
    if (!actor || !actor->puppet) {
      // Released drawers report no widget, so later passes skip this whole block until a drawer
      // becomes dirty again.
      if (hp) hp->release_widgets();
      if (text) text->release_widgets();
    } else {
      const D3DXVECTOR3& at = actor->puppet->raw->world_position;
      // The height is fixed at 0.05, so the footer stays on the ground even when the actor rises.
      const projected_t p = project({at.x, 0.05f, at.z});
      if (p.visible()) {
        set_key(*this, kFooterKey + (actor->raised_priority ? 1 : 0), p.depth);
        const std::int32_t x = round_half_even_to_int(p.x);
        const std::int32_t y = round_half_even_to_int(p.y);
        // Positions snap to whole pixels, and the matrix is rebuilt only when the pixel changes.
        // The bone test covers the first pass, since an actor at pixel 0, 0 would match the
        // initial values.
        if (x != last_x || y != last_y || !bone) {
          last_x = x;
          last_y = y;
          const D3DXVECTOR2 point = virtual_point(float(x), float(y));
          bone = translation({point.x, point.y + (always_gauge ? 10.0f : -4.0f)});
        }
        alpha = actor->puppet->raw->opacity;
      } else {
        alpha = 0.0;
      }
    }
  }
  prepare_pass(child);
}

void footer_t::draw_bone(const draw::draw_state_t& child, const draw::draw_state_t&) { draw_pass(child); }

void footer_t::text_t::release_widgets() { widget.reset(); }

bool footer_t::text_t::update(footer_t& footer, std::int32_t arg)
{
  if (arg == 0) {
    release_widgets();
    return false;
  }
  bool made = false;
  if (!widget) {
    // For a number, y is 3.75 at display scale 1 and 0.5 at scale 2. It is computed only on
    // creation, whereas text and colour are applied on each update.
    const float y = float((number ? 3.0 : 0.0) * 125.0 / 100.0 - (display_scale() - 1.0) * 3.25);
    widget = std::make_shared<widget::font_text_t>(number ? 12 : 15, D3DXVECTOR2{0.0f, y}, kWhite, 1.0);
    widget->set_align(0, 0);
    footer.tobiro::draw::detail::container_t::add(widget);
    made = true;
  }
  widget->set_text(text);
  widget->set_color(colour);
  return made;
}

void footer_t::hp_t::release_widgets()
{
  frame.reset();
  gauge.reset();
}

bool footer_t::hp_t::update(footer_t& footer, std::int32_t arg)
{
  if (arg == 0) {
    release_widgets();
    return false;
  }
  bool made = false;
  // Frame and gauge are created and released together, so testing the frame is enough.
  if (!frame) {
    const gauge_images_t images = gauge_images(arg);
    const D3DXVECTOR2 at{0.0f, float((display_scale() - 1.0) * 3.25)};
    frame = std::make_shared<widget::image_box_t>(images.frame[style1], at, 1.0, 1.0f);
    gauge = std::make_shared<widget::image_gauge_t>(images.gauge[style1], widget::right, at, 1.0f, 1.0);
    gauge->set_range(0.0, 100.0);
    footer.tobiro::draw::detail::container_t::add(frame);
    footer.tobiro::draw::detail::container_t::add(gauge);
    made = true;
  }
  gauge->set_value(std::trunc(percentage.shown));
  return made;
}

void footer_t::hp_t::advance(const inputter::state_t& state)
{
  if (state.live && percentage.step(state.dt)) dirty = true;
}

patapata_images_t::patapata_images_t(actor_t& actor, core::core_t& core, std::vector<std::int32_t> ids_)
    : has_children_t(kIconKey, 1.0f), owner_actor(actor.weak_from_this()), owner(&core)
{
  // next_image and replace_ids search this list by bisection, which needs ascending order.
  std::sort(ids_.begin(), ids_.end());
  ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
  ids = std::move(ids_);
}

void patapata_images_t::start(const std::shared_ptr<patapata_images_t>& self)
{
  owner->draw_nodes.add(self);
  owner->advancers.add(self);
  next_image();
}

void patapata_images_t::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  timer -= state.dt;
  // A single image has an infinite timer; subtracting dt leaves it infinite, so it never changes.
  if (timer <= 0.0) next_image();
}

void patapata_images_t::next_image()
{
  if (ids.empty()) return;
  std::int32_t id = ids.front();
  if (ids.size() > 1) {
    // Takes the first id above the current one, or the front when there is none. With 1019 and
    // 1020 and current 0, the sequence is 1019, 1020, 1019. The current id need not be in the set.
    const auto later = std::upper_bound(ids.begin(), ids.end(), current);
    if (later != ids.end()) id = *later;
  }
  current = id;
  image = std::make_shared<widget::image_box_t>(id, D3DXVECTOR2{0.0f, 0.0f}, 1.0, 1.0f);
  clear();
  draw::detail::container_t::add(image);
  timer = ids.size() == 1 ? std::numeric_limits<double>::infinity() : 0.5;
}

void patapata_images_t::replace_ids(std::vector<std::int32_t> fresh)
{
  std::sort(fresh.begin(), fresh.end());
  fresh.erase(std::unique(fresh.begin(), fresh.end()), fresh.end());
  ids = std::move(fresh);
  if (ids.empty()) {
    timer = std::numeric_limits<double>::infinity();
    return;
  }
  // A running cycle never has more than 0.5 s left, so a timer above 1 means that it was stopped.
  // A stopped cycle, or one whose current id is gone, moves on at once; otherwise the current
  // image keeps its remaining time.
  if (timer > 1.0 || !std::binary_search(ids.begin(), ids.end(), current)) {
    timer = -1.0;
    next_image();
  }
}

void patapata_images_t::prepare_bone(const draw::draw_state_t& child, const draw::draw_state_t&)
{
  const std::shared_ptr<actor_t> actor = owner_actor.lock();
  if (!actor || !actor->puppet) return;
  const D3DXVECTOR3& at = actor->puppet->raw->world_position;
  const float h = actor->height();
  const float raised = float(actor->size - 1) * 5.0f;
  // Each point has its own task: p0 anchors the image at the feet, p1 gives visibility and depth
  // at the top, and p2 and p3, 5 world units apart, measure the on-screen width that sets the
  // scale.
  const projected_t p0 = project(at);
  const projected_t p1 = project({at.x, at.y + h, at.z});
  const projected_t p2 = project({at.x, at.y + raised, at.z});
  const projected_t p3 = project({at.x + 5.0f, at.y + raised, at.z});
  if (!p1.visible()) {
    alpha = 0.0;
  } else {
    set_key(*this, kIconKey, p1.depth);
    const float scale = image_scale(std::fabs(p3.x - p2.x));
    const std::int32_t x = round_half_even_to_int(p0.x);
    const std::int32_t y = round_half_even_to_int(p0.y);
    if (x != last_x || y != last_y || scale != last_scale || h != last_height || !bone) {
      last_x = x;
      last_y = y;
      last_scale = scale;
      last_height = h;
      const D3DXVECTOR2 base = virtual_point(float(x), float(y));
      const D3DXVECTOR2 offset = image_offset(scale, h);
      const D3DXVECTOR2 point{base.x + offset.x, base.y + offset.y};
      auto m = std::make_shared<D3DXMATRIXA16>();
      D3DXMATRIXA16 scaling, moved;
      // Scaling comes first in the product, so the translation itself is not scaled.
      D3DXMatrixScaling(&scaling, scale, scale, 1.0f);
      D3DXMatrixTranslation(&moved, point.x, point.y, 0.0f);
      *m = scaling * moved;
      bone = m;
    }
    alpha = actor->puppet->raw->opacity;
  }
  prepare_pass(child);
}

void patapata_images_t::draw_bone(const draw::draw_state_t& child, const draw::draw_state_t&)
{
  if (!owner_actor.expired()) draw_pass(child);
}

conditions_t::conditions_t(const std::shared_ptr<conditions_t>& self, actor_t& actor, core::core_t& core,
                           std::vector<std::int32_t> ids_)
    : patapata_images_t(actor, core, std::move(ids_))
{
  start(self);
}

float conditions_t::image_scale(float width) { return float(width * 0.0078125 / (display_scale() * 125.0 / 100.0)); }

D3DXVECTOR2 conditions_t::image_offset(float scale, float height) { return {scale * 50.0f, -height * scale * 22.5f}; }

manpu_t::manpu_t(const std::shared_ptr<manpu_t>& self, actor_t& actor, core::core_t& core,
                 std::vector<std::int32_t> ids_, float size_)
    : patapata_images_t(actor, core, std::move(ids_)), size(size_)
{
  start(self);
}

float manpu_t::image_scale(float width)
{
  // Stored for image_offset, so image_scale must run first, as prepare_bone does. With size 1 and
  // width 100 at display scale 1, the scale is 100 / 80 / 1.25 = 1.
  factor = size / 80.0f;
  return float(factor * width / (display_scale() * 125.0 / 100.0));
}

D3DXVECTOR2 manpu_t::image_offset(float scale, float height)
{
  // Dividing by factor cancels the mark's size, so the offset depends on the measured width and
  // actor height only.
  const float t = scale / (factor * 96.0f);
  return {-35.0f * t, -height * t * 22.5f};
}

manpu_aura_t::manpu_aura_t(core::core_t& core, const std::shared_ptr<actor_t>& actor, std::vector<std::int32_t> images)
{
  owner = actor;
  a = actor->aura_params.first;
  b = actor->aura_params.second;
  marks = pre_shared::make<manpu_t>(*actor, core, std::move(images), a);
}

void manpu_aura_t::set_params(float a_, float b_)
{
  if (a_ == a && b_ == b) return;
  a = a_;
  b = b_;
  // Only the first parameter reaches the marks. The next prepare pass computes a new scale from
  // it, which triggers the matrix rebuild.
  marks->size = a_;
}

std::shared_ptr<aura_i> make_angry_aura(core::core_t& core, const std::shared_ptr<actor_t>& actor)
{
  return std::make_shared<manpu_aura_t>(core, actor, std::vector<std::int32_t>{1019, 1020});
}

}  // namespace tobiro::Interface
